// Page "Formula Settings".

#include <QVBoxLayout>

#include "mainwindow/main_form.h"

namespace tessaro {

void TCSVMainForm::BuildPageFormulaSettings(QWidget* page) { new QVBoxLayout(page); }

}  // namespace tessaro
