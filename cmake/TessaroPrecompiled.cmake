# Precompiled headers: most of the time of compiling a unit here goes into the standard library,
# Qt, QCustomPlot and GoogleTest headers it includes, so each target parses them once. Window-free
# targets get none of the widget headers. TESSARO_PCH=OFF builds without them (every unit must
# still include what it uses).
option(TESSARO_PCH "Precompile the standard, Qt and GoogleTest headers of each target" ON)

set(TESSARO_PCH_CORE
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <limits> <map> <memory> <optional> <span> <string> <string_view>
  <unordered_map> <utility> <vector>
  <QByteArray> <QImage> <QString>)
set(TESSARO_PCH_UI
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel>
  <QLineEdit> <QListWidget> <QMainWindow> <QMenu> <QPainter> <QPlainTextEdit> <QPointer>
  <QPushButton> <QSpinBox> <QStatusBar> <QTabWidget> <QTimer> <QVBoxLayout> <QWidget>
  <qcustomplot.h>)
set(TESSARO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# tessaro_precompile(TARGET [UI] [TEST]): the core headers, with the widget headers for UI and
# GoogleTest's for TEST.
function(tessaro_precompile target)
  if(NOT TESSARO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "UI;TEST" "" "" ${ARGN})
  set(headers ${TESSARO_PCH_CORE})
  if(ARG_UI)
    list(APPEND headers ${TESSARO_PCH_UI})
  endif()
  if(ARG_TEST)
    list(APPEND headers ${TESSARO_PCH_TEST})
    if(ARG_UI)
      list(APPEND headers <QTest>)
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
