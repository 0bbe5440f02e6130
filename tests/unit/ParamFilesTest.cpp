// The parameter files and the parameter directory, with the files held in memory: which files are
// looked for and in which order, what their lines add to the list, and which directory the entries
// finally name.

#include "shared/ParamFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/CodePages.h"
#include "tests/support/InMemoryParamFiles.h"
#include "tests/support/ParamListEntries.h"
#include "tests/support/RowName.h"

// Shift-JIS bytes of 設定 and 表; the second byte of 表 is that of "\". Then the same as UTF-16.
#define SETTEI "\x90\xDD\x92\xE8"
// The bytes are macros of their own so that they can stand beside other literals. The compiler
// turns escapes into bytes before it joins neighbours, so HYOU "AllProg.PAR" keeps its "A";
// written inside one literal, "\x5CA" would take that hex digit into the escape.
#define HYOU "\x95\x5C"
// The u prefix lets these join with the char16_t literals of the tables. They spell the same
// characters as the byte macros, but as UTF-16 units, none of which equals "\".
#define SETTEI_W u"\u8A2D\u5B9A"
#define HYOU_W u"\u8868"

namespace Quennick {
namespace {

using TestSupport::EntriesOf;
using TestSupport::InMemoryParamFiles;
using TestSupport::IsShiftJisLeadByte;
using TestSupport::IsSingleByteLeadByte;
using TestSupport::Latin1;
using TestSupport::ListOf;

// One program path and the parameter file name expected from it. Both views point into string
// literals, which live as long as the program; a view of a temporary string would dangle before
// the test ran.
struct FileNameCase {
  const char* name;
  std::u16string_view programFilePath;
  std::u16string_view paramFileName;

