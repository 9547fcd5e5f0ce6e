#pragma once
// A message box that closes itself after a time, shown through Prompts().

#include <cstdint>
#include <string>

namespace tessaro {

// The information box with one OK button used when style is 0.
inline constexpr std::uint32_t kTimedMessageStyle = 0x11040;

// Shows text under caption for milliseconds (or until closed) and returns 1, the OK answer.
int MessageBoxTimeout(const std::string& text, const std::string& caption, std::uint32_t style,
                      int milliseconds);
// MessageBoxTimeout with the default style.
int TimedMessage(const std::string& text, const std::string& caption, int milliseconds);

}  // namespace tessaro
