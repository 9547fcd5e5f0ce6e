// Page "Dates".

#include <QVBoxLayout>

#include "mainwindow/main_form.h"

namespace tessaro {

void TCSVMainForm::BuildPageDates(QWidget* page) { new QVBoxLayout(page); }

}  // namespace tessaro
