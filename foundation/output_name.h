#pragma once
// The name a save dialog proposes for an output made from an input file: the input's name
// without its extension followed by a suffix, in the input's folder ("/d/survey.csv" with
// "_saved.csv" gives "/d/survey_saved.csv"), so that outputs sit beside what they came from.

#include <string>
#include <string_view>

#include "platform/prompts.h"

namespace tessaro {

// The request with its folder and file name set to propose inputPath's output named by suffix.
// A name without a dot is used whole; an empty input path (a table typed or pasted) leaves the
// request as it was.
FileDialogRequest ProposeOutput(FileDialogRequest request, const std::string& inputPath, std::string_view suffix);

}  // namespace tessaro
