// The parameter files and the parameter directory, with the files held in memory: which files are
// looked for and in which order, what their lines add to the list, and which directory the entries
// finally name.

#include "ParamFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CodePages.h"
#include "InMemoryParamFiles.h"
#include "ParamListEntries.h"

// Shift-JIS bytes of 設定 and 表; the second byte of 表 is that of "\".
#define SETTEI "\x90\xDD\x92\xE8"
#define HYOU "\x95\x5C"

namespace Quennick {
namespace {

using TestSupport::EntriesOf;
using TestSupport::InMemoryParamFiles;
using TestSupport::IsShiftJisLeadByte;
using TestSupport::IsSingleByteLeadByte;
using TestSupport::ListOf;

struct FileNameCase {
  const char* name;
  const char* programFilePath;
  const char* paramFileName;
  LeadByteTest isLeadByte = IsSingleByteLeadByte;

  friend void PrintTo(const FileNameCase& row, std::ostream* out) { *out << row.name; }
};

const FileNameCase fileNameCases[] = {
    {"ExtensionReplaced", "C:\\Tools\\Tool.exe", "Tool.PAR"},
    {"ExtensionInAnyCase", "C:\\Tools\\Marrowdene.EXE", "Marrowdene.PAR"},
    {"OnlyTheLastThreeCharacters", "C:\\Tools\\Tool.exe.bak", "Tool.exe.PAR"},
    {"NoExtensionCostsTheNameThreeCharacters", "C:\\x\\Tool", "TPAR"},
    {"CutComesBeforeTheDirectoryIsRemoved", "C:\\x\\ab", "xPAR"},
    {"NetworkPath", "\\\\server\\share\\Tool.exe", "Tool.PAR"},
    {"NoDirectory", "Tool.exe", "Tool.PAR"},
    {"ShorterThanThreeCharacters", "ab", "PAR"},
    {"Empty", "", "PAR"},
    {"ShiftJisNameEndingInBackslashByte", "C:\\Tools\\" HYOU ".exe", HYOU ".PAR",
     IsShiftJisLeadByte},
    {"ShiftJisDirectoryEndingInBackslashByte", "C:\\" SETTEI "\\" HYOU "\\Tool.exe", "Tool.PAR",
     IsShiftJisLeadByte},
    {"ShiftJisBackslashByteInsideTheName", "C:\\x\\" HYOU "Tool.exe", HYOU "Tool.PAR",
     IsShiftJisLeadByte},
    // The same bytes in a single-byte code page: the second byte of 表 is a "\" there.
    {"SingleByteCodePageCutsAtTheSameByte", "C:\\x\\" HYOU "Tool.exe", "Tool.PAR"},
};

class ProgramParamFileNameTest : public testing::TestWithParam<FileNameCase> {};

TEST_P(ProgramParamFileNameTest, ReplacesTheLastThreeCharactersOfTheFileName) {
  const FileNameCase& row = GetParam();
  EXPECT_EQ(ProgramParamFileName(row.programFilePath, row.isLeadByte), row.paramFileName);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramParamFileNameTest, testing::ValuesIn(fileNameCases),
                         [](const testing::TestParamInfo<FileNameCase>& row) {
                           return std::string(row.param.name);
                         });

InMemoryParamFiles ToolInTools(std::map<std::string, std::string> files) {
  InMemoryParamFiles access;
  access.programFilePath = "C:\\Tools\\Tool.exe";
  access.files = std::move(files);
  return access;
}

TEST(ReadParamFiles, AppendsTheOwnFileThenTheCommonFileAfterTheCommandLine) {
  InMemoryParamFiles files = ToolInTools(
      {{"E:\\Cfg\\Tool.PAR", "Logout\r\nx\r\n"}, {"E:\\Cfg\\AllProg.PAR", "Force\r\nlast"}});
  TParamList list = ListOf({"ShutDown"});
  ReadParamFiles(list, "E:\\Cfg\\", files, IsSingleByteLeadByte);
  EXPECT_EQ(files.namesAskedFor,
            (std::vector<std::string>{"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"}));
  EXPECT_EQ(list.Text(), " # ShutDown # Logout # x # Force # last # ");
}

TEST(ReadParamFiles, EachLineIsCutIntoEntriesOfItsOwn) {
  InMemoryParamFiles files = ToolInTools(
      {{"E:\\AllProg.PAR", "# === Marrowdene actions === #\r\nRestart\r\n  # Force\r\n"}});
  TParamList list = ListOf({"X #"});
  ReadParamFiles(list, "E:\\", files, IsSingleByteLeadByte);
  EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"X #", "# === Marrowdene actions === #",
                                                       "Restart", " ", "Force"}));
  EXPECT_TRUE(HasSwitch(list, "Restart"));
  EXPECT_TRUE(HasSwitch(list, "Force"));
}

TEST(ReadParamFiles, MissingOwnFileStillReadsTheCommonFile) {
  InMemoryParamFiles files = ToolInTools({{"E:\\Cfg\\AllProg.PAR", "Force\r\n"}});
  TParamList list;
  ReadParamFiles(list, "E:\\Cfg\\", files, IsSingleByteLeadByte);
  EXPECT_EQ(list.Text(), " # Force # ");
}

