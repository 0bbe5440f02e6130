// Fuzzes the composition of the run's event from texts written anywhere (arguments, files, a
// message, names, the system's words, the entries the findings quote, the users a logoff names):
// no insertion string may hold a control character, a line separator or a direction override, a
// raw "%" or a '"' of its own (only the event's quotes around an entry or a message), each stays
// within its cap, and no cut falls inside a character (each string is well-formed UTF-8).
//
// Input: the texts, each made well-formed UTF-8 the way the program makes what it reads.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/event/RunEvent.h"
#include "platform/CharWidth.h"
#include "platform/Utf8.h"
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
    outcome.Logoffs =
        Marrowdene::TSessionLogoffs{0,
                                    0,
                                    {{.Session = {.Id = 2,
                                                  .State = Platform::TSessionState::Disconnected,
                                                  .UserName = Text(input),
                                                  .Domain = Text(input)},
                                      .Result = 0}}};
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
  for (std::size_t i = 0; i < event.Strings.size(); ++i) {
    const std::string& text = event.Strings[i];
    Fuzz::Check(text.size() <= Marrowdene::EventStringCap, "each string stays within its cap");
    Fuzz::Check(WellFormed(text), "no cut falls inside a character");
    Fuzz::Check(text.find('%') == std::string::npos, "no raw percent sign");
    Fuzz::Check(std::none_of(text.begin(), text.end(),
                             [](char c) {
                               const auto byte = static_cast<unsigned char>(c);
                               return byte < 0x20 || byte == 0x7F;
                             }),
                "no control character");
    Fuzz::Check(!HoldsC1Control(text), "no control character beyond ASCII");
    Fuzz::Check(!HoldsBreakOrOverride(text), "no line separator or direction override");
    const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
    Fuzz::Check(quotes <= ownQuotes[i], "no quote but the event's own");
  }
  return 0;
}
