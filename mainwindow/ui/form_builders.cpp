#include "mainwindow/ui/form_builders.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QVariant>

#include "app/ui/form_fonts.h"
#include "foundation/ui/saved_controls.h"
#include "platform/progress.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

int Tag(const QObject* control) { return control ? control->property("tag").toInt() : 0; }
void SetTag(QObject* control, int tag) {
  if (control) control->setProperty("tag", tag);
}

QWidget* NewPanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  return panel;
}

QLabel* NewLabel(QWidget* parent, const char* caption, const char* name) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption, bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

QComboBox* NewComboBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setMinimumContentsLength(12);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMaxVisibleItems(30);
  return box;
}

QListWidget* NewListBox(QWidget* parent, const char* name, bool multiSelect) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
  return list;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const char* text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QButtonGroup* NewRadioGroup(QWidget* parent, const char* name, const char* caption,
                            std::initializer_list<const char*> items, int checked) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* group = new QButtonGroup(box);
  group->setObjectName(QString(name) + "Buttons");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(4, 2, 4, 2);
  for (const char* item : items) {
    auto* radio = new QRadioButton(item, box);
    radio->setObjectName(QString(name) + QString::number(group->buttons().size()));
    group->addButton(radio, static_cast<int>(group->buttons().size()));
    column->addWidget(radio);
  }
  group->button(checked)->setChecked(true);
  return group;
}

LabeledEdit* NewLabeledEdit(QWidget* parent, const char* name, const char* caption, const char* text) {
  auto* edit = new LabeledEdit(parent);
  edit->setObjectName(name);
  edit->Label()->setText(caption);
  edit->setText(text);
  return edit;
}

QSpinBox* NewSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const char* text) {
  auto* memo = new QPlainTextEdit(text, parent);
  memo->setObjectName(name);
  memo->setFont(MonospaceFont());
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

void FillMemo(QPlainTextEdit* memo, const std::vector<std::string>& lines, const std::string& caption) {
  QTextDocument* document = memo->document();
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  memo->clear();
  tessaro::ProgressTask progress(caption, static_cast<std::int64_t>(lines.size()));
  constexpr std::size_t kPiece = 20000;  // lines handed to the document at a time
  if (lines.size() > kPiece) progress.Show();
  QTextCursor cursor(document);
  QString piece;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) piece.append('\n');
    piece.append(tessaro::DisplayText(lines[i]));
    if ((i + 1) % kPiece == 0 || i + 1 == lines.size()) {
      cursor.insertText(piece);
      piece.clear();
      progress.Update(static_cast<std::int64_t>(i + 1));
    }
  }
  document->setUndoRedoEnabled(undo);
}

tessaro::StringGrid* NewStringGrid(QWidget* parent, const char* name) {
  auto* grid = new tessaro::StringGrid(parent);
  grid->setObjectName(name);
  return grid;
}

tessaro::Chart* NewChart(QWidget* parent, const char* name) {
  auto* chart = new tessaro::Chart(parent);
  chart->setObjectName(name);
  return chart;
}

QTabWidget* NewPageControl(QWidget* parent, const char* name) {
  auto* pages = new QTabWidget(parent);
  pages->setObjectName(name);
  pages->setUsesScrollButtons(true);
  pages->tabBar()->setExpanding(false);
  pages->setElideMode(Qt::ElideNone);
  return pages;
}

QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption) {
  auto* page = new QWidget(pages);
  page->setObjectName(name);
  pages->addTab(page, caption);
  return page;
}

QAction* NewMenuItem(QWidget* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                     int tag) {
  auto* action = new QAction(caption, menu);
  action->setObjectName(name);
  action->setData(tag);
  action->setShortcut(shortcut);
  menu->addAction(action);
  return action;
}

void ShowSharedKey(QAction* action, const QKeySequence& key) {
  action->setShortcut(key);
  action->setShortcutContext(Qt::WidgetShortcut);
}

void AddLabelled(QLayout* layout, QWidget* parent, const char* caption, QWidget* control) {
  if (caption[0] != '\0') layout->addWidget(NewLabel(parent, caption));
  layout->addWidget(control);
}

}  // namespace tessaro