TEST(ReadParamFiles, JoinsDirectoryAndNameWithNothingInserted) {
  for (const std::string dir : {"", "E:", "E:\\Cfg", "\\\\server\\share\\"}) {
    InMemoryParamFiles files = ToolInTools({});
    TParamList list;
    ReadParamFiles(list, dir, files, IsSingleByteLeadByte);
    EXPECT_EQ(files.namesAskedFor,
              (std::vector<std::string>{dir + "Tool.PAR", dir + "AllProg.PAR"}));
  }
}

TEST(ReadParamFiles, KeepsOnlyTheLastPathEntryOfCommandLineAndBothFiles) {
  InMemoryParamFiles files = ToolInTools(
      {{"E:\\Tool.PAR", "Path=B\r\nLogout\r\n"}, {"E:\\AllProg.PAR", "pATH=C\r\nForce\r\n"}});
  TParamList list = ListOf({"Path=A", "ShutDown"});
  ReadParamFiles(list, "E:\\", files, IsSingleByteLeadByte);
  EXPECT_EQ(list.Text(), " # ShutDown # Logout # pATH=C # Force # ");
}

struct ResolveCase {
  const char* name;
  const char* programFilePath;
  std::vector<std::string_view> arguments;
  std::map<std::string, std::string> files;
  const char* fallback;
  std::vector<std::string> namesAskedFor;
  const char* listAfter;
  const char* resolvedDir;
  LeadByteTest isLeadByte = IsSingleByteLeadByte;
};