  // googletest finds this by argument-dependent lookup and prints the row's name for a failing
  // case, not a dump of its bytes.
  friend void PrintTo(const FileNameCase& row, std::ostream* out) { *out << row.name; }
};

// The expected names follow from one order of steps: drop three characters from the end of the
// whole path, append "PAR", then keep what follows the last backslash. So "C:\x\ab" becomes
// "C:\x", then "C:\xPAR", then "xPAR". Removing the directory first would leave "ab" and give
// "PAR". A path with fewer than three characters is cut to nothing.
const FileNameCase fileNameCases[] = {
    {"ExtensionReplaced", u"C:\\Tools\\Tool.exe", u"Tool.PAR"},
    {"ExtensionInAnyCase", u"C:\\Tools\\Marrowdene.EXE", u"Marrowdene.PAR"},
    {"OnlyTheLastThreeCharacters", u"C:\\Tools\\Tool.exe.bak", u"Tool.exe.PAR"},
    {"NoExtensionCostsTheNameThreeCharacters", u"C:\\x\\Tool", u"TPAR"},
    {"CutComesBeforeTheDirectoryIsRemoved", u"C:\\x\\ab", u"xPAR"},
    {"NetworkPath", u"\\\\server\\share\\Tool.exe", u"Tool.PAR"},
    {"NoDirectory", u"Tool.exe", u"Tool.PAR"},
    {"ShorterThanThreeCharacters", u"ab", u"PAR"},
    {"Empty", u"", u"PAR"},
    // The name and its folders are used as the system reports them, whatever the ANSI code page.
    {"NameOutsideTheCodePage", u"C:\\Tools\\" HYOU_W u".exe", HYOU_W u".PAR"},
    {"DirectoryOutsideTheCodePage", u"C:\\" SETTEI_W u"\\" HYOU_W u"\\Tool.exe", u"Tool.PAR"},
    {"FullwidthNameIsNotItsAsciiLookAlike", u"C:\\Tools\\\uFF34ool.exe", u"\uFF34ool.PAR"},
    // Units whose low byte is that of "\": the fullwidth reverse solidus and S with circumflex.
    {"LookAlikeBackslashIsNone", u"C:\\x\\\uFF3CTool.exe", u"\uFF3CTool.PAR"},
    {"UnitWithTheLowByteOfABackslashIsNone", u"C:\\x\\\u015CTool.exe", u"\u015CTool.PAR"},
};

class ProgramParamFileNameTest : public testing::TestWithParam<FileNameCase> {};

// Calls the function with the path alone: no file system takes part, so the result depends on the
// text of the path and nothing else.
TEST_P(ProgramParamFileNameTest, ReplacesTheLastThreeCharactersOfTheFileName) {
  const FileNameCase& row = GetParam();
  EXPECT_EQ(ProgramParamFileName(row.programFilePath), row.paramFileName);
}

// googletest accepts letters, digits and underscores in a parameterized test's name and refuses
// duplicates within a suite, which the row names must respect.
INSTANTIATE_TEST_SUITE_P(Paths, ProgramParamFileNameTest, testing::ValuesIn(fileNameCases),
                         RowName{});

// Starts from a fixed program path, so that the program's own parameter file is Tool.PAR in the
// tests that use this. The map goes from the full file name, directory included, to the raw bytes
// of the file; an empty map means that neither parameter file exists.
InMemoryParamFiles ToolInTools(std::map<std::u16string, std::string> files) {
  InMemoryParamFiles access;
  access.programFilePath = u"C:\\Tools\\Tool.exe";
  access.files = std::move(files);
  return access;
}

TEST(ReadParamFiles, AppendsTheOwnFileThenTheCommonFileAfterTheCommandLine) {
  // "last" has no line end behind it and must still become an entry.
  InMemoryParamFiles files = ToolInTools(
      {{u"E:\\Cfg\\Tool.PAR", "Logout\r\nx\r\n"}, {u"E:\\Cfg\\AllProg.PAR", "Force\r\nlast"}});
  TParamList list = ListOf({"ShutDown"});
  TParamSources sources;
  ReadParamFiles(list, u"E:\\Cfg\\", files, sources);
  // The vectors are compared whole, so this checks the order, and that no further name was asked
  // for.
  EXPECT_EQ(files.namesAskedFor,
            (std::vector<std::u16string>{u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"}));
  // In this text " # " stands before, between and after the entries, so three sources leave one
  // unbroken list in the order they were read.
  EXPECT_EQ(list.Text(), " # ShutDown # Logout # x # Force # last # ");
}

// Each entry keeps its text as written beside it: a UTF-8 file's own text, and an ANSI file's
// text as its code page (Latin-1 here) spells it in Unicode.
TEST(ReadParamFiles, KeepsEachEntrysTextAsWritten) {
  // The three bytes EF BB BF at the start mark the first file as UTF-8. Its one character, E3 81
  // 93, does not exist in Latin-1, so the entry itself holds "?" while the text beside it keeps
  // the original. The second file has no such mark and is taken as ANSI.
  InMemoryParamFiles files = ToolInTools({{u"E:\\Tool.PAR", "\xEF\xBB\xBFMessage=\xE3\x81\x93\r\n"},
                                          {u"E:\\AllProg.PAR", "Message=\xE9t\xE9\r\n"}});
  TParamList list;
  TParamSources sources;
  ReadParamFiles(list, u"E:\\", files, sources);
  EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"Message=?", "Message=\xE9t\xE9"}));
  // An assertion that stops the test, because the two calls below index the list.
  ASSERT_EQ(list.EntryCount(), 2u);
  EXPECT_EQ(list.AsWritten(0), "Message=\xE3\x81\x93");
  // The ANSI byte E9 is U+00E9, which takes the two bytes C3 A9 in UTF-8.
  EXPECT_EQ(list.AsWritten(1), "Message=\xC3\xA9t\xC3\xA9");
}

TEST(ReadParamFiles, EachLineIsCutIntoEntriesOfItsOwn) {
  // The separator is a number sign with a space on both sides. The heading line begins and ends
  // with a number sign that lacks one of them, so it stays a single entry. The line "  # Force" is
  // a space, then the separator, then "Force", and gives the two entries " " and "Force".
  InMemoryParamFiles files = ToolInTools(
      {{u"E:\\AllProg.PAR", "# === Marrowdene actions === #\r\nRestart\r\n  # Force\r\n"}});
  // An entry that ends in " #" is the hard case: in the joined text its number sign gets a space
  // behind it and looks like a separator. The entries must keep their own bounds and not be cut
  // again from that text.
  TParamList list = ListOf({"X #"});
  TParamSources sources;
  ReadParamFiles(list, u"E:\\", files, sources);
  EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"X #", "# === Marrowdene actions === #",
                                                       "Restart", " ", "Force"}));
  // A switch must still be found after a heading and after a blank entry.
  EXPECT_TRUE(HasSwitch(list, "Restart"));
  EXPECT_TRUE(HasSwitch(list, "Force"));
}

