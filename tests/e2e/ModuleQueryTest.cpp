// Quennick's process-wide GetParamValue, as another program of the family that links the module
// uses it: Marrowdene itself never asks for a value, so a test helper linked like it does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

// The module's start-up fills the list before main: the command line's entries first, each " # "
// cutting an item, then the program's own parameter file and the common one; a key is looked up
// ignoring case, and the first entry that begins with it gives the value.
TEST(ModuleQuery, GetParamValueAnswersFromTheListTheStartUpFilled) {
  const fs::path dir = ScratchDirectory();
  const fs::path program = dir / "ParamQuery.exe";
  fs::copy_file(fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/ParamQuery.exe", program);
  std::ofstream(dir / "ParamQuery.PAR", std::ios::binary) << "Delay=30\r\nMode=Quiet\r\n";
  std::ofstream(dir / "AllProg.PAR", std::ios::binary) << "Server=Main\r\nMode=Loud\r\n";

  const std::string keys = "delay=\nMODE=\nserver=\nTarget=\nMissing=\n";
  const std::string output =
      Capture("printf " + ShellQuoted(keys) + " | WINEDEBUG=-all wine " +
              ShellQuoted(WindowsPath(program)) + " 'Target=Host # Delay=5' Delay=7");

  EXPECT_EQ(Lines(output), (std::vector<std::string>{"delay=[5]", "MODE=[Quiet]", "server=[Main]",
                                                     "Target=[Host]", "Missing=[]"}))
      << output;
}

}  // namespace
}  // namespace EndToEnd
