// One parameter file read through the system's file calls, with a scripted system: the name is
// opened once and never looked up first, the handle alone says whether it is a disk file or a
// directory, only a disk file is read, and each end is the fate and code the run's record shows.
// A disk file's owner and DACL are judged on that handle before anything is read: an elevated run
// refuses a file that others could have written, any other run reads it and is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LineForms.h"
#include "platform/text/TextFile.h"
#include "shared/ParamFiles.h"
#include "tests/support/RowName.h"
#include "tests/support/SddlFacts.h"

namespace Quennick {
namespace {

using Platform::THandleKind;
using Platform::TTrustFault;

// The caller, and what its tools folder gives a file an admin made there.
constexpr const char* CallerSid = "S-1-5-21-1-2-3-1001";
constexpr const char* AdminsFile = "O:BAD:(A;ID;FA;;;SY)(A;ID;FA;;;BA)(A;ID;0x1200a9;;;BU)";
const Platform::TReader Elevated = {.Elevated = true, .UserSid = CallerSid};
const Platform::TReader NotElevated = {.Elevated = false, .UserSid = CallerSid};

void ToLatin1(std::u16string_view wide, std::string& ansi) {
  for (const char16_t c : wide) ansi.push_back(c < 0x100 ? static_cast<char>(c) : '?');
}

// Answers as scripted and writes down each call, in order.
class TScriptedFileSystem final : public Platform::TTextFileSystem {
 public:
  unsigned long openError = 0;
  Platform::THandleKindAnswer kind{.Kind = THandleKind::DiskFile};
  std::string bytes;            // handed out 3 at a time, so that lines cross the reads
  unsigned long readError = 0;  // once the bytes are handed out; 0: then the end
  Platform::TFileSecurityAnswer security{.Security = TestSupport::SddlFacts(AdminsFile)};
  std::vector<std::string> calls;  // "Open NAME", "Kind", "Security", "Read"
  bool openedReparsePointItself = false;

  unsigned long Open(const std::u16string& fileName, bool reparsePointItself) override {
    std::string name;
    ToLatin1(fileName, name);
    calls.push_back("Open " + name);
    openedReparsePointItself = reparsePointItself;
    return openError;
  }
  Platform::THandleKindAnswer Kind() override {
    calls.emplace_back("Kind");
    return kind;
  }
  Platform::TFileSecurityAnswer Security() override {
    calls.emplace_back("Security");
    return security;
  }
  Platform::TReadAnswer Read(std::span<char> buffer) override {
    calls.emplace_back("Read");
    const std::size_t size = std::min({bytes.size() - handedOut_, buffer.size(), std::size_t{3}});
    if (size == 0 && readError != 0) return {.Error = readError};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(handedOut_), size, buffer.begin());
    handedOut_ += size;
    return {.Read = size};
  }
  Platform::TWideToAnsiConverter ToAnsi() override { return ToLatin1; }

 private:
  std::size_t handedOut_ = 0;
};

struct ReadingCase {
  const char* name;
  unsigned long openError;
  Platform::THandleKindAnswer kind;
  unsigned long readError;
  TFileFate fate;
  unsigned long systemError;
  std::vector<std::string> lines;
  std::vector<std::string> calls;  // after the one open

