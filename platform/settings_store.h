#pragma once
// The program's settings store: one INI file for organisation "Kesk", in place of the
// registry's "\Software\Kesk" key. Subkeys are groups of it.

#include <memory>
#include <string>

class QSettings;

namespace tessaro::settings {

// Opens the store; each call gives a fresh handle that writes through when destroyed.
std::unique_ptr<QSettings> OpenStore();

// Points the store at a file inside folder (tests use a temporary folder); "" restores the
// default location ($XDG_CONFIG_HOME/Kesk, else ~/.config/Kesk).
void UseFolder(const std::string& folder);

// The path of the settings file in use.
std::string StorePath();

}  // namespace tessaro::settings
