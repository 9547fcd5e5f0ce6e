// Page "Histogram": the column list.

#include <QHBoxLayout>
#include <QListWidget>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageHistogram(QWidget* page) {
  ListBoxHistogram = NewListBox(page, "ListBoxHistogram", false);
  ListBoxHistogram->setMaximumWidth(220);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListBoxHistogram);
  layout->addStretch(1);
}

}  // namespace tessaro
