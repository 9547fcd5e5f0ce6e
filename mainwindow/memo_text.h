#pragma once
// A file's bytes shown in a memo and turned back into the same bytes.

#include <QString>
#include <string>
#include <string_view>

namespace tessaro {

// How the memo shows a file: as UTF-8 when all of it is valid UTF-8, else as Latin-1, one
// character per byte.
enum class MemoEncoding { Utf8, Latin1 };

MemoEncoding MemoEncodingOf(std::string_view bytes);
QString DecodeMemoText(std::string_view bytes, MemoEncoding encoding);
// The bytes of the memo's text in its encoding. A Latin-1 text that gained characters Latin-1
// cannot hold is written as UTF-8, so nothing typed is lost.
std::string EncodeMemoText(const QString& text, MemoEncoding encoding);

// Whether the memo's text is read tab-delimited: when the tab-delimited load mode is ticked or
// when its first 100 characters hold no comma.
bool MemoTextTabDelimited(const QString& text, bool tabModeTicked);

}  // namespace tessaro
