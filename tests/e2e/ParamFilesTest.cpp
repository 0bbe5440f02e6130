// Parameter files under Wine, as real files in the test prefix: which files the real program reads,
// from which directory, how their bytes are cut into entries, and how those entries act beside the
// command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/TextFile.h"
#include "tests/e2e/PrivilegeSteps.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RequestOrBox.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Rows name files by their Windows paths. "{dir}" stands for a directory of the row's own on drive
// C, "{id}" for a name no other row uses (for the drives that rows share).
struct ParamFilesCase {
  const char* name;
  const char* program = "{dir}\\bin\\Marrowdene.exe";  // where a copy of the program is put
  // Exact bytes of each file; a path that ends with "\" is made a directory instead.
  std::vector<std::pair<const char*, std::string>> files;
  const char* arguments = "";
  const char* workingDirectory = "";  // empty: a fresh directory elsewhere
  std::optional<unsigned> exitFlags;  // the ExitWindowsEx flags, or none: the parameter error box
};

constexpr unsigned Logoff = 0, ShutDown = 1, Reboot = 2, Force = 4;

// A directory that a Path= argument can name, beside the program's own files that it must hide.
const std::vector<std::pair<const char*, std::string>> configBesideProgram = {
    {"{dir}\\bin\\Marrowdene.PAR", "Logout\r\n"},
    {"{dir}\\cfg\\Marrowdene.PAR", "Restart\r\n"},
    {"{dir}\\cfg\\AllProg.PAR", "Force\r\n"},
};

// Files beside a program on drive D and in the working directory.
std::vector<std::pair<const char*, std::string>> BesideAndInWorkingDirectory(const char* beside) {
  return {{beside, "Logout\r\n"}, {"{dir}\\work\\Marrowdene.PAR", "Restart\r\n"}};
}

