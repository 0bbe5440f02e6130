// The run-time library's throw helpers that the program links in place of the library's own
// (platform/LibraryThrows.cpp), tried by a helper linked the same way: a misused string or vector
// still throws what catch (...) and catch (const std::exception&) see, an allocation too large
// still throws the type that the parameter files' reading catches, and a failure that nothing
// catches still ends the process.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

TEST(LibraryThrows, MisuseThrowsWhatCodeCatchesAndEndsTheRunWhereNothingCatchesIt) {
  const fs::path probe = fs::path(MARROWDENE_WINDOWS_BUILD) / "tests/tools/LibraryThrowsProbe.exe";
  const std::string output = Capture("WINEDEBUG=-all wine " + ShellQuoted(WindowsPath(probe)) +
                                     " 2>/dev/null; echo \"exit code $?\"");
  const std::vector<std::string> lines = Lines(output);
  const std::vector<std::string> expected = {
      "substr: std::exception: ",
      "string reserve: std::exception: ",
      "vector at: std::exception: ",
      "vector reserve: std::exception: ",
      "allocate: std::bad_array_new_length",
      "exit code 3",
  };
  ASSERT_EQ(lines.size(), expected.size()) << output;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The library's own message follows the type; its wording is the library's.
    EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
  }
}

}  // namespace
}  // namespace EndToEnd