TEST(ReadParamFiles, MissingOwnFileStillReadsTheCommonFile) {
  InMemoryParamFiles files = ToolInTools({{u"E:\\Cfg\\AllProg.PAR", "Force\r\n"}});
  TParamList list;
  TParamSources sources;
  ReadParamFiles(list, u"E:\\Cfg\\", files, sources);
  EXPECT_EQ(list.Text(), " # Force # ");
}

TEST(ReadParamFiles, JoinsDirectoryAndNameWithNothingInserted) {
  // The caller has to supply the closing backslash. "E:\Cfg" therefore gives "E:\CfgTool.PAR", and
  // "E:" gives "E:Tool.PAR", which Windows looks for in the current directory of drive E. An
  // inserted backslash would turn that into the root of the drive.
  for (const std::u16string dir : {u"", u"E:", u"E:\\Cfg", u"\\\\server\\share\\"}) {
    InMemoryParamFiles files = ToolInTools({});
    TParamList list;
    TParamSources sources;
    ReadParamFiles(list, dir, files, sources);
    EXPECT_EQ(files.namesAskedFor,
              (std::vector<std::u16string>{dir + u"Tool.PAR", dir + u"AllProg.PAR"}));
  }
}

TEST(ReadParamFiles, KeepsOnlyTheLastPathEntryOfCommandLineAndBothFiles) {
  // The three entries come from three sources and differ in case, so repeats have to be dropped
  // across the whole list and with the key compared in any case. The survivor stays where it was
  // read, between "Logout" and "Force".
  InMemoryParamFiles files = ToolInTools(
      {{u"E:\\Tool.PAR", "Path=B\r\nLogout\r\n"}, {u"E:\\AllProg.PAR", "pATH=C\r\nForce\r\n"}});
  TParamList list = ListOf({"Path=A", "ShutDown"});
  TParamSources sources;
  ReadParamFiles(list, u"E:\\", files, sources);
  EXPECT_EQ(list.Text(), " # ShutDown # Logout # pATH=C # Force # ");
}

// Each file looked for is recorded with its fate, its entries as read, and its place in the list as
// it stands after repeated "Path=" entries are gone: the record is read from the list, never cut
// again.
TEST(ReadParamFiles, RecordsEachFileWithItsFateAndItsPlaceInTheList) {
  // The first line holds two entries, so the own file yields "Path=B", "Logout" and "x": three
  // read. "cut off" has no line end when the read fails, so it may be only part of a line and is
  // not added.
  InMemoryParamFiles files = ToolInTools({{u"E:\\Tool.PAR", "Path=B # Logout\r\nx\r\ncut off"},
                                          {u"E:\\AllProg.PAR", "pATH=C\r\nForce\r\n"}});
  // Makes reading this file fail with code 23, which must appear unchanged in its record.
  files.failing[u"E:\\Tool.PAR"] = 23;
  TParamList list = ListOf({"Path=A", "ShutDown"});
  TParamSources sources;
  RecordSource(sources, list, 0, {});  // the command line, as the start-up records it

  ReadParamFiles(list, u"E:\\", files, sources);

  // Five of the seven entries read are left, because "Path=A" and "Path=B" gave way to "pATH=C".
  // Stopping here on a mismatch keeps the lookups below within the list.
  ASSERT_EQ(EntriesOf(list),
            (std::vector<std::string>{"ShutDown", "Logout", "x", "pATH=C", "Force"}));
  ASSERT_EQ(sources.size(), 3u);
  // Reads a source's entries through its recorded position, so a position not moved down after a
  // dropped entry shows up as wrong text. With "Path=A" gone, for example, the own file's entries
  // start at 1 and not at 2.
  const auto entriesOf = [&list](const TParamSource& source) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < source.EntryCount; ++i) {
      entries.emplace_back(list.Entry(source.FirstEntry + i));
    }
    return entries;
  };
  EXPECT_EQ(entriesOf(sources[0]), (std::vector<std::string>{"ShutDown"}));
  EXPECT_EQ(sources[0].EntriesRead, 2u) << "Path=A was read, then dropped";
  EXPECT_EQ(sources[1].Name, "E:\\Tool.PAR");
  EXPECT_EQ(sources[1].Fate, TFileFate::NotReadToItsEnd);
  EXPECT_EQ(sources[1].SystemError, 23u);
  EXPECT_EQ(entriesOf(sources[1]), (std::vector<std::string>{"Logout", "x"}));
  // Counts "Path=B", though the list no longer holds it; two entries remain in place.
  EXPECT_EQ(sources[1].EntriesRead, 3u);
  EXPECT_EQ(sources[2].Name, "E:\\AllProg.PAR");
  EXPECT_EQ(sources[2].Fate, TFileFate::Read);
  EXPECT_EQ(entriesOf(sources[2]), (std::vector<std::string>{"pATH=C", "Force"}));
  // The heads are the entries as read, dropped ones too.
  std::vector<std::string> heads;
  // Joins the heads of the sources in order: two from the command line, three from the own file
  // and two from the common one.
  for (const TParamSource& source : sources) {
    for (const TEntryHead& head : source.Heads) heads.push_back(head.Head);
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"Path=A", "ShutDown", "Path=B", "Logout", "x",
                                             "pATH=C", "Force"}));
}

