// Characters that only look like the ones the program acts on, in a Unicode command line (started
// through CreateProcessW, as Explorer, PowerShell or a service manager start programs) and in the
// program's own folder: a look-alike never becomes a word, a quote or another folder, and a folder
// that the ANSI code page cannot spell is still the program's own. Each row runs on the screen and
// on a window station that no one sees.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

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

// Puts the row's program and files in place and runs it with its arguments as Unicode.
RunResult RunRow(const LookAlikeCase& row, bool hiddenWindowStation) {
  if (row.japanese) {
    EXPECT_TRUE(JapaneseLocaleInstalled())
        << "the locale ja_JP.UTF-8 is not installed (Debian: locales-all)";
  }
  ProgramFolder folder;
  folder.PutProgram("{dir}\\" + std::string(row.programFolder) + "\\Marrowdene.exe");
  for (const auto& [path, bytes] : row.files) folder.PutFile("{dir}\\" + std::string(path), bytes);
  return RunMarrowdene({.commandLine = folder.CommandLine(row.arguments),
                        .wideCommandLine = true,
                        .hiddenWindowStation = hiddenWindowStation,
                        .locale = row.japanese ? JapaneseLocale : ""});
}

class LookAlikes : public testing::TestWithParam<LookAlikeCase> {};

TEST_P(LookAlikes, OnTheScreenActOnlyOnWhatWasWritten) {
  const LookAlikeCase& row = GetParam();
  ExpectRequestOrBox(RunRow(row, false), row.exitFlags);
}

TEST_P(LookAlikes, WhereNoOneSeesTheScreenActOnlyOnWhatWasWritten) {
  const LookAlikeCase& row = GetParam();
  const RunResult run = RunRow(row, true);
  EXPECT_EQ(RequestOrBox(run), ExpectedWhereNoOneSees(row.exitFlags));
  EXPECT_EQ(run.exitCode, row.exitFlags ? 0u : 87u);
  EXPECT_TRUE(run.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, LookAlikes, testing::ValuesIn(lookAlikeCases), RowName{});

}  // namespace
}  // namespace EndToEnd
