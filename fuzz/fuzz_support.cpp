#include "fuzz/fuzz_support.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/scripted_prompts.h"

namespace tessaro::fuzz {
namespace {

namespace fs = std::filesystem;

struct State {
  std::string folder;
  std::unique_ptr<QCoreApplication> application;
  ScriptedPrompts prompts;
  std::unique_ptr<ScopedPrompts> scoped;
};

// Never destroyed: at exit Qt's own globals may be gone before a static application would be.
State& TheState() {
  static State* state = new State;
  return *state;
}

}  // namespace

void Prepare() {
  State& state = TheState();
  if (state.folder.empty()) {
    std::string pattern = (fs::temp_directory_path() / "tessaro-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    state.folder = pattern;
    static int argc = 1;
    static char name[] = "tessaro-fuzz";
    static char* argv[] = {name, nullptr};
    state.application = std::make_unique<QCoreApplication>(argc, argv);
    state.scoped = std::make_unique<ScopedPrompts>(state.prompts);
  }
  state.prompts.Clear();
}

std::string PathOf(const std::string& name) { return TheState().folder + "/" + name; }

std::string WriteInput(const std::string& name, std::string_view bytes) {
  const std::string path = PathOf(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return path;
}

void ClearFolder() {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(TheState().folder, error)) fs::remove_all(entry.path(), error);
}

}  // namespace tessaro::fuzz
