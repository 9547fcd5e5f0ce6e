#pragma once
// The fonts of the program's forms: Tahoma for the forms and Courier New for grids and memos,
// each falling back to the system's sans or monospace font where it is not installed.

#include <QFont>

namespace tessaro {

inline QFont SansFont() {
  QFont font("Tahoma");
  font.setStyleHint(QFont::SansSerif);
  return font;
}

inline QFont MonospaceFont() {
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace tessaro
