// Page "TESTING": the receiver header summary and rewrite, and the IP data fixes.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"
#include "tools/ip_data_fixes.h"
#include "tools/ui/ip_grid_fixes.h"

namespace tessaro {

void TCSVMainForm::ConnectTesting() {
  OnDoubleClick(Memo1, [this] { Memo1DblClick(); });
  OnDoubleClick(Memo3, [this] { Memo3DblClick(); });
  connect(Button12, &QPushButton::clicked, this, &TCSVMainForm::Button12Click);
  connect(Button14, &QPushButton::clicked, this, &TCSVMainForm::Button14Click);
  connect(Button15, &QPushButton::clicked, this, &TCSVMainForm::Button15Click);
}

void TCSVMainForm::Memo1DblClick() {
  Memo1->setPlainText(DisplayText(BinHeaderMemoText(CurrentTable.get())));
}

void TCSVMainForm::Button12Click() {
  if (!CurrentTable) {
    ShowMessage("Load an IP receiver header (.bi^) file first.");
    return;
  }
  BinHeaderFix fix;
  {
    const HourglassCursor wait;
    fix = CurrentTable->FixBinHeader(kHeaderStationOffset, kHeaderEasting, kHeaderDipoleLength);
  }
  if (fix.saved) {
    ShowMessage(fix.message);
  } else {
    ShowError(fix.message);
  }
}

void TCSVMainForm::Button14Click() { FixNorthingsInGrid(*StringGrid, CSpinEditLabels->value() - 1); }

void TCSVMainForm::Button15Click() {
  if (!CurrentTable) return;
  SaveFormattedResult result;
  {
    const HourglassCursor wait;
    result = SaveGridFormatted(*StringGrid, CurrentTable->path, CSpinEditLabels->value() - 1);
  }
  if (!result.error.empty()) ShowError(result.error);
}

void TCSVMainForm::Memo3DblClick() {
  for (const std::string& line : BitPatternLines()) Memo3->appendPlainText(DisplayText(line));
}

}  // namespace tessaro