// Each file is recorded as the program's own or the common one, and as looked for in a folder that
// a "Path=" of the command line named or not: a missed file counts only in such a folder.
TEST(ResolveParamDir, RecordsWhichFileIsCommonAndWhetherItsFolderCameFromPath) {
  for (const bool named : {false, true}) {
    InMemoryParamFiles files = ToolInTools({});
    Quennick::TParamStore store{named ? ListOf({"Path=E:\\Cfg"}) : ListOf({}), {}};
    // The binding refers to the members of the store, so what ResolveParamDir changes there is
    // visible through both names.
    auto& [list, sources] = store;
    // Has to come before ResolveParamDir, which adds its records behind this one; the indexes
    // below count on the command line being first.
    RecordSource(sources, list, 0, {});
    ResolveParamDir(store, "", files, IsSingleByteLeadByte);
    // Neither file exists in the map, yet both are recorded.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_FALSE(sources[0].FolderFromPath) << "the command line";
    EXPECT_FALSE(sources[1].Common);
    EXPECT_TRUE(sources[2].Common);
    EXPECT_EQ(sources[1].FolderFromPath, named);
    EXPECT_EQ(sources[2].FolderFromPath, named);
  }
}

// A file whose lines no longer fit in memory: reading it ends there, the run goes on with the
// entries before it, and the common file is still read.
class TMemoryRunsOut final : public TParamFilesSystem {
 public:
  std::u16string ProgramFilePath() override { return u"C:\\Tools\\Tool.exe"; }
  std::u16string FromAnsi(std::string_view ansi) override { return Latin1(ansi); }
  // Fails by an exception and not by a returned reading, so the fate and the error code in the
  // record have to be supplied by ReadParamFiles itself.
  TReading ReadLines(const std::u16string& fileName,
                     const std::function<void(const Platform::TTextLine&)>& onLine) override {
    if (fileName.ends_with(u"AllProg.PAR")) {
      onLine({.Ansi = "Force", .Utf8 = std::nullopt});
      return {.Fate = TFileFate::Read};
    }
    // Handed over before the failure, so this entry must stay in the list and be counted as read.
    onLine({.Ansi = "ShutDown", .Utf8 = std::nullopt});
    throw std::bad_alloc();
  }
};

TEST(ReadParamFiles, AFileThatRunsOutOfMemoryEndsThereAndTheRunGoesOn) {
  TMemoryRunsOut files;
  TParamList list = ListOf({"Logout"});
  TParamSources sources;
  ReadParamFiles(list, u"E:\\", files, sources);
  EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"Logout", "ShutDown", "Force"}));
  // Two and not three, since this test records no source for the command line.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].Fate, TFileFate::NotReadToItsEnd);
  EXPECT_EQ(sources[0].SystemError, 14u) << "ERROR_OUTOFMEMORY";
  EXPECT_EQ(sources[0].EntriesRead, 1u);
  EXPECT_EQ(sources[1].Fate, TFileFate::Read);
}

TEST(ReadParamFiles, RecordsAMissingFileAsNotFound) {
  InMemoryParamFiles files = ToolInTools({});
  TParamList list;
  TParamSources sources;
  ReadParamFiles(list, u"E:\\", files, sources);
  ASSERT_EQ(sources.size(), 2u);
  for (const TParamSource& source : sources) {
    EXPECT_EQ(source.Fate, TFileFate::NotFound);
    // 2 is the Windows code ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(source.SystemError, 2u);
    EXPECT_EQ(source.EntryCount, 0u);
  }
}

