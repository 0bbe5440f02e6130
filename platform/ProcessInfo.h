#pragma once

#include <string>
#include <vector>

namespace Frame {

// The arguments the process was started with, split from its raw command line; the program
// (argument 0) is left out.
std::vector<std::string> ProgramArguments();

// The full path of the program file, as the system reports the module's file name, whatever its
// length.
std::string ProgramFilePath();

}  // namespace Frame
