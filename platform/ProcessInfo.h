#pragma once

#include <string>
#include <vector>

#include "platform/text/LineForms.h"

namespace Platform {

// The arguments the process was started with, split from its raw command line as the system holds
// it (UTF-16), then each spelt strictly in the ANSI code page (see AppendStrictAnsi) and, as
// written, in UTF-8; the program (argument 0) is left out.
std::vector<TArgument> ProgramArguments();

// The full path of the program file, exactly as the system reports the module's file name
// (UTF-16), whatever its length and whatever characters it holds.
std::u16string ProgramFilePath();

// The image name (the file name, without its folder) of the process that started this one; empty
// where the system cannot say.
std::u16string ParentImageName();

}  // namespace Platform
