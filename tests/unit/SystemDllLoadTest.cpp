// Loading a system DLL: from System32 by the search flag, and where a Windows 7 without KB2533623
// refuses the flag (87), by System32's full path; never by a bare name, which the system would
// also look for in the program's folder and the current directory.

#include "platform/SystemDllLoad.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"

namespace Platform {
namespace {

std::string Narrow(std::u16string_view wide) {
  std::string narrow;
  for (const char16_t c : wide) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

class TScriptedLoader final : public TSystemDllLoadSystem {
 public:
  unsigned long flagError = 0;
  TSystemDirectory directory{.Path = u"C:\\Windows\\system32"};
  unsigned long fullPathError = 0;
  std::vector<std::string> calls;

  unsigned long LoadFromSystem32(std::u16string_view name) override {
    calls.push_back("System32 " + Narrow(name));
    return flagError;
  }
  TSystemDirectory SystemDirectory() override {
    calls.emplace_back("SystemDirectory");
    return directory;
  }
  unsigned long LoadFromFullPath(const std::u16string& fullPath) override {
    calls.push_back("FullPath " + Narrow(fullPath));
    return fullPathError;
  }
};

struct LoadCase {
  const char* name;
  unsigned long flagError;
  TSystemDirectory directory;
  unsigned long fullPathError;
  unsigned long result;
  std::vector<std::string> calls;

  friend void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }
};

const TSystemDirectory system32{.Path = u"C:\\Windows\\system32"};

const LoadCase loadCases[] = {
    {"FlagTaken", 0, system32, 0, 0, {"System32 wtsapi32.dll"}},
    {"FlagRefusedLoadsByFullPath",
     87,
     system32,
     0,
     0,
     {"System32 wtsapi32.dll", "SystemDirectory", "FullPath C:\\Windows\\system32\\wtsapi32.dll"}},
    {"FullPathFailingGivesItsCode",
     87,
     system32,
     193,
     193,
     {"System32 wtsapi32.dll", "SystemDirectory", "FullPath C:\\Windows\\system32\\wtsapi32.dll"}},
    {"SystemOnADriveRootGetsOneBackslash",
     87,
     {.Path = u"C:\\"},
     0,
     0,
     {"System32 wtsapi32.dll", "SystemDirectory", "FullPath C:\\wtsapi32.dll"}},
    // Nothing to put in front of the name: the bare name is never tried.
    {"NoSystemDirectoryGivesItsCode",
     87,
     {.Error = 122},
     0,
     122,
     {"System32 wtsapi32.dll", "SystemDirectory"}},
    {"NoSystemDirectoryWithoutACodeIsStillAFailure",
     87,
     {},
     0,
     1,
     {"System32 wtsapi32.dll", "SystemDirectory"}},
    // Only the refused flag means the system lacks it; a DLL that is not there is not there.
    {"OtherFailureIsFinal", 126, system32, 0, 126, {"System32 wtsapi32.dll"}},
};

class LoadSystemDllCases : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSystemDllCases, LoadsFromSystem32Only) {
  const LoadCase& row = GetParam();
  TScriptedLoader loader;
  loader.flagError = row.flagError;
  loader.directory = row.directory;
  loader.fullPathError = row.fullPathError;
  EXPECT_EQ(LoadSystemDll(loader, u"wtsapi32.dll"), row.result);
  EXPECT_EQ(loader.calls, row.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSystemDllCases, testing::ValuesIn(loadCases), RowName{});

}  // namespace
}  // namespace Platform
