#include "app/RunEvent.h"

#include <algorithm>
#include <array>

namespace Marrowdene {
namespace {

using Quennick::TEntryHead;
using Quennick::TFileFate;
using Quennick::TParamSource;
using Quennick::TRequestCall;

constexpr std::string_view CommandLineSource = "the command line";

// The words the event says the source of: the action words in the order the program asks for
// them, then Force.
constexpr std::array<std::string_view, ActionWords.size() + 1> ReportedWords = {
    ActionWords[0].Word, ActionWords[1].Word, ActionWords[2].Word, ForceWord};

std::string_view SourceName(const TParamSource& source) {
  return source.Name.empty() ? CommandLineSource : std::string_view(source.Name);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return Quennick::UpperCaseAscii(x) == Quennick::UpperCaseAscii(y);
  });
}

bool SourceHolds(const Quennick::TParamList& list, const TParamSource& source,
                 std::string_view word) {
  for (std::size_t index = source.FirstEntry; index < source.FirstEntry + source.EntryCount;
       ++index) {
    if (EqualIgnoringCase(list.Entry(index), word)) return true;
  }
  return false;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The number in hexadecimal, upper case, with at least `Digits` digits. Written by hand: the C
// library's formatting would bring its whole printf into the program.
template <int Digits>
std::string Hex(unsigned long value) {
  std::string text;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const unsigned long digit = (value >> shift) & 0xFU;
    if (text.empty() && digit == 0 && shift >= Digits * 4) continue;
    text += "0123456789ABCDEF"[digit];
  }
  return text;
}

// The reason's number and its words: "reason 0x80040001 (planned, 4:1)".
std::string ReasonText(unsigned long reason) {
  if (reason == Quennick::PlannedOtherReason) return "reason Other (Planned)";
  std::string kind = "unplanned";
  if ((reason & ReasonFlagPlanned) != 0) kind = "planned";
  if ((reason & ReasonFlagUserDefined) != 0) kind = "user defined";
  return "reason 0x" + Hex<8>(reason) + " (" + kind + ", " +
         std::to_string((reason >> 16) & MaxReasonMajor) + ":" +
         std::to_string(reason & MaxReasonMinor) + ")";
}

std::string CallText(const Quennick::TRequest& request) {
  switch (request.Call) {
    case TRequestCall::None:
      return "none";
    case TRequestCall::ExitWindows: {
      constexpr std::array<std::string_view, 3> kinds = {"EWX_LOGOFF", "EWX_SHUTDOWN",
                                                         "EWX_REBOOT"};
      static_assert(Quennick::ExitWindowsLogoff == 0 && Quennick::ExitWindowsShutdown == 1 &&
                    Quennick::ExitWindowsReboot == 2);
      const unsigned kind = request.ExitWindowsFlags & ~Quennick::ExitWindowsForce;
      std::string text = "ExitWindowsEx with ";
      text += kind < kinds.size() ? kinds[kind] : "unknown";
      if ((request.ExitWindowsFlags & Quennick::ExitWindowsForce) != 0) text += " | EWX_FORCE";
      return text + " (" + std::to_string(request.ExitWindowsFlags) + "), " +
             ReasonText(request.Reason);
    }
    case TRequestCall::SystemShutdown:
      return "InitiateSystemShutdownEx for this machine, " +
             (request.Message ? "message \"" + *request.Message + "\"" : "no message") + ", " +
             (request.Timeout > 0 ? "delay " + std::to_string(request.Timeout) + " s"
                                  : std::string("no delay")) +
             ", " + (request.Reboot ? "restart" : "no restart") + ", " +
             (request.ForceAppsClosed ? "programs closed by force" : "programs asked to close") +
             ", " + ReasonText(request.Reason);
  }
  return "none";
}

// Where each word was first found, in the order the program asks for them.
std::string WordsText(const Quennick::TParamList& list, const Quennick::TParamSources& sources) {
  std::vector<std::string> found;
  for (const std::string_view word : ReportedWords) {
    for (const TParamSource& source : sources) {
      if (SourceHolds(list, source, word)) {
        std::string text = "\"";
        text.append(word).append("\" from ").append(SourceName(source));
        found.push_back(std::move(text));
        break;
      }
    }
  }
  return found.empty() ? "no word" : Join(found, "; ");
}

