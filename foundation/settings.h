#pragma once
// The program's settings: named text values under a subkey of the per-user store of
// organisation "Kesk". A subkey may name a deeper key with "\" or "/"; "" is the root key.

#include <string>

namespace tessaro {

// Writes a text value, creating the keys when missing, through to the store's file. False when
// the file could not be written: the first such failure is shown through Prompts(), later ones
// only after a write succeeded again (a window saving many values says it once).
bool RegWriteString(const std::string& name, const std::string& value, const std::string& subkey);
// The stored text; "" when missing. Creates the keys when missing. A value that is not a text
// shows "Invalid data type for '<name>'" through Prompts() and reads as "".
std::string RegReadString(const std::string& name, const std::string& subkey);
// True when subkey holds a value called name. Never creates a key and never shows anything.
bool RegValueExists(const std::string& name, const std::string& subkey);
// Writes a multi-string value (the text up to its first zero byte) only when the key exists.
// False when the key is missing or, reported as RegWriteString does, the file could not be written.
bool RegWriteMultiString(const std::string& name, const std::string& value, const std::string& subkey);
// The multi-string value's text up to its first zero byte, of any length; "" when the key or
// value is missing. Never creates a key and never shows anything.
std::string RegReadMultiString(const std::string& name, const std::string& subkey);

// A window's place in screen pixels, and the virtual desktop it must stay on.
struct FormPlace {
  int left = 0, top = 0, width = 0, height = 0;
};

// Writes hint + ".Width", ".Height", ".Top" and ".Left" in that order; false when any failed.
bool SaveFormPlace(const std::string& hint, const FormPlace& place, const std::string& subkey);
// The stored place under hint, each missing or unreadable number keeping current's, pulled
// back onto the desktop: the right edge inside it, the left no more than 10 pixels left of
// it, the top no lower than its height and no more than 30 pixels above 0.
FormPlace RestoreFormPlace(const std::string& subkey, const std::string& hint, const FormPlace& current,
                           const FormPlace& desktop);
// The place pulled back onto the desktop by the rule RestoreFormPlace applies.
FormPlace KeepOnDesktop(FormPlace place, const FormPlace& desktop);

}  // namespace tessaro
