#include "data/mapinfo/ui/projection_chooser_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/text_codec.h"

namespace tessaro {

namespace {

constexpr int kCollapsedHeight = 257;
constexpr int kExpandedHeight = 356;
constexpr int kFormWidth = 460;

// A path shown whole in a label narrower than it: the label may wrap it after any "/".
QString WrappingPath(const std::string& path) {
  QString text = DisplayText(path);
  text.replace(QChar('/'), QStringLiteral("/\u200B"));
  return text;
}

}  // namespace

TProjectionChooser::TProjectionChooser(QWidget* owner) : QDialog(owner) {
  BuildForm();
  state_.Open();
  ShowState();
  ShowHistory();
}

void TProjectionChooser::BuildForm() {
  setWindowTitle("Choose Projection/Datum");
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("History"), 0, 0);
  ListBoxHistory = new QListWidget;
  grid->addWidget(ListBoxHistory, 1, 0, 1, 3);
  grid->addWidget(new QLabel("Category"), 2, 0);
  ComboBoxCat = new QComboBox;
  grid->addWidget(ComboBoxCat, 3, 0, 1, 3);
  grid->addWidget(new QLabel("Category Memebers"), 4, 0);
  ComboBoxCatMembers = new QComboBox;
  grid->addWidget(ComboBoxCatMembers, 5, 0, 1, 3);
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  ButtonAdvanced = new QPushButton(">>");
  grid->addWidget(ButtonAdvanced, 6, 0);
  grid->addWidget(ok, 6, 1);
  grid->addWidget(cancel, 6, 2);
  LabelProjDetails = new QLabel;
  LabelProjDetails->setWordWrap(true);
  grid->addWidget(LabelProjDetails, 7, 0, 1, 3);
  // The button's text and the file's path are each shown whole across the form.
  auto* selectFile = new QPushButton("Select MapInfo Projection File...");
  grid->addWidget(selectFile, 8, 0, 1, 3);
  LabelProjectionFile = new QLabel;
  LabelProjectionFile->setWordWrap(true);
  grid->addWidget(LabelProjectionFile, 9, 0, 1, 3);
  EditSearch = new QLineEdit;
  grid->addWidget(EditSearch, 10, 0, 1, 2);
  auto* search = new QPushButton("Search");
  grid->addWidget(search, 10, 2);
  auto* note = new QLabel("Note: Use Shit+Del to remove items from histoy");
  QFont italic = note->font();
  italic.setItalic(true);
  note->setFont(italic);
  grid->addWidget(note, 11, 0, 1, 3);

  // User-only signals: the lists are refilled by code without running the handlers.
  connect(ComboBoxCat, &QComboBox::activated, this, [this](int index) { ComboBoxCatChange(index); });
  connect(ComboBoxCatMembers, &QComboBox::activated, this,
          [this](int index) { ComboBoxCatMembersChange(index); });
  connect(ListBoxHistory, &QListWidget::itemClicked, this, [this] { ListBoxHistoryClick(); });
  connect(ListBoxHistory, &QListWidget::itemDoubleClicked, this, [this] { ListBoxHistoryDblClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonAdvanced, &QPushButton::clicked, this, [this] { ButtonAdvancedClick(); });
  connect(selectFile, &QPushButton::clicked, this, [this] { ButtonSelectProjFileClick(); });
  connect(search, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
  setFixedWidth(kFormWidth);
  resize(kFormWidth, kCollapsedHeight);
}

void TProjectionChooser::ShowState() {
  const QSignalBlocker blockCategories(ComboBoxCat);
  const QSignalBlocker blockMembers(ComboBoxCatMembers);
  ComboBoxCat->clear();
  for (const auto& category : state_.Categories()) ComboBoxCat->addItem(DisplayText(category.name));
  ComboBoxCat->setCurrentIndex(state_.CategoryIndex());
  ComboBoxCatMembers->clear();
  for (const auto& member : state_.Members()) ComboBoxCatMembers->addItem(DisplayText(member.name));
  ComboBoxCatMembers->setCurrentIndex(state_.MemberIndex());
  LabelProjDetails->setText(DisplayText(state_.GetCoordSys()));
  LabelProjectionFile->setText(WrappingPath(state_.ProjectionFile()));
}

void TProjectionChooser::ShowHistory() {
  const QSignalBlocker block(ListBoxHistory);
  ListBoxHistory->clear();
  for (const auto& item : state_.History()) ListBoxHistory->addItem(DisplayText(item));
  ListBoxHistory->setCurrentRow(state_.HistoryIndex());
}

std::string TProjectionChooser::FindProjection(const std::string& name) {
  const std::string clause = state_.FindProjection(name);
  ShowState();
  return clause;
}

void TProjectionChooser::OfferDataProjection(const DataProjection& own) {
  state_.OfferDataProjection(own);
  ShowState();
  ShowHistory();
}

void TProjectionChooser::ComboBoxCatChange(int index) {
  state_.SelectCategory(index);
  ShowState();
}

void TProjectionChooser::ComboBoxCatMembersChange(int index) {
  state_.SelectMember(index);
  ShowState();
}

void TProjectionChooser::ButtonOKClick() {
  state_.Accept();
  accept();
}

void TProjectionChooser::ButtonSelectProjFileClick() {
  state_.SelectProjectionFile();
  ShowState();
}

void TProjectionChooser::ButtonAdvancedClick() {
  expanded_ = !expanded_;
  resize(kFormWidth, expanded_ ? kExpandedHeight : kCollapsedHeight);
  ButtonAdvanced->setText(expanded_ ? "<<" : ">>");
}

void TProjectionChooser::ListBoxHistoryClick() {
  state_.SelectHistory(ListBoxHistory->currentRow());
  ShowState();
}

void TProjectionChooser::ListBoxHistoryDblClick() {
  if (ListBoxHistory->currentRow() >= 0) accept();
}

void TProjectionChooser::ButtonSearchClick() {
  state_.Search(TextBytes(EditSearch->text()));
  ShowState();
}

void TProjectionChooser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ShiftModifier)) {
    state_.RemoveHistoryItem(ListBoxHistory->currentRow());
    ShowHistory();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TProjectionChooser::done(int result) {
  state_.Close();
  QDialog::done(result);
}

std::optional<std::string> QtProjectionChooser::Choose(const std::optional<DataProjection>& own) {
  QWidget* parent = QApplication::activeWindow();
  TProjectionChooser dialog(parent ? parent : fallbackParent_.data());
  if (own) dialog.OfferDataProjection(*own);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetCoordSys();
}

}  // namespace tessaro
