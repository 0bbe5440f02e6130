// The built file itself: a GUI program that needs nothing but Windows' own DLLs beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "WineRun.h"

namespace EndToEnd {
namespace {

TEST(ExeImage, IsAGuiProgramImportingOnlySystemDlls) {
  const std::string headers =
      Capture("x86_64-w64-mingw32-objdump -p " + ShellQuoted(MarrowdeneExe().string()));
  ASSERT_FALSE(headers.empty()) << "objdump could not read " << MarrowdeneExe();
  EXPECT_NE(headers.find("(Windows GUI)"), std::string::npos) << "no console window may open";

  const std::set<std::string> systemDlls = {"advapi32.dll", "gdi32.dll", "kernel32.dll",
                                            "msvcrt.dll", "user32.dll"};
  std::set<std::string> imported;
  std::istringstream lines(headers);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("DLL Name: ");
    if (at == std::string::npos) continue;
    std::string dll = line.substr(at + 10);
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    imported.insert(dll);
  }
  EXPECT_TRUE(imported.contains("advapi32.dll") && imported.contains("user32.dll"));
  for (const std::string& dll : imported) {
    EXPECT_TRUE(systemDlls.contains(dll)) << dll << " would have to be shipped beside the program";
  }
}

}  // namespace
}  // namespace EndToEnd