// A text as Windows PowerShell 5.1 writes it with "..." > file: the UTF-16LE byte-order mark, then
// UTF-16LE.
std::string Utf16LeWithMark(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// A UTF-16LE file with a mark that is one unit longer than a piece of the file reader: blanks,
// then the text.
std::string Utf16LeEndingOneUnitAfterAReadPiece(std::u16string_view text) {
  const std::size_t units =
      Platform::TextFileReadSize / 2;  // the mark's 2 bytes are the extra unit
  return Utf16LeWithMark(std::u16string(units - text.size(), u' ') + std::u16string(text));
}

const ParamFilesCase paramFilesCases[] = {
    // Both files beside the program, and the order of the switches whatever their source.
    {.name = "OwnFileLogoutBeatsCommandLineShutDown",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "Logout\r\n"}},
     .arguments = "ShutDown",
     .exitFlags = Logoff},
    {.name = "ForceInTheCommonFileForcesTheAction",
     .files = {{"{dir}\\bin\\AllProg.PAR", "Force\r\n"}},
     .arguments = "Restart",
     .exitFlags = Reboot | Force},
    {.name = "BothFilesWithoutArguments",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "ShutDown\r\n"},
               {"{dir}\\bin\\AllProg.PAR", "Force"}},
     .exitFlags = ShutDown | Force},
    {.name = "RenamedProgramReadsItsOwnName",
     .program = "{dir}\\bin\\Tool.exe",
     .files = {{"{dir}\\bin\\Tool.PAR", "Restart\r\n"},
               {"{dir}\\bin\\Marrowdene.PAR", "Logout\r\n"}},
     .exitFlags = Reboot},
    {.name = "TwoLetterExtensionLeavesNoDotBeforePAR",
     .program = "{dir}\\bin\\Tool.ab",
     .files = {{"{dir}\\bin\\ToolPAR", "Restart\r\n"}, {"{dir}\\bin\\Tool.PAR", "Logout\r\n"}},
     .exitFlags = Reboot},
    {.name = "DirectoryNamedLikeTheOwnFileIsPassedOver",
     .files = {{"{dir}\\bin\\Marrowdene.PAR\\", ""}, {"{dir}\\bin\\AllProg.PAR", "Logout\r\n"}},
     .exitFlags = Logoff},

    // Path= on the command line moves the directory; in a file it is not followed.
    {.name = "PathWithoutBackslash",
     .files = configBesideProgram,
     .arguments = "Path={dir}\\cfg",
     .exitFlags = Reboot | Force},
    {.name = "PathWithBackslash",
     .files = configBesideProgram,
     .arguments = "Path={dir}\\cfg\\",
     .exitFlags = Reboot | Force},
    {.name = "PathKeyInUpperCase",
     .files = configBesideProgram,
     .arguments = "PATH={dir}\\cfg",
     .exitFlags = Reboot | Force},
    {.name = "PathWithBlanksInQuotes",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "Logout\r\n"},
               {"{dir}\\my cfg\\AllProg.PAR", "Restart\r\n"}},
     .arguments = "\"Path={dir}\\my cfg\"",
     .exitFlags = Reboot},
    {.name = "FirstPathArgumentNamesTheDirectory",
     .files = {{"{dir}\\cfg\\Marrowdene.PAR", "Restart\r\n"},
               {"{dir}\\other\\Marrowdene.PAR", "Logout\r\n"}},
     .arguments = "Path={dir}\\cfg Path={dir}\\other",
     .exitFlags = Reboot},
    {.name = "PathLineInAFileIsNotFollowed",
     .files = {{"{dir}\\bin\\AllProg.PAR", "Path={dir}\\other\r\nRestart\r\n"},
               {"{dir}\\other\\Marrowdene.PAR", "Logout\r\n"},
               {"{dir}\\other\\AllProg.PAR", "Force\r\n"}},
     .exitFlags = Reboot},
    // A bare drive stands for that drive's current directory, here the working directory. Only
    // this row uses drive E.
    {.name = "PathNamingABareDriveReadsItsCurrentDirectory",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "Logout\r\n"},
               {"E:\\Marrowdene.PAR", "Logout\r\n"},
               {"E:\\work\\Marrowdene.PAR", "Restart\r\n"},
               {"E:\\work\\AllProg.PAR", "Force\r\n"}},
     .arguments = "Path=E:",
     .workingDirectory = "E:\\work",
     .exitFlags = Reboot | Force},

    // A program in the build output directory reads from the working directory instead.
    {.name = "BuildOutputDirectoryInAnyCaseReadsFromTheWorkingDirectory",
     .program = "d:\\vardek\\output\\Debug\\{id}\\Marrowdene.exe",
     .files = {{"d:\\vardek\\output\\Debug\\{id}\\Marrowdene.PAR", "Logout\r\n"},
               {"{dir}\\work\\Marrowdene.PAR", "Restart\r\n"},
               {"{dir}\\work\\AllProg.PAR", "Force\r\n"}},
     .workingDirectory = "{dir}\\work",
     .exitFlags = Reboot | Force},
    {.name = "BuildOutputDirectoryIsAPrefix",
     .program = "D:\\Vardek\\Output2\\{id}\\Marrowdene.exe",
     .files = BesideAndInWorkingDirectory("D:\\Vardek\\Output2\\{id}\\Marrowdene.PAR"),
     .workingDirectory = "{dir}\\work",
     .exitFlags = Reboot},
    {.name = "OtherDirectoryOnDriveDReadsBesideTheProgram",
     .program = "D:\\Vardek\\Other\\{id}\\Marrowdene.exe",
     .files = BesideAndInWorkingDirectory("D:\\Vardek\\Other\\{id}\\Marrowdene.PAR"),
     .workingDirectory = "{dir}\\work",
     .exitFlags = Logoff},

    // Files with a byte-order mark, as PowerShell and Notepad write them.
    {.name = "Utf16LeFileWithMark",
     .files = {{"{dir}\\bin\\AllProg.PAR", Utf16LeWithMark(u"Restart\r\n")}},
     .exitFlags = Reboot},
    {.name = "Utf8FileWithMark",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "\xEF\xBB\xBFShutDown\r\nForce\r\n"}},
     .exitFlags = ShutDown | Force},
    // The fullwidth R is no R in the ANSI code page, so the line is not the word Restart.
    {.name = "Utf16CharacterOutsideTheCodePageIsNoLetter",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", Utf16LeWithMark(u"\uFF32estart\r\n")}}},
    // The file is read in pieces, each converted as it comes: the last piece holds just the "t"
    // of Restart, which is converted on its own and must still be a "t".
    {.name = "Utf16WordWhoseLastLetterIsAPieceOfItsOwn",
     .files = {{"{dir}\\bin\\AllProg.PAR", Utf16LeEndingOneUnitAfterAReadPiece(u"\r\nRestart")}},
     .exitFlags = Reboot},

    // How the bytes of a file are cut into entries.
    {.name = "CrAloneEndsALine",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "Force\rShutDown\r"}},
     .exitFlags = ShutDown | Force},
    // In the common file, where a near miss of a word ("\nForce", "Force ") is only named, so
    // that the line rule shows in the request.
    {.name = "OnlyOneLfAfterCrBelongsToTheLineEnd",
     .files = {{"{dir}\\bin\\AllProg.PAR", "Logout\r\n\nForce\r\n"}},
     .exitFlags = Logoff},
    {.name = "LfOnlyFileIsOneEntry", .files = {{"{dir}\\bin\\Marrowdene.PAR", "Logout\nForce\n"}}},
    {.name = "EndOfFileMarkEndsTheLineAndTheFile",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "ShutDown\r\nLog\x1aout\r\nLogout\r\nForce\r\n"}},
     .exitFlags = ShutDown},
    {.name = "TrailingBlankStaysInTheEntry",
     .files = {{"{dir}\\bin\\AllProg.PAR", "Force \r\n"}},
     .arguments = "Logout",
     .exitFlags = Logoff},
    {.name = "NulByteStaysInTheEntry", .files = {{"{dir}\\bin\\Marrowdene.PAR", "Restart\0\r\n"s}}},

    // Each line keeps to itself: it is cut at every " # " inside it, and nowhere else.
    {.name = "HeaderLineEndingInNumberSignLeavesTheNextLinesWhole",
     .files = {{"{dir}\\bin\\AllProg.PAR",
                "# === Marrowdene actions === #\r\nRestart\r\nForce\r\n"}},
     .exitFlags = Reboot | Force},
    {.name = "IndentedNumberSignStillCutsTheLine",
     .files = {{"{dir}\\bin\\Marrowdene.PAR", "Restart\r\n  # Force\r\n"}},
     .exitFlags = Reboot | Force},
};

