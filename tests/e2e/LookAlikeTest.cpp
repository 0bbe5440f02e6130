// Characters that only look like the ones the program acts on, in a Unicode command line (started
// through CreateProcessW, as Explorer, PowerShell or a service manager start programs) and in the
// program's own folder: a look-alike never becomes a word, a quote or another folder, and a folder
// that the ANSI code page cannot spell is still the program's own. Each row runs on the screen and
// on a window station that no one sees.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;

constexpr unsigned ShutDown = 1, Reboot = 2, Force = 4;

// Texts are UTF-8; "{dir}" stands for the row's own directory on drive C.
struct LookAlikeCase {
  const char* name;
  const char* arguments = "";
  const char* programFolder = "bin";  // in the row's directory
  // Files in the row's directory, by their path there ("\" between folders), and their bytes.
  std::vector<std::pair<const char*, const char*>> files;
  std::optional<unsigned> exitFlags;  // the request asked for, or none: no word was found
  bool japanese = false;              // Wine's ANSI code page is then 932 (Shift-JIS)

  friend void PrintTo(const LookAlikeCase& row, std::ostream* out) { *out << row.name; }
};

// Under code page 1252, best fit would make each of these what it looks like.
const LookAlikeCase lookAlikeCases[] = {
    {.name = "FullwidthRestartIsNoWord", .arguments = "Ｒｅｓｔａｒｔ"},
    {.name = "FullwidthShutDownIsNoWord", .arguments = "ＳｈｕｔＤｏｗｎ"},
    {.name = "AccentedRestartIsNoWord", .arguments = "Ŕestart"},
    {.name = "FullwidthForceIsNoForce", .arguments = "Restart Ｆｏｒｃｅ", .exitFlags = Reboot},
    // Read as real quotes, they would end the quoted argument and let Restart through as a word.
    {.name = "FullwidthQuotesStayInsideTheirArgument",
     .arguments = "\"Path={dir}\\cfg＂ Restart ＂\""},
    // Beside it, the folder Y that the program's folder looks like; it holds a Logout.
    {.name = "FullwidthProgramFolderIsNotItsAsciiLookAlike",
     .arguments = "Restart",
     .programFolder = "Ｙ",
     .files = {{"Y\\AllProg.PAR", "Logout\r\n"}},
     .exitFlags = Reboot},
    // Code page 1252 cannot spell 表; the program still finds its own files.
    {.name = "ProgramFolderOutsideTheCodePage",
     .programFolder = "表",
     .files = {{"表\\AllProg.PAR", "ShutDown\r\n"}, {"表\\Marrowdene.PAR", "Force\r\n"}},
     .exitFlags = ShutDown | Force},
    {.name = "ProgramFolderInTheShiftJisSession",
     .programFolder = "表",
     .files = {{"表\\AllProg.PAR", "ShutDown\r\n"}, {"表\\Marrowdene.PAR", "Force\r\n"}},
     .exitFlags = ShutDown | Force,
     .japanese = true},
};

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

fs::path InDirectory(const fs::path& dir, std::string relative) {
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return dir / relative;
}

// Puts the row's program and files in place and runs it with its arguments as Unicode.
RunResult RunRow(const LookAlikeCase& row, bool hiddenWindowStation) {
  if (row.japanese) {
    EXPECT_NE(Capture("locale -a").find("ja_JP.utf8"), std::string::npos)
        << "the locale ja_JP.UTF-8 is not installed (Debian: locales-all)";
  }
  const fs::path dir = ScratchDirectory();
  const fs::path program = dir / row.programFolder / "Marrowdene.exe";
  fs::create_directories(program.parent_path());
  fs::copy_file(MarrowdeneExe(), program);
  for (const auto& [path, bytes] : row.files) {
    const fs::path file = InDirectory(dir, path);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  return RunMarrowdene({.commandLine = "\"" + WindowsPath(program) + "\" " +
                                       Replaced(row.arguments, "{dir}", WindowsPath(dir)),
                        .wideCommandLine = true,
                        .hiddenWindowStation = hiddenWindowStation,
                        .locale = row.japanese ? "ja_JP.UTF-8" : ""});
}

class LookAlikes : public testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikes, OnTheScreenActOnlyOnWhatWasWritten) {
  const LookAlikeCase& row = GetParam();
  const RunResult run = RunRow(row, false);
  std::string outcome = "neither a request nor a box";
  for (const RelayCall& call : run.calls) {
    if (call.function == "user32.ExitWindowsEx") {
      outcome = "ExitWindowsEx flags " + std::to_string(Dword(call.arguments.at(0)));
      break;
    }
  }
  if (outcome.starts_with("neither") && !run.boxes.empty()) outcome = "box " + run.boxes.front();
  EXPECT_EQ(outcome, row.exitFlags ? "ExitWindowsEx flags " + std::to_string(*row.exitFlags)
                                   : "box Parameter error");
  EXPECT_EQ(run.exitCode, row.exitFlags ? 0u : 87u);
}

TEST_P(LookAlikes, WhereNoOneSeesTheScreenActOnlyOnWhatWasWritten) {
  const LookAlikeCase& row = GetParam();
  const RunResult run = RunRow(row, true);
  std::string outcome = "nothing";
  for (const RelayCall& call : run.calls) {
    if (call.function == "advapi32.InitiateSystemShutdownExA") {
      outcome = "InitiateSystemShutdownExA force " + std::to_string(Dword(call.arguments.at(3))) +
                " reboot " + std::to_string(Dword(call.arguments.at(4)));
    }
  }
  const auto flag = [&](unsigned which) { return (*row.exitFlags & which) != 0 ? "1" : "0"; };
  EXPECT_EQ(outcome, row.exitFlags ? "InitiateSystemShutdownExA force " + std::string(flag(Force)) +
                                         " reboot " + flag(Reboot)
                                   : "nothing");
  EXPECT_EQ(run.exitCode, row.exitFlags ? 0u : 87u);
  EXPECT_TRUE(run.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, LookAlikes, testing::ValuesIn(lookAlikeCases),
                         [](const testing::TestParamInfo<LookAlikeCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace EndToEnd
