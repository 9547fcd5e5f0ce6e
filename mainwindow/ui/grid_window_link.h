#pragma once
// The grid window sits below the main window and cannot name it: this tells it how to make a
// main window with a command text ("Load in Tessaro"). The main program calls it once at start.

namespace tessaro {

void LinkGridWindowToMainWindow();

}  // namespace tessaro
