// A message written in any language reaches the countdown's call and the event exactly, from a
// parameter file that Notepad saved as UTF-8 with or without a byte-order mark, under a Western
// (1252) and a Japanese (932) ANSI code page: InitiateSystemShutdownExW and ReportEventW as the
// relay trace and Wine's eventlog channel show them.

#include <gtest/gtest.h>

#include <string>

#include "app/event/RunEvent.h"
#include "tests/e2e/ProgramFolder.h"
#include "tests/e2e/RelayTrace.h"
#include "tests/e2e/WineRun.h"
#include "tests/support/RowName.h"

namespace EndToEnd {
namespace {

namespace Insertion = Marrowdene::Insertion;

struct UnicodeCase {
  const char* name;
  std::string message;  // UTF-8
  bool mark;            // the file begins with the UTF-8 byte-order mark
  bool japaneseLocale;  // Wine's ANSI code page 932 instead of 1252
};

const std::string German = "Bitte \xC3\x84nderungen speichern";
// "変更を保存してください" (please save your changes)
const std::string Japanese =
    "\xE5\xA4\x89\xE6\x9B\xB4\xE3\x82\x92\xE4\xBF\x9D\xE5\xAD\x98\xE3\x81\x97\xE3\x81\xA6\xE3\x81"
    "\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84";

const UnicodeCase unicodeCases[] = {
    {"GermanWithMarkWestern", German, true, false},
    {"GermanWithoutMarkWestern", German, false, false},
    {"JapaneseWithMarkWestern", Japanese, true, false},
    {"JapaneseWithoutMarkWestern", Japanese, false, false},
    {"GermanWithMarkJapanese", German, true, true},
    {"GermanWithoutMarkJapanese", German, false, true},
    {"JapaneseWithMarkJapanese", Japanese, true, true},
    {"JapaneseWithoutMarkJapanese", Japanese, false, true},
};

void PrintTo(const UnicodeCase& row, std::ostream* out) { *out << row.name; }

class UnicodeMessage : public testing::TestWithParam<UnicodeCase> {};

TEST_P(UnicodeMessage, ReachesTheCallAndTheEventAsWritten) {
  const UnicodeCase& row = GetParam();
  if (row.japaneseLocale) {
    ASSERT_TRUE(JapaneseLocaleInstalled())
        << "the locale ja_JP.UTF-8 is not installed (Debian: locales-all)";
  }
  ProgramFolder folder;
  folder.PutProgram();
  folder.PutFile("{dir}\\AllProg.PAR", std::string(row.mark ? "\xEF\xBB\xBF" : "") +
                                           "Restart\r\nDelay=600\r\nMessage=" + row.message +
                                           "\r\n");
  const RunResult run = RunMarrowdene(
      {.commandLine = folder.CommandLine(""), .locale = row.japaneseLocale ? JapaneseLocale : ""});

  EXPECT_EQ(run.exitCode, 0u);
  const RelayCall* request = nullptr;
  for (const RelayCall& call : run.calls) {
    if (call.function == "advapi32.InitiateSystemShutdownExW") request = &call;
  }
  ASSERT_NE(request, nullptr) << run.debugOutput;
  EXPECT_EQ(FromWinePrinted(request->Text(1)), row.message) << request->arguments.at(1);

  ASSERT_EQ(run.events.size(), 1u);
  const std::string quoted = "message \"" + row.message + "\"";
  EXPECT_NE(run.events[0].strings.at(Insertion::Call).find(quoted), std::string::npos)
      << run.events[0].strings.at(Insertion::Call);
  EXPECT_EQ(run.events[0].strings.at(Insertion::Options), "delay 600 s; " + quoted);
}

INSTANTIATE_TEST_SUITE_P(Files, UnicodeMessage, testing::ValuesIn(unicodeCases), RowName{});

// UTF-16LE with its byte-order mark, as Notepad saves "Unicode".
std::string Utf16File(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// A message that would show otherwise than written is refused like any value that cannot be used:
// a right-to-left override that disguises the text, or a line feed without its carriage return,
// which the line rules leave inside the entry. Nothing is asked; the event names the character.
TEST(UnicodeMessageRefused, ForAHiddenControlFromAUtf16File) {
  const struct {
    const char* name;
    std::u16string message;
    const char* named;
  } rows[] = {
      {"RightToLeftOverride", u"Call \u202E1234", "U+202E"},
      {"BareLineFeed", u"Save\nnow", "U+000A"},
  };
  for (const auto& row : rows) {
    ProgramFolder folder;
    folder.PutProgram();
    folder.PutFile("{dir}\\AllProg.PAR",
                   Utf16File(u"Restart\r\nDelay=600\r\nMessage=" + row.message + u"\r\n"));
    // Where no one sees the screen, so that no box holds the run.
    const RunResult run =
        RunMarrowdene({.commandLine = folder.CommandLine(""), .hiddenWindowStation = true});

    EXPECT_EQ(run.exitCode, 87u) << row.name;
    for (const RelayCall& call : run.calls) {
      EXPECT_NE(call.function, "advapi32.InitiateSystemShutdownExW") << row.name;
    }
    ASSERT_EQ(run.events.size(), 1u) << row.name;
    const std::string& invalid = run.events[0].strings.at(Insertion::Invalid);
    EXPECT_NE(invalid.find(std::string("the message holds ") + row.named), std::string::npos)
        << row.name << ": " << invalid;
  }
}

}  // namespace
}  // namespace EndToEnd