void PrintTo(const ParamFilesCase& row, std::ostream* out) { *out << row.name; }

// The Shift-JIS bytes of the words the rows use beside ASCII. In Shift-JIS the second byte of 表
// is that of "\".
std::string InShiftJis(std::string text) {
  for (const auto& [utf8, shiftJis] :
       {std::pair<std::string_view, std::string_view>{"設定", "\x90\xDD\x92\xE8"},
        {"表", "\x95\x5C"}}) {
    for (std::size_t at = text.find(utf8); at != std::string::npos;
         at = text.find(utf8, at + shiftJis.size())) {
      text.replace(at, utf8.size(), shiftJis);
    }
  }
  return text;
}

// Puts the row's program and files in place, runs the program and checks what it did. With
// japaneseLocale, Wine runs the program with the ANSI code page 932 (Shift-JIS) and the command
// line holds Shift-JIS bytes, as a Japanese Windows hands them over; the names on disk stay UTF-8,
// as Wine keeps them.
void ExpectRowOutcome(const ParamFilesCase& row, bool japaneseLocale) {
  ProgramFolder folder;
  folder.PutProgram(row.program);
  for (const auto& [path, bytes] : row.files) folder.PutFile(path, folder.Resolved(bytes));
  fs::path workingDirectory;
  if (*row.workingDirectory != '\0') {
    workingDirectory = LinuxPath(folder.Resolved(row.workingDirectory));
    fs::create_directories(workingDirectory);
  }

  const std::string commandLine = folder.CommandLine(row.arguments);
  const RunResult run =
      RunMarrowdene({.commandLine = japaneseLocale ? InShiftJis(commandLine) : commandLine,
                     .workingDirectory = workingDirectory,
                     .locale = japaneseLocale ? JapaneseLocale : ""});
  ExpectRequestOrBox(run, row.exitFlags);
}

class ParamFiles : public testing::TestWithParam<ParamFilesCase> {};

