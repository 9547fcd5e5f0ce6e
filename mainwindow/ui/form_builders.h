#pragma once
// Small helpers the main window's page builders share: each makes one named control (its
// objectName is the component's name) with the form's defaults, and the Tag of a control.

#include <QKeySequence>
#include <QObject>
#include <initializer_list>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace tessaro {

class Chart;
class LabeledEdit;
class StringGrid;

// A control's Tag: its int property "tag" (0 when unset).
int Tag(const QObject* control);
void SetTag(QObject* control, int tag);

QWidget* NewPanel(QWidget* parent, const char* name);
QLabel* NewLabel(QWidget* parent, const char* caption, const char* name = "");
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption);
QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption, bool checked);
// A drop-down list of column names with nothing selected.
QComboBox* NewComboBox(QWidget* parent, const char* name);
QListWidget* NewListBox(QWidget* parent, const char* name, bool multiSelect);
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text);
// A titled box of radio buttons whose ids are their positions; the first checked unless given.
QButtonGroup* NewRadioGroup(QWidget* parent, const char* name, const char* caption,
                            std::initializer_list<const char*> items, int checked = 0);
LabeledEdit* NewLabeledEdit(QWidget* parent, const char* name, const char* caption, const char* text);
QSpinBox* NewSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int value);
// A memo in Courier New with both scroll bars and no wrapping.
QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const char* text = "");
// Puts lines into memo in place of its text, in pieces under a progress task of caption, so a
// result of a million lines leaves the window live while the memo takes it.
void FillMemo(QPlainTextEdit* memo, const std::vector<std::string>& lines, const std::string& caption);
tessaro::StringGrid* NewStringGrid(QWidget* parent, const char* name);
tessaro::Chart* NewChart(QWidget* parent, const char* name);
// A page control whose tab bar scrolls.
QTabWidget* NewPageControl(QWidget* parent, const char* name);
// Appends a page named name with caption to pages.
QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption);

// A menu item appended to menu (a menu or a menu bar): one named QAction whose data() is tag.
QAction* NewMenuItem(QWidget* menu, const char* name, const char* caption, const QKeySequence& shortcut = {},
                     int tag = 0);

// Gives action a key that another item shares: the action shows the key in its menu, and the
// key acts on it only while that menu has the focus; elsewhere one window-wide QShortcut for the
// key picks the item by the page shown.
void ShowSharedKey(QAction* action, const QKeySequence& key);

// A row of "caption: control" pairs (caption "" for none), added to layout.
void AddLabelled(QLayout* layout, QWidget* parent, const char* caption, QWidget* control);

}  // namespace tessaro