  friend void PrintTo(const ReadingCase& row, std::ostream* out) { *out << row.name; }
};

// The file's bytes, in every row: two lines, then one that no line end closes.
constexpr std::string_view fileBytes = "Restart\r\nForce\r\nLast";

// The calls on a disk file's handle: its kind, then its 20 bytes in 7 reads, and the read that
// ends.
std::vector<std::string> KindAndEveryRead() {
  std::vector<std::string> calls{"Kind", "Security"};
  calls.insert(calls.end(), 8, "Read");
  return calls;
}

const ReadingCase readingCases[] = {
    {"NoSuchFile", 2, {}, 0, TFileFate::NotFound, 2, {}, {}},
    {"NoSuchFolder", 3, {}, 0, TFileFate::NotFound, 3, {}, {}},
    {"OpenRefusedLeavesOpenWhetherItExists", 5, {}, 0, TFileFate::NotLookedAt, 5, {}, {}},
    {"NoSuchServerLeavesOpenWhetherItExists", 53, {}, 0, TFileFate::NotLookedAt, 53, {}, {}},
    {"NoSuchShareLeavesOpenWhetherItExists", 67, {}, 0, TFileFate::NotLookedAt, 67, {}, {}},
    {"HeldUnsharedByAnotherProgramIsThere", 32, {}, 0, TFileFate::NotReadToItsEnd, 32, {}, {}},
    {"DirectoryToldByItsHandleIsNeverRead",
     0,
     {.Kind = THandleKind::Directory},
     0,
     TFileFate::IsADirectory,
     0,
     {},
     {"Kind"}},
    // A named pipe whose server sends nothing would hold the run for as long as it likes.
    {"PipeIsNeverRead",
     0,
     {.Kind = THandleKind::Other},
     0,
     TFileFate::NotReadToItsEnd,
     Platform::NotADiskFileError,
     {},
     {"Kind"}},
    {"HandleOfUnknownKindIsNeverReadAndGivesItsCode",
     0,
     {.Kind = THandleKind::Other, .Error = 6},
     0,
     TFileFate::NotReadToItsEnd,
     6,
     {},
     {"Kind"}},
    {"DiskFileIsReadToItsEnd",
     0,
     {.Kind = THandleKind::DiskFile},
     0,
     TFileFate::Read,
     0,
     {"Restart", "Force", "Last"},
     KindAndEveryRead()},
    {"ReadFailingKeepsTheLinesBefore",
     0,
     {.Kind = THandleKind::DiskFile},
     59,
     TFileFate::NotReadToItsEnd,
     59,
     {"Restart", "Force"},
     KindAndEveryRead()},
};

class ReadParamFileLinesCases : public testing::TestWithParam<ReadingCase> {};

TEST_P(ReadParamFileLinesCases, OpensOnceAndReadsOnlyADiskFile) {
  const ReadingCase& row = GetParam();
  TScriptedFileSystem system;
  system.openError = row.openError;
  system.kind = row.kind;
  system.bytes = fileBytes;
  system.readError = row.readError;
  std::vector<std::string> lines;

  const TParamFilesSystem::TReading reading =
      ReadParamFileLines(system, u"\\\\.\\pipe\\AllProg.PAR", Elevated,
                         [&](const Platform::TTextLine& line) { lines.emplace_back(line.Ansi); });

  EXPECT_EQ(reading.Fate, row.fate);
  EXPECT_EQ(reading.SystemError, row.systemError);
  EXPECT_EQ(lines, row.lines);
  std::vector<std::string> expectedCalls{"Open \\\\.\\pipe\\AllProg.PAR"};
  expectedCalls.insert(expectedCalls.end(), row.calls.begin(), row.calls.end());
  EXPECT_EQ(system.calls, expectedCalls) << "one open first, then only the handle";
}

// A UTF-8 file is decoded within the one open: each line in the ANSI code page and as written.
TEST(ReadParamFileLines, DecodesAUtf8FileItOpens) {
  TScriptedFileSystem system;
  system.bytes = "\xEF\xBB\xBFRestart\r\nMessage=Gr\xC3\xBC\xC3\x9F \xE3\x81\x93\r\n";
  std::vector<std::string> ansi;
  std::vector<std::string> asWritten;

  const TParamFilesSystem::TReading reading = ReadParamFileLines(
      system, u"C:\\T\\Tool.PAR", Elevated, [&](const Platform::TTextLine& line) {
        ansi.emplace_back(line.Ansi);
        asWritten.emplace_back(line.Utf8.value_or("(as the ANSI line)"));
      });

  EXPECT_EQ(reading.Fate, TFileFate::Read);
  EXPECT_EQ(ansi, (std::vector<std::string>{"Restart", "Message=Gr\xFC\xDF ?"}));
  EXPECT_EQ(asWritten, (std::vector<std::string>{"(as the ANSI line)",
                                                 "Message=Gr\xC3\xBC\xC3\x9F \xE3\x81\x93"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadParamFileLinesCases, testing::ValuesIn(readingCases),
                         RowName{});

struct TrustCase {
  const char* name;
  Platform::TReader reader;
  std::string sddl;  // the file's owner and DACL; empty: they cannot be read (error 5)
  unsigned long links;
  bool reparsePoint;
  TFileFate fate;
  TTrustFault fault;

  friend void PrintTo(const TrustCase& row, std::ostream* out) { *out << row.name; }
};

const TrustCase trustCases[] = {
    {"AdminsFileIsRead", Elevated, AdminsFile, 1, false, TFileFate::Read, TTrustFault::None},
    {"CallersOwnFileIsRead", Elevated,
     std::string("O:") + CallerSid + "D:(A;;FA;;;" + CallerSid + ")", 1, false, TFileFate::Read,
     TTrustFault::None},
    {"FileOwnedByUsersIsRefused", Elevated, "O:BUD:(A;;FA;;;BA)", 1, false, TFileFate::Refused,
     TTrustFault::Owner},
    {"FileEveryoneMayWriteIsRefused", Elevated, "O:BAD:(A;;FA;;;BA)(A;;0x2;;;WD)", 1, false,
     TFileFate::Refused, TTrustFault::OthersMayWrite},
    {"NullDaclIsRefused", Elevated, "O:BAD:NO_ACCESS_CONTROL", 1, false, TFileFate::Refused,
     TTrustFault::NullDacl},
    {"SecondHardLinkIsRefused", Elevated, AdminsFile, 2, false, TFileFate::Refused,
     TTrustFault::HardLinks},
    {"ReparsePointIsRefused", Elevated, AdminsFile, 1, true, TFileFate::Refused,
     TTrustFault::ReparsePoint},
    {"UnreadableSecurityIsRefused", Elevated, "", 1, false, TFileFate::Refused,
     TTrustFault::Unreadable},
    // A user's own shortcut: read as ever, and the reading says what is wrong.
    {"NotElevatedReadsFileEveryoneMayWrite", NotElevated, "O:BAD:(A;;0x2;;;WD)", 1, false,
     TFileFate::Read, TTrustFault::OthersMayWrite},
    {"NotElevatedReadsFileOwnedByUsers", NotElevated, "O:BUD:", 1, false, TFileFate::Read,
     TTrustFault::Owner},
};

class ReadParamFileTrust : public testing::TestWithParam<TrustCase> {};

TEST_P(ReadParamFileTrust, JudgesTheOpenHandleBeforeReadingAnything) {
  const TrustCase& row = GetParam();
  TScriptedFileSystem system;
  system.kind = {
      .Kind = THandleKind::DiskFile, .Links = row.links, .ReparsePoint = row.reparsePoint};
  system.bytes = fileBytes;
  system.security =
      row.sddl.empty()
          ? Platform::TFileSecurityAnswer{.Error = 5}
          : Platform::TFileSecurityAnswer{.Security = TestSupport::SddlFacts(row.sddl)};
  std::vector<std::string> lines;

  const TParamFilesSystem::TReading reading =
      ReadParamFileLines(system, u"C:\\T\\AllProg.PAR", row.reader,
                         [&](const Platform::TTextLine& line) { lines.emplace_back(line.Ansi); });

  EXPECT_EQ(reading.Fate, row.fate);
  EXPECT_EQ(reading.Trust.Fault, row.fault);
  EXPECT_EQ(system.openedReparsePointItself, row.reader.Elevated)
      << "an elevated run sees a link as itself";
  if (row.fate == TFileFate::Refused) {
    EXPECT_EQ(reading.SystemError, Platform::InvalidOwner);
    EXPECT_TRUE(lines.empty()) << "nothing of a refused file is read";
    EXPECT_EQ(system.calls,
              (std::vector<std::string>{"Open C:\\T\\AllProg.PAR", "Kind", "Security"}));
  } else {
    EXPECT_EQ(reading.SystemError, 0U);
    EXPECT_EQ(lines, (std::vector<std::string>{"Restart", "Force", "Last"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadParamFileTrust, testing::ValuesIn(trustCases), RowName{});

}  // namespace
}  // namespace Quennick