std::string CountText(std::size_t count, std::string_view one, std::string_view many) {
  std::string text = std::to_string(count);
  return text.append(" ").append(count == 1 ? one : many);
}

std::string FilesText(const Quennick::TParamSources& sources) {
  std::vector<std::string> files;
  for (const TParamSource& source : sources) {
    if (source.Name.empty()) continue;  // the command line
    std::string text = source.Name + ": ";
    switch (source.Fate) {
      case TFileFate::NotFound:
        text += "not found";
        break;
      case TFileFate::NotReadToItsEnd:
        text += "found, but not read to its end, ";
        text += CountText(source.EntriesRead, "entry", "entries");
        break;
      case TFileFate::Read:
        text += "read, ";
        text += CountText(source.EntriesRead, "entry", "entries");
        break;
    }
    files.push_back(std::move(text));
  }
  return files.empty() ? "none looked for" : Join(files, "; ");
}

std::string EntriesText(const Quennick::TParamSources& sources, Quennick::LeadByteTest isLeadByte) {
  std::vector<std::string> parts;
  std::size_t left = 0;
  for (const TParamSource& source : sources) {
    std::vector<std::string> entries;
    for (const TEntryHead& entry : source.Heads) entries.push_back(VisibleEntry(entry, isLeadByte));
    left += source.EntriesRead - source.Heads.size();
    if (!entries.empty()) {
      parts.push_back(std::string(SourceName(source)) + ": " + Join(entries, ", "));
    }
  }
  std::string text = parts.empty() ? "none" : Join(parts, "; ");
  if (left > 0) text += "; and " + CountText(left, "more entry", "more entries") + " not listed";
  return text;
}

std::string BoxText(const std::optional<Frame::TMessageBoxFate>& box) {
  if (!box) return "not needed";
  switch (*box) {
    case Frame::TMessageBoxFate::Answered:
      return "shown and answered";
    case Frame::TMessageBoxFate::NoOneToSee:
      return "not shown, as nobody can see the screen";
    case Frame::TMessageBoxFate::NotShown:
      return "the system failed to show it";
  }
  return "not needed";
}

std::string ControlName(unsigned char c) {
  if (c == '\t') return "<tab>";
  return "<0x" + Hex<2>(c) + ">";
}

std::string OptionsText(const TRunOptions& options) {
  std::vector<std::string> parts;
  if (options.Delay > 0) parts.push_back("delay " + std::to_string(options.Delay) + " s");
  if (!options.Message.empty()) parts.push_back("message \"" + options.Message + "\"");
  if (options.Reason != Quennick::PlannedOtherReason) parts.push_back(ReasonText(options.Reason));
  if (options.SkipIfSignedIn) parts.emplace_back("IfSignedIn=Skip");
  if (options.Abort) parts.emplace_back("Abort");
  if (options.WhatIf) parts.emplace_back("WhatIf");
  return parts.empty() ? "none" : Join(parts, "; ");
}

std::string SessionsText(const std::optional<TSkipDecision>& sessions) {
  if (!sessions) return "not checked";
  if (sessions->ExitCode == 0) return "nobody signed in";
  if (sessions->ExitCode != UsersSignedIn) return "could not be read";
  std::vector<std::string> signedIn;
  for (const Frame::TSession& session : sessions->SignedIn) {
    signedIn.push_back(Frame::DescribeSession(session));
  }
  return "signed in: " + Join(signedIn, "; ");
}

// The entry, where it came from, and why it cannot be used.
std::string InvalidText(const std::optional<TInvalidEntry>& invalid,
                        const Quennick::TParamSources& sources) {
  if (!invalid) return "none";
  std::string_view from = "an unknown source";
  for (const TParamSource& source : sources) {
    if (invalid->Index >= source.FirstEntry &&
        invalid->Index < source.FirstEntry + source.EntryCount) {
      from = SourceName(source);
      break;
    }
  }
  std::string text = "\"" + invalid->Entry + "\" from ";
  return text.append(from).append(": ").append(invalid->Why);
}

