#pragma once
// Texts are bytes in the logic. At the widgets they show as UTF-8 when valid, else Latin-1.

#include <QString>
#include <string>
#include <string_view>

namespace tessaro {

// True when bytes is well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The text a widget shows for bytes.
QString DisplayText(std::string_view bytes);

// The bytes for a text typed by the user (UTF-8). Where the text equals what original shows,
// original is returned unchanged, so showing and storing again loses no byte.
std::string TextBytes(const QString& text, std::string_view original = {});

// True when a and b read the same ignoring case by the user's locale: their case-folded texts (as
// the widgets show them: UTF-8 when valid, else Latin-1) compare equal with
// QString::localeAwareCompare. ASCII letters compare directly, without a QString.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tessaro
