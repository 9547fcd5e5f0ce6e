// The steps of the grid window that later features fill in: each is called where the window's
// passes need it and does nothing until its feature is built.

#include "gridwindow/ui/rastel_form.h"

namespace tessaro {

void TRastelForm::LoadOverlayFile(const std::string&) {}
void TRastelForm::FillChartsStep(GridDataDB&) {}
void TRastelForm::FullOverlayStep(GridDataDB&) {}
void TRastelForm::LightOverlayStep(GridDataDB&) {}
void TRastelForm::ProfileRedrawStep(GridDataDB&) {}
bool TRastelForm::DigitisingActive() const { return false; }
void TRastelForm::UnattendedClipStep() {}


}  // namespace tessaro
