// Page "Text": the memo that shows a file as text.

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageText(QWidget* page) {
  Memo = NewMemo(page, "Memo");
  SetTag(Memo, 0);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo, 1);
}

}  // namespace tessaro