// One start-up: the program path, the arguments and the files present, then the names asked for,
// the list afterwards and the directory returned. The last two can disagree with the directory
// read from, because the returned one is taken from the entries after the files have been read.
struct ResolveCase {
  const char* name;
  std::u16string programFilePath;
  std::vector<std::string_view> arguments;
  std::map<std::u16string, std::string> files;
  // Bytes in the ANSI code page, unlike the program's path. It takes effect for a program in the
  // build output directory; the other rows show it ignored.
  const char* fallback;
  std::vector<std::u16string> namesAskedFor;
  const char* listAfter;
  // Empty means the current directory, since names are formed by plain joining.
  std::u16string resolvedDir;
  // Tells whether a closing 5C byte is a real backslash or the second half of a double-byte
  // character. Rows that leave it out get a code page without lead bytes.
  LeadByteTest isLeadByte = IsSingleByteLeadByte;
};

// The directory to read from is the first non-empty "Path=" argument, else the fallback for the
// build output directory, else the program's own folder. The returned one comes from the "Path="
// entry left at the end: with "Path=A" and "Path=B", the files are sought in "A\" and the result
// is "B\". "MyPath=1" shows that dropping repeats looks for the key anywhere in an entry, while
// naming a directory needs it at the start, so that row falls back to the program's folder.
const ResolveCase resolveCases[] = {
    {"NoPathReadsBesideTheProgram",
     u"C:\\Tools\\Tool.exe",
     {"ShutDown"},
     {{u"C:\\Tools\\Tool.PAR", "Logout\r\n"}, {u"C:\\Tools\\AllProg.PAR", "Force\r\n"}},
     "",
     {u"C:\\Tools\\Tool.PAR", u"C:\\Tools\\AllProg.PAR"},
     " # ShutDown # Logout # Force # ",
     u"C:\\Tools\\"},
    {"NoFilesLeaveTheCommandLineAlone",
     u"C:\\Tools\\Tool.exe",
     {"Restart", "Force"},
     {},
     "",
     {u"C:\\Tools\\Tool.PAR", u"C:\\Tools\\AllProg.PAR"},
     " # Restart # Force # ",
     u"C:\\Tools\\"},
    // Upper case where the folder's name has lower and the other way round, "a" included.
    {"BuildOutputDirectoryInAnyCaseReadsFromTheFallback",
     u"d:\\VARDEK\\output\\Debug\\Tool.exe",
     {},
     {{u"d:\\VARDEK\\output\\Debug\\Tool.PAR", "Logout\r\n"}, {u"Tool.PAR", "Restart\r\n"}},
     "",
     {u"Tool.PAR", u"AllProg.PAR"},
     " # Restart # ",
     u""},
    {"BuildOutputDirectoryIsAPrefixTest",
     u"D:\\Vardek\\Output2\\Tool.exe",
     {},
     {},
     "",
     {u"Tool.PAR", u"AllProg.PAR"},
     " # ",
     u""},
    // GetModuleFileNameW failed: no folder is known, so the files are looked for in the current
    // directory, under the name that an empty program name gives.
    {"UnknownProgramPathReadsFromTheCurrentDirectory",
     u"",
     {},
     {{u"PAR", "Logout\r\n"}},
     "C:\\Work\\",
     {u"PAR", u"AllProg.PAR"},
     " # Logout # ",
     u""},
    {"FallbackGetsItsBackslash",
     u"D:\\Vardek\\Output\\Tool.exe",
     {},
     {},
     "C:\\Work",
     {u"C:\\Work\\Tool.PAR", u"C:\\Work\\AllProg.PAR"},
     " # ",
     u"C:\\Work\\"},
    {"ShorterThanTheBuildOutputDirectoryIsNotIt",
     u"D:\\Vardek\\Outpu\\Tool.exe",
     {},
     {},
     "C:\\Work\\",
     {u"D:\\Vardek\\Outpu\\Tool.PAR", u"D:\\Vardek\\Outpu\\AllProg.PAR"},
     " # ",
     u"D:\\Vardek\\Outpu\\"},
    {"PathArgumentNamesTheDirectory",
     u"C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{u"C:\\Tools\\Tool.PAR", "Logout\r\n"}, {u"E:\\Cfg\\Tool.PAR", "Restart\r\n"}},
     "",
     {u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg # Restart # ",
     u"E:\\Cfg\\"},
    {"PathWithItsBackslashGetsNoSecond",
     u"C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg\\"},
     {},
     "",
     {u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg\\ # ",
     u"E:\\Cfg\\"},
    {"PathNamingABareDriveReadsFromItsCurrentDirectory",
     u"C:\\Tools\\Tool.exe",
     {"Path=E:"},
     {},
     "",
     {u"E:Tool.PAR", u"E:AllProg.PAR"},
     " # Path=E: # ",
     u"E:"},
    {"PathKeyInAnyCaseAndTheValueKeepsItsCase",
     u"C:\\Tools\\Tool.exe",
     {"pATH=e:\\My Cfg"},
     {},
     "",
     {u"e:\\My Cfg\\Tool.PAR", u"e:\\My Cfg\\AllProg.PAR"},
     " # pATH=e:\\My Cfg # ",
     u"e:\\My Cfg\\"},
    {"PathArgumentOverridesTheBuildOutputRule",
     u"D:\\Vardek\\Output\\Tool.exe",
     {"Path=E:\\Cfg"},
     {},
     "",
     {u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"},
     " # Path=E:\\Cfg # ",
     u"E:\\Cfg\\"},
    {"EmptyPathIsNoPath",
     u"C:\\Tools\\Tool.exe",
     {"Path="},
     {},
     "",
     {u"C:\\Tools\\Tool.PAR", u"C:\\Tools\\AllProg.PAR"},
     " # Path= # ",
     u"C:\\Tools\\"},
    {"FirstPathArgumentIsReadFromAndTheLastIsReturned",
     u"C:\\Tools\\Tool.exe",
     {"Path=A", "Path=B"},
     {},
     "",
     {u"A\\Tool.PAR", u"A\\AllProg.PAR"},
     " # Path=B # ",
     u"B\\"},
    {"PathLineInAFileIsNotFollowedButIsReturned",
     u"C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{u"E:\\Cfg\\AllProg.PAR", "Path=F:\\Other\r\n"}, {u"F:\\Other\\Tool.PAR", "Logout\r\n"}},
     "",
     {u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"},
     " # Path=F:\\Other # ",
     u"F:\\Other\\"},
    {"EntryHoldingPathInItsMiddleRemovesAnEarlierPath",
     u"C:\\Tools\\Tool.exe",
     {},
     {{u"C:\\Tools\\Tool.PAR", "Path=A\r\n"}, {u"C:\\Tools\\AllProg.PAR", "MyPath=1\r\n"}},
     "",
     {u"C:\\Tools\\Tool.PAR", u"C:\\Tools\\AllProg.PAR"},
     " # MyPath=1 # ",
     u"C:\\Tools\\"},
    {"ItemEndingInNumberSignLeavesTheNextPathWhole",
     u"C:\\Tools\\Tool.exe",
     {"Path=E:\\Cfg"},
     {{u"E:\\Cfg\\AllProg.PAR", "X #\r\nPath=F:\\Other\r\n"}},
     "",
     {u"E:\\Cfg\\Tool.PAR", u"E:\\Cfg\\AllProg.PAR"},
     " # X # # Path=F:\\Other # ",
     u"F:\\Other\\"},
    {"PathInADoubleByteCodePageEndingInBackslashByteGetsItsBackslash",
     u"C:\\Tools\\Tool.exe",
     {"Path=C:\\" SETTEI "\\" HYOU},
     {{Latin1("C:\\" SETTEI "\\" HYOU "\\Tool.PAR"), "Restart\r\n"},
      {Latin1("C:\\" SETTEI "\\" HYOU "Tool.PAR"), "Logout\r\n"}},
     "",
     {Latin1("C:\\" SETTEI "\\" HYOU "\\Tool.PAR"),
      Latin1("C:\\" SETTEI "\\" HYOU "\\AllProg.PAR")},
     " # Path=C:\\" SETTEI "\\" HYOU " # Restart # ",
     Latin1("C:\\" SETTEI "\\" HYOU "\\"),
     IsShiftJisLeadByte},
    // The same bytes in a single-byte code page: a character, then "\", which needs no second.
    {"PathInASingleByteCodePageEndingInTheSameBytes",
     u"C:\\Tools\\Tool.exe",
     {"Path=C:\\" HYOU},
     {},
     "",
     {Latin1("C:\\" HYOU "Tool.PAR"), Latin1("C:\\" HYOU "AllProg.PAR")},
     " # Path=C:\\" HYOU " # ",
     Latin1("C:\\" HYOU)},
    {"FallbackInADoubleByteCodePageEndingInBackslashByteGetsItsBackslash",
     u"D:\\Vardek\\Output\\Tool.exe",
     {},
     {},
     "C:\\" HYOU,
     {Latin1("C:\\" HYOU "\\Tool.PAR"), Latin1("C:\\" HYOU "\\AllProg.PAR")},
     " # ",
     Latin1("C:\\" HYOU "\\"),
     IsShiftJisLeadByte},
    // The program's own folder and name are used as the system reports them: a folder or name
    // that the ANSI code page cannot spell, or only as its look-alike, is still found exactly.
    {"ProgramDirectoryOutsideTheCodePage",
     u"C:\\" SETTEI_W u"\\" HYOU_W u"\\Tool.exe",
     {},
     {{u"C:\\" SETTEI_W u"\\" HYOU_W u"\\Tool.PAR", "Restart\r\n"}},
     "",
     {u"C:\\" SETTEI_W u"\\" HYOU_W u"\\Tool.PAR", u"C:\\" SETTEI_W u"\\" HYOU_W u"\\AllProg.PAR"},
     " # Restart # ",
     u"C:\\" SETTEI_W u"\\" HYOU_W u"\\"},
    {"ProgramNameOutsideTheCodePage",
     u"C:\\Tools\\" HYOU_W u".exe",
     {},
     {{u"C:\\Tools\\" HYOU_W u".PAR", "Restart\r\n"}},
     "",
     {u"C:\\Tools\\" HYOU_W u".PAR", u"C:\\Tools\\AllProg.PAR"},
     " # Restart # ",
     u"C:\\Tools\\"},
    {"FullwidthFolderIsNotItsAsciiLookAlike",
     u"C:\\\uFF39\\Tool.exe",
     {},
     {{u"C:\\Y\\Tool.PAR", "Logout\r\n"}, {u"C:\\\uFF39\\AllProg.PAR", "Restart\r\n"}},
     "",
     {u"C:\\\uFF39\\Tool.PAR", u"C:\\\uFF39\\AllProg.PAR"},
     " # Restart # ",
     u"C:\\\uFF39\\"},
    {"LookAlikeBackslashEndsNoFolder",
     u"C:\\Tools\\a\uFF3C\u015CTool.exe",
     {},
     {},
     "",
     {u"C:\\Tools\\a\uFF3C\u015CTool.PAR", u"C:\\Tools\\AllProg.PAR"},
     " # ",
     u"C:\\Tools\\"},
    {"LookAlikeOfTheBuildOutputDirectoryIsNotIt",
     u"\uFF24:\\Vardek\\Output\\Tool.exe",
     {},
     {},
     "C:\\Work\\",
     {u"\uFF24:\\Vardek\\Output\\Tool.PAR", u"\uFF24:\\Vardek\\Output\\AllProg.PAR"},
     " # ",
     u"\uFF24:\\Vardek\\Output\\"},
};

// Has to stay in the namespace of ResolveCase, or googletest's lookup would not find it and would
// print raw bytes.
void PrintTo(const ResolveCase& row, std::ostream* out) { *out << row.name; }

class ResolveParamDirTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveParamDirTest, ReadsTheFilesOfTheDirectoryAndReturnsTheOneTheEntriesName) {
  const ResolveCase& row = GetParam();
  InMemoryParamFiles files;
  files.programFilePath = row.programFilePath;
  files.files = row.files;
  Quennick::TParamStore store;
  // A reference and not a copy: the arguments must reach the store, and the check below must see
  // what the files added.
  TParamList& list = store.List;
  // Appended one by one, as separate items, so an argument keeps its own bounds.
  for (std::string_view argument : row.arguments) list.AppendItem(argument);

  const std::u16string resolved = ResolveParamDir(store, row.fallback, files, row.isLeadByte);

  // Checked first of the three, since a wrong directory here also explains a wrong list or result
  // below.
  EXPECT_EQ(files.namesAskedFor, row.namesAskedFor);
  EXPECT_EQ(list.Text(), row.listAfter);
  EXPECT_EQ(resolved, row.resolvedDir);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResolveParamDirTest, testing::ValuesIn(resolveCases), RowName{});

}  // namespace
}  // namespace Quennick
