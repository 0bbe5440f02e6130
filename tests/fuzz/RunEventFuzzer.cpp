// Fuzzes the composition of the run's event from texts written anywhere (arguments, files, a
// message, names, the system's words, the entries the findings quote, the users a logoff names):
// no insertion string may hold a control character, a line separator or a direction override, a
// raw "%" or a '"' of its own (only the event's quotes around an entry or a message), each stays
// within its cap, and no cut falls inside a character (each string is well-formed UTF-8). The
// message's own field holds it as shown, with no "%%" and digit that Event Viewer would take for a
// parameter message; each item of a list field has its fields, and none holds the list's separator.
//
// Input: the texts, each made well-formed UTF-8 the way the program makes what it reads.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/event/RunEvent.h"
#include "platform/text/Utf8.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// Any bytes, as UTF-16 units read from them: well-formed UTF-8 afterwards, as everything the
// program hands to the event is.
std::string Text(FuzzedDataProvider& input) {
  const std::string bytes = input.ConsumeRandomLengthString(4096);
  std::u16string wide;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  if (bytes.size() % 2 != 0) wide.push_back(static_cast<unsigned char>(bytes.back()));
  return Platform::Utf8Of(wide);
}

bool WellFormed(std::string_view text) {
  Platform::TUtf8Check check;
  for (const char c : text) {
    if (!check.Step(static_cast<unsigned char>(c))) return false;
  }
  return !check.InCharacter();
}

// U+0080 to U+009F, in well-formed UTF-8.
bool HoldsC1Control(std::string_view text) {
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == '\xC2' && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return true;
  }
  return false;
}

// U+2028 to U+202E, in well-formed UTF-8: line breaks and direction overrides.
bool HoldsBreakOrOverride(std::string_view text) {
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    const auto last = static_cast<unsigned char>(text[at + 2]);
    if (text[at] == '\xE2' && text[at + 1] == '\x80' && last >= 0xA8 && last <= 0xAE) return true;
  }
  return false;
}

std::string SystemText(unsigned long /*code*/) { return "system % \"text\"\r\n"; }

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

bool Digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each item of a list field: at least as many fields as its form has, the fixed ones where a
// collector expects them (exactly as many where no field is free text that may hold a ':'), or
// the last item "+N" where the list was cut.
void CheckList(const std::string& field, std::size_t fields, bool lastIsFree,
               std::size_t codeField) {
  if (field.empty()) return;
  const std::vector<std::string> items = Split(field, Marrowdene::ListSeparator);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i + 1 == items.size() && items[i].starts_with('+')) {
      Fuzz::Check(Digits(items[i].substr(1)), "a cut list ends with the count left out");
      continue;
    }
    const std::vector<std::string> parts = Split(items[i], ':');
    Fuzz::Check(lastIsFree ? parts.size() >= fields : parts.size() == fields,
                "each item has the fields of its form");
    Fuzz::Check(Digits(parts[codeField]) || parts[codeField] == "to log off" ||
                    parts[codeField] == "left" || parts[codeField] == "spared" ||
                    parts[codeField] == "signed out" || parts[codeField] == "signed in",
                "an item's code stands in its place");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Quennick::TParamList list;
  Quennick::TParamSources sources;
  list.AppendItem("Restart");
  const std::size_t message = list.EntryCount();
  const std::string written = "Message=" + Text(input);
  list.AppendItem("Message=?", written);
  Quennick::RecordSource(sources, list, 0, {});
  const std::size_t first = list.EntryCount();
  const std::string item = Text(input);
  list.AppendItem(item);
  Quennick::RecordSource(
      sources, list, first,
      {.Name = Text(input), .Fate = Quennick::TFileFate::NotReadToItsEnd, .SystemError = 5});

  Marrowdene::TRunOutcome outcome;
  outcome.Choice = {.Action = &Marrowdene::ActionWords[2], .Force = false};
  outcome.Request = {.Call = Quennick::TRequestCall::SystemShutdown,
                     .Message = written.substr(8),
                     .Timeout = 600,
                     .Reason = Quennick::PlannedOtherReason};
  outcome.ExitCode = 87;
  outcome.Setting.Description = Text(input);
  outcome.Version = Text(input);
  outcome.ProgramPath = Text(input);
  outcome.Options.Message = written.substr(8);
  outcome.Invalid = Marrowdene::TInvalidEntry{message, "Message=?", "too long"};
  // The file's entry as a finding: unread, or a key of the program's written another way.
  outcome.Findings = Marrowdene::FindInEntries(list, sources);
  if (outcome.Findings.Misread) outcome.Invalid = outcome.Findings.Misread;
  if (input.ConsumeBool()) {
    outcome.Logoffs = Marrowdene::TSessionLogoffs{
        0,
        0,
        {{.Session = {.Id = 2,
                      .State = Platform::TSessionState::Disconnected,
                      .UserName = Text(input),
                      .Domain = Text(input)},
          .Result = 0},
         {.Session = {.Id = 3, .State = Platform::TSessionState::Active},
          .Step = Marrowdene::TLogoffStep::UserUnreadable}}};
  }
  const Marrowdene::TRunEvent event =
      Marrowdene::ComposeRunEvent(list, sources, outcome, {.SystemText = SystemText});

  // The event's own quotes: around the message in the call and the options, around each entry
  // listed, and around the invalid entry.
  std::size_t wordsFound = 0;
  for (const std::string_view word : {"Logout", "ShutDown", "Restart", "Force"}) {
    if (Quennick::HasSwitch(list, word)) ++wordsFound;
  }
  namespace Insertion = Marrowdene::Insertion;
  std::size_t ownQuotes[Marrowdene::EventStringCount] = {};
  ownQuotes[Insertion::Call] = 2;
  ownQuotes[Insertion::Words] = 2 * wordsFound;
  ownQuotes[Insertion::Entries] = 2 * list.EntryCount();
  ownQuotes[Insertion::Options] = 2;
  ownQuotes[Insertion::Invalid] = 2;
  ownQuotes[Insertion::Warnings] = 2 * outcome.Findings.Unread.size();
  Fuzz::Check(event.Strings.size() == Marrowdene::EventStringCount, "every insertion string");
  CheckList(event.Strings[Insertion::FileList], 3, true, 1);
  CheckList(event.Strings[Insertion::SessionList], 4, false, 3);
  for (std::size_t i = 0; i < event.Strings.size(); ++i) {
    const std::string& text = event.Strings[i];
    Fuzz::Check(text.size() <= Marrowdene::EventStringCap, "each string stays within its cap");
    Fuzz::Check(WellFormed(text), "no cut falls inside a character");
    if (i == Insertion::Message) {
      for (std::size_t at = text.find("%%"); at != std::string::npos;
           at = text.find("%%", at + 1)) {
        Fuzz::Check(at + 2 >= text.size() || text[at + 2] < '0' || text[at + 2] > '9',
                    "no parameter message in the message");
      }
    } else {
      Fuzz::Check(text.find('%') == std::string::npos, "no raw percent sign");
    }
    Fuzz::Check(std::none_of(text.begin(), text.end(),
                             [](char c) {
                               const auto byte = static_cast<unsigned char>(c);
                               return byte < 0x20 || byte == 0x7F;
                             }),
                "no control character");
    Fuzz::Check(!HoldsC1Control(text), "no control character beyond ASCII");
    Fuzz::Check(!HoldsBreakOrOverride(text), "no line separator or direction override");
    const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
    Fuzz::Check(i == Insertion::Message || quotes <= ownQuotes[i], "no quote but the event's own");
  }
  return 0;
}