TEST_P(ParamFiles, ActOnTheEntriesOfTheFilesTheProgramFinds) {
  ExpectRowOutcome(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamFiles, testing::ValuesIn(paramFilesCases), RowName{});

// Each parameter file is opened once, to be read, and for identification only: a name that leads
// to a named pipe must not let the pipe's server act as the program's account, so no call may
// look the name up before that open, with a directory, a missing file or a file alike. The handle
// then tells a file from a directory. CreateFileW's flags: FILE_FLAG_SEQUENTIAL_SCAN (0x08000000)
// | FILE_FLAG_BACKUP_SEMANTICS (0x02000000, so that a directory opens too) |
// SECURITY_SQOS_PRESENT (0x00100000) | SECURITY_IDENTIFICATION (0x00010000), and, as Wine's token
// is elevated, FILE_FLAG_OPEN_REPARSE_POINT (0x00200000, so that a link shows on its handle).
struct OpensCase {
  const char* name;
  bool ownFileIsADirectory;
  bool commonFileExists;
  unsigned exitFlags;
};

const OpensCase opensCases[] = {
    {"TwoFiles", false, true, Reboot | Force},
    {"ADirectoryAndNoFile", true, false, Reboot},
};

class ParamFileOpens : public testing::TestWithParam<OpensCase> {};

TEST_P(ParamFileOpens, AreOneForEachNameForReadingAndForIdentificationOnly) {
  const OpensCase& row = GetParam();
  ProgramFolder folder;
  folder.PutProgram();
  if (row.ownFileIsADirectory) {
    fs::create_directories(folder.Directory() / "Cfg" / "Marrowdene.PAR");
  } else {
    folder.PutFile("{dir}\\Cfg\\Marrowdene.PAR", "Force\r\n");
  }
  if (row.commonFileExists) folder.PutFile("{dir}\\Cfg\\AllProg.PAR", "Restart\r\n");
  const RunResult run =
      RunMarrowdene({.commandLine = folder.CommandLine("Restart \"Path={dir}\\Cfg\"")});
  ExpectRequestOrBox(run, row.exitFlags);

  std::vector<std::string> calls;
  for (const RelayCall& call : ParseRelayTrace(run.debugOutput)) {
    if (!call.function.starts_with("KERNEL32.CreateFile") &&
        !call.function.starts_with("KERNEL32.GetFileAttributes")) {
      continue;
    }
    if (!call.Text(0).ends_with(".PAR")) continue;
    calls.push_back(call.function + " " + call.Text(0).substr(call.Text(0).rfind('\\') + 1));
    EXPECT_EQ(Dword(call.arguments.at(1)), 0x80000000u) << "GENERIC_READ alone";
    EXPECT_EQ(Dword(call.arguments.at(5)), 0x0A310000u) << call.Text(0);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"KERNEL32.CreateFileW Marrowdene.PAR",
                                             "KERNEL32.CreateFileW AllProg.PAR"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamFileOpens, testing::ValuesIn(opensCases), RowName{});

// Directories and program names with a character whose second byte is that of "\". Read byte
// by byte, the program would look for "C:\...\設定\表Marrowdene.PAR" and, cutting its own path
// in 表, for "C:\...\bin\表AllProg.PAR".
const ParamFilesCase shiftJisCases[] = {
    {.name = "PathEndingInSuchACharacterGetsItsBackslash",
     .files = {{"{dir}\\設定\\表\\Marrowdene.PAR", "Restart\r\n"},
               {"{dir}\\設定\\表Marrowdene.PAR", "Logout\r\n"}},
     .arguments = "Path={dir}\\設定\\表",
     .exitFlags = Reboot},
    {.name = "ProgramNameHoldingSuchACharacter",
     .program = "{dir}\\bin\\表.exe",
     .files = {{"{dir}\\bin\\表.PAR", "Restart\r\n"},
               {"{dir}\\bin\\AllProg.PAR", "Force\r\n"},
               {"{dir}\\bin\\表AllProg.PAR", "Logout\r\n"}},
     .exitFlags = Reboot | Force},
};

class ParamFilesInShiftJis : public testing::TestWithParam<ParamFilesCase> {};

TEST_P(ParamFilesInShiftJis, AreFoundWhereTheSecondByteOfACharacterIsThatOfABackslash) {
  ASSERT_TRUE(JapaneseLocaleInstalled())
      << "the locale ja_JP.UTF-8 is not installed (Debian: locales-all); without it Wine keeps "
         "a single-byte code page";
  ExpectRowOutcome(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamFilesInShiftJis, testing::ValuesIn(shiftJisCases), RowName{});

}  // namespace
}  // namespace EndToEnd
