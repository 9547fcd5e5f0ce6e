#include "foundation/timed_message.h"

#include "platform/prompts.h"

namespace tessaro {

int MessageBoxTimeout(const std::string& text, const std::string& caption, std::uint32_t /*style*/,
                      int milliseconds) {
  // Every style in use is the one-button information box the prompt interface shows.
  Prompts().TimedMessage(text, caption, milliseconds);
  return 1;
}

int TimedMessage(const std::string& text, const std::string& caption, int milliseconds) {
  return MessageBoxTimeout(text, caption, 0, milliseconds);
}

}  // namespace tessaro