unsigned long EventIdOf(const TRunOutcome& outcome) {
  if (outcome.Invalid) return InvalidValueEvent;
  if (outcome.DryRun) return DryRunEvent;
  if (outcome.Sessions && outcome.Sessions->ExitCode != 0) return SkippedEvent;
  if (AbortsShutdown(outcome)) {
    return outcome.ExitCode == 0 ? ShutdownAbortedEvent : RequestRefusedEvent;
  }
  if (outcome.Choice.Action != nullptr) {
    if (outcome.ExitCode == 0) {
      return outcome.Request.Timeout > 0 ? CountdownStartedEvent : RequestAcceptedEvent;
    }
    if (outcome.Request.Call == TRequestCall::None &&
        outcome.ExitCode == Quennick::LogoffNotSupported) {
      return LogoffRefusedEvent;
    }
    return RequestRefusedEvent;
  }
  return outcome.Box == Frame::TMessageBoxFate::NotShown ? BoxNotShownEvent : NoWordEvent;
}

bool IsInformation(const TRunOutcome& outcome, unsigned long id) {
  switch (id) {
    case RequestAcceptedEvent:
    case CountdownStartedEvent:
    case ShutdownAbortedEvent:
    case DryRunEvent:
      return true;
    case SkippedEvent:
      return outcome.ExitCode == UsersSignedIn;  // spared as asked; a list unread is an error
    default:
      return false;
  }
}

}  // namespace

std::string VisibleEntry(const TEntryHead& entry, Quennick::LeadByteTest isLeadByte) {
  const std::string_view head = entry.Head;
  std::size_t end = 0;
  while (end < head.size() && end < Quennick::HeadBytes) {
    const std::size_t width = isLeadByte(static_cast<unsigned char>(head[end])) ? 2 : 1;
    if (end + width > Quennick::HeadBytes) break;
    end += width;
  }
  end = std::min(end, head.size());
  const std::string_view shown = head.substr(0, end);
  std::size_t blanksFrom = shown.size();
  if (end == entry.Size) {
    while (blanksFrom > 0 && shown[blanksFrom - 1] == ' ') --blanksFrom;
  }

  std::string visible = "\"";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (i >= blanksFrom) {
      visible += "<blank>";
    } else if (c < 0x20 || c == 0x7F) {
      visible += ControlName(c);
    } else {
      visible += static_cast<char>(c);
      // The second byte of a two-byte character is never taken for a control character.
      if (isLeadByte(c) && i + 1 < shown.size()) visible += shown[++i];
    }
  }
  visible += "\"";
  if (end < entry.Size)
    visible += "... (" + CountText(entry.Size - end, "more byte", "more bytes") + ")";
  return visible;
}

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, Quennick::LeadByteTest isLeadByte) {
  TRunEvent event;
  event.Id = EventIdOf(outcome);
  event.Level = IsInformation(outcome, event.Id) ? TEventLevel::Information : TEventLevel::Error;

  event.Strings = {
      outcome.Choice.Action != nullptr ? std::string(outcome.Choice.Action->Word)
      : AbortsShutdown(outcome)        ? std::string(AbortWord)
                                       : "none",
      outcome.Choice.Force ? "Force" : "no Force",
      AbortsShutdown(outcome) ? "AbortSystemShutdown for this machine" : CallText(outcome.Request),
      outcome.Setting.empty() ? "unknown" : outcome.Setting,
      WordsText(list, sources),
      FilesText(sources),
      std::to_string(outcome.ExitCode),
      outcome.SystemText,
      EntriesText(sources, isLeadByte),
      BoxText(outcome.Box),
      OptionsText(outcome.Options),
      SessionsText(outcome.Sessions),
      InvalidText(outcome.Invalid, sources),
  };
  return event;
}

std::vector<std::string> DryRunLines(const TRunEvent& event) {
  const std::vector<std::string>& strings = event.Strings;
  std::vector<std::string> lines = {
      "Marrowdene WhatIf: nothing was changed or asked.",
      "Action: " + strings[0] + " (" + strings[1] + ")",
      "Would ask: " + strings[2],
      "Options: " + strings[10],
      "Sessions: " + strings[11],
  };
  if (event.Id == InvalidValueEvent) lines.push_back("Invalid entry: " + strings[12]);
  lines.push_back("Exit code: " + strings[6]);
  return lines;
}

void WriteRunEvent(TEventWriter& writer, const TRunEvent& event) {
  // Nothing to do about a failure: the Application log is the only place it could be told.
  static_cast<void>(writer.Write(event));
}

}  // namespace Marrowdene
