#include "foundation/output_name.h"

#include "foundation/file_paths.h"

namespace tessaro {

FileDialogRequest ProposeOutput(FileDialogRequest request, const std::string& inputPath, std::string_view suffix) {
  if (inputPath.empty()) return request;
  std::string name, baseName, extension;
  SplitPath(inputPath, request.folder, name, baseName, extension);
  request.fileName = (baseName.empty() ? name : baseName) + std::string(suffix);
  return request;
}

}  // namespace tessaro
