#pragma once
// What every harness shares: a private folder for the files a reader is given (readers take
// paths), prompts that answer from an empty script instead of opening boxes, and a core
// application for the Qt classes some readers use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

namespace tessaro::fuzz {

// Sets everything up on the first call; later calls only clear the prompts' log, so it does not
// grow over millions of inputs.
void Prepare();
// The path of name in the harness's folder.
std::string PathOf(const std::string& name);
// Writes bytes to name in the folder (replacing it) and returns the path.
std::string WriteInput(const std::string& name, std::string_view bytes);
// Removes every file the last input left in the folder.
void ClearFolder();

}  // namespace tessaro::fuzz