const ResolveCase resolveCases[] = {
    {"NoPathReadsBesideTheProgram",
     "C:\\Tools\\Tool.exe",
     {"ShutDown"},
     {{"C:\\Tools\\Tool.PAR", "Logout\r\n"}, {"C:\\Tools\\AllProg.PAR", "Force\r\n"}},
     "",
     {"C:\\Tools\\Tool.PAR", "C:\\Tools\\AllProg.PAR"},
     " # ShutDown # Logout # Force # ",
     "C:\\Tools\\"},
    {"NoFilesLeaveTheCommandLineAlone",
     "C:\\Tools\\Tool.exe",
     {"Restart", "Force"},
     {},
     "",
     {"C:\\Tools\\Tool.PAR", "C:\\Tools\\AllProg.PAR"},
     " # Restart # Force # ",
     "C:\\Tools\\"},
    {"BuildOutputDirectoryInAnyCaseReadsFromTheFallback",
     "d:\\vardek\\output\\Debug\\Tool.exe",
     {},
     {{"d:\\vardek\\output\\Debug\\Tool.PAR", "Logout\r\n"}, {"Tool.PAR", "Restart\r\n"}},
     "",
     {"Tool.PAR", "AllProg.PAR"},
     " # Restart # ",
     ""},
    {"BuildOutputDirectoryIsAPrefixTest",
     "D:\\Vardek\\Output2\\Tool.exe",
     {},
     {},
     "",
     {"Tool.PAR", "AllProg.PAR"},
     " # ",
     ""},
    {"FallbackGetsItsBackslash",
     "D:\\Vardek\\Output\\Tool.exe",
     {},
     {},
     "C:\\Work",
     {"C:\\Work\\Tool.PAR", "C:\\Work\\AllProg.PAR"},
     " # ",
     "C:\\Work\\"},
    {"ShorterThanTheBuildOutputDirectoryIsNotIt",
     "D:\\Vardek\\Outpu\\Tool.exe",
     {},
     {},
     "C:\\Work\\",
     {"D:\\Vardek\\Outpu\\Tool.PAR", "D:\\Vardek\\Outpu\\AllProg.PAR"},
     " # ",
     "D:\\Vardek\\Outpu\\"},
    {"PathArgumentNamesTheDirectory",
     "C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{"C:\\Tools\\Tool.PAR", "Logout\r\n"}, {"E:\\Cfg\\Tool.PAR", "Restart\r\n"}},
     "",
     {"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg # Restart # ",
     "E:\\Cfg\\"},
    {"PathWithItsBackslashGetsNoSecond",
     "C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg\\"},
     {},
     "",
     {"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg\\ # ",
     "E:\\Cfg\\"},
    {"PathNamingABareDriveReadsFromItsCurrentDirectory",
     "C:\\Tools\\Tool.exe",
     {"Path=E:"},
     {},
     "",
     {"E:Tool.PAR", "E:AllProg.PAR"},
     " # Path=E: # ",
     "E:"},
    {"PathKeyInAnyCaseAndTheValueKeepsItsCase",
     "C:\\Tools\\Tool.exe",
     {"pATH=e:\\My Cfg"},
     {},
     "",
     {"e:\\My Cfg\\Tool.PAR", "e:\\My Cfg\\AllProg.PAR"},
     " # pATH=e:\\My Cfg # ",
     "e:\\My Cfg\\"},
    {"PathArgumentOverridesTheBuildOutputRule",
     "D:\\Vardek\\Output\\Tool.exe",
     {"Path=E:\\Cfg"},
     {},
     "",
     {"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg # ",
     "E:\\Cfg\\"},
    {"EmptyPathIsNoPath",
     "C:\\Tools\\Tool.exe",
     {"Path="},
     {},
     "",
     {"C:\\Tools\\Tool.PAR", "C:\\Tools\\AllProg.PAR"},
     " # Path= # ",
     "C:\\Tools\\"},
    {"FirstPathArgumentIsReadFromAndTheLastIsReturned",
     "C:\\Tools\\Tool.exe",
     {"Path=A", "Path=B"},
     {},
     "",
     {"A\\Tool.PAR", "A\\AllProg.PAR"},
     " # Path=B # ",
     "B\\"},
    {"PathLineInAFileIsNotFollowedButIsReturned",
     "C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{"E:\\Cfg\\AllProg.PAR", "Path=F:\\Other\r\n"}, {"F:\\Other\\Tool.PAR", "Logout\r\n"}},
     "",
     {"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"},
     " # Path=F:\\Other # ",
     "F:\\Other\\"},
    {"EntryHoldingPathInItsMiddleRemovesAnEarlierPath",
     "C:\\Tools\\Tool.exe",
     {},
     {{"C:\\Tools\\Tool.PAR", "Path=A\r\n"}, {"C:\\Tools\\AllProg.PAR", "MyPath=1\r\n"}},
     "",
     {"C:\\Tools\\Tool.PAR", "C:\\Tools\\AllProg.PAR"},
     " # MyPath=1 # ",
     "C:\\Tools\\"},
    {"ItemEndingInNumberSignLeavesTheNextPathWhole",
     "C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{"E:\\Cfg\\AllProg.PAR", "X #\r\nPath=F:\\Other\r\n"}},
     "",
     {"E:\\Cfg\\Tool.PAR", "E:\\Cfg\\AllProg.PAR"},
     " # X # # Path=F:\\Other # ",
     "F:\\Other\\"},
    {"ShiftJisPathEndingInBackslashByteGetsItsBackslash",
     "C:\\Tools\\Tool.exe",
     {"Path=C:\\" SETTEI "\\" HYOU},
     {{"C:\\" SETTEI "\\" HYOU "\\Tool.PAR", "Restart\r\n"},
      {"C:\\" SETTEI "\\" HYOU "Tool.PAR", "Logout\r\n"}},
     "",
     {"C:\\" SETTEI "\\" HYOU "\\Tool.PAR", "C:\\" SETTEI "\\" HYOU "\\AllProg.PAR"},
     " # Path=C:\\" SETTEI "\\" HYOU " # Restart # ",
     "C:\\" SETTEI "\\" HYOU "\\",
     IsShiftJisLeadByte},
    {"ShiftJisProgramDirectoryEndingInBackslashByte",
     "C:\\" SETTEI "\\" HYOU "\\Tool.exe",
     {},
     {{"C:\\" SETTEI "\\" HYOU "\\Tool.PAR", "Restart\r\n"}},
     "",
     {"C:\\" SETTEI "\\" HYOU "\\Tool.PAR", "C:\\" SETTEI "\\" HYOU "\\AllProg.PAR"},
     " # Restart # ",
     "C:\\" SETTEI "\\" HYOU "\\",
     IsShiftJisLeadByte},
    {"ShiftJisProgramNameHoldingBackslashByte",
     "C:\\Tools\\" HYOU ".exe",
     {},
     {{"C:\\Tools\\" HYOU ".PAR", "Restart\r\n"}},
     "",
     {"C:\\Tools\\" HYOU ".PAR", "C:\\Tools\\AllProg.PAR"},
     " # Restart # ",
     "C:\\Tools\\",
     IsShiftJisLeadByte},
    // The same bytes in a single-byte code page: a character, then "\".
    {"SingleByteCodePageCutsTheProgramPathAtTheSameByte",
     "C:\\Tools\\" HYOU ".exe",
     {},
     {},
     "",
     {"C:\\Tools\\" HYOU ".PAR", "C:\\Tools\\" HYOU "AllProg.PAR"},
     " # ",
     "C:\\Tools\\" HYOU},
};

void PrintTo(const ResolveCase& row, std::ostream* out) { *out << row.name; }

class ResolveParamDirTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveParamDirTest, ReadsTheFilesOfTheDirectoryAndReturnsTheOneTheEntriesName) {
  const ResolveCase& row = GetParam();
  InMemoryParamFiles files;
  files.programFilePath = row.programFilePath;
  files.files = row.files;
  TParamList list;
  for (std::string_view argument : row.arguments) list.AppendItem(argument);

  const std::string resolved = ResolveParamDir(list, row.fallback, files, row.isLeadByte);

  EXPECT_EQ(files.namesAskedFor, row.namesAskedFor);
  EXPECT_EQ(list.Text(), row.listAfter);
  EXPECT_EQ(resolved, row.resolvedDir);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveParamDirTest, testing::ValuesIn(resolveCases),
                         [](const testing::TestParamInfo<ResolveCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace Quennick
