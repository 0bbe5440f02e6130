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

// Spelled-out characters, one for each that would read as part of the event's own text.
constexpr std::array<std::string_view, 4> NamedEscapes = {"<blank>", "<tab>", "<percent>",
                                                          "<quote>"};

std::string SourceName(const TParamSource& source, CharWidth width) {
  return source.Name.empty() ? std::string(CommandLineSource) : Escaped(source.Name, width);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The number in hexadecimal, upper case, with at least Digits digits. Written by hand: the C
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

std::string CallText(const Quennick::TRequest& request, CharWidth width) {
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
             (request.Message ? "message \"" + Escaped(*request.Message, width) + "\""
                              : std::string("no message")) +
             ", " +
             (request.Timeout > 0 ? "delay " + std::to_string(request.Timeout) + " s"
                                  : std::string("no delay")) +
             ", " + (request.Reboot ? "restart" : "no restart") + ", " +
             (request.ForceAppsClosed ? "programs closed by force" : "programs asked to close") +
             ", " + ReasonText(request.Reason);
  }
  return "none";
}

// Where each word was first found, in the order the program asks for them.
std::string WordsText(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                      CharWidth width) {
  std::vector<std::string> found;
  for (const std::string_view word : ReportedWords) {
    for (const TParamSource& source : sources) {
      if (SourceHolds(list, source, word)) {
        std::string text = "\"";
        text.append(word).append("\" from ").append(SourceName(source, width));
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

// " (error 5: Access is denied.)", or nothing where the system gave no code.
std::string ErrorText(unsigned long code, const TEventSpelling& spelling) {
  if (code == 0) return {};
  std::string text = " (error " + std::to_string(code);
  const std::string said = spelling.SystemText(code);
  if (!said.empty()) text += ": " + Escaped(said, spelling.Width);
  return text + ")";
}

std::string FilesText(const Quennick::TParamSources& sources, const TEventSpelling& spelling) {
  std::vector<std::string> files;
  for (const TParamSource& source : sources) {
    if (source.Name.empty()) continue;  // the command line
    std::string text = Escaped(source.Name, spelling.Width) + ": ";
    const std::string error = ErrorText(source.SystemError, spelling);
    switch (source.Fate) {
      case TFileFate::NotFound:
        text += "not found" + error;
        break;
      case TFileFate::IsADirectory:
        text += "a directory, not a file" + error;
        break;
      case TFileFate::NotLookedAt:
        text += "could not be looked at" + error;
        break;
      case TFileFate::NotReadToItsEnd:
        text += "found, but not read to its end" + error + ", ";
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

std::string EntriesText(const Quennick::TParamSources& sources, CharWidth width) {
  std::vector<std::string> parts;
  std::size_t left = 0;
  for (const TParamSource& source : sources) {
    std::vector<std::string> entries;
    for (const TEntryHead& entry : source.Heads) entries.push_back(VisibleEntry(entry, width));
    left += source.EntriesRead - source.Heads.size();
    if (!entries.empty()) {
      parts.push_back(SourceName(source, width) + ": " + Join(entries, ", "));
    }
  }
  std::string text = parts.empty() ? "none" : Join(parts, "; ");
  if (left > 0) text += "; and " + CountText(left, "more entry", "more entries") + " not listed";
  return text;
}

std::string BoxText(TBoxStep box) {
  switch (box) {
    case TBoxStep::NotNeeded:
      return "not needed";
    case TBoxStep::ShownAndWaits:
      return "shown, and it waits for an answer";
    case TBoxStep::NoOneToSee:
      return "not shown, as nobody can see the screen";
    case TBoxStep::NotShown:
      return "the system failed to show it";
  }
  return "not needed";
}

void AppendControl(std::string& out, unsigned char c) {
  if (c == '\t') {
    out += "<tab>";
    return;
  }
  out += "<0x" + Hex<2>(c) + ">";
}

// U+0080 to U+009F, the control characters beyond ASCII, as UTF-8 spells them: a viewer may take
// U+0085 for a line end.
bool IsC1Control(std::string_view character) {
  return character.size() == 2 && character[0] == '\xC2' &&
         static_cast<unsigned char>(character[1]) <= 0x9F;
}

// The text with what could be misread spelled out; trailing blanks only where the text is whole.
std::string EscapedPart(std::string_view text, CharWidth width, bool whole) {
  std::size_t blanksFrom = text.size();
  if (whole) {
    while (blanksFrom > 0 && text[blanksFrom - 1] == ' ') --blanksFrom;
  }
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t size = std::max<std::size_t>(1, width(text.substr(at)));
    const auto c = static_cast<unsigned char>(text[at]);
    if (IsC1Control(text.substr(at, size))) {
      AppendControl(out, static_cast<unsigned char>(text[at + 1]));
    } else if (size > 1) {
      out.append(text.substr(at, size));  // a character of several bytes: none of them a control
    } else if (at >= blanksFrom) {
      out += "<blank>";
    } else if (c < 0x20 || c == 0x7F) {
      AppendControl(out, c);
    } else if (c == '%') {
      out += "<percent>";  // "%1" or "%%5" would read as an insertion or a parameter message
    } else if (c == '"') {
      out += "<quote>";  // entries stand in quotes: 'a", "b' would read as two
    } else {
      out += static_cast<char>(c);
    }
    at += size;
  }
  return out;
}

// The length of the spelled-out character at the start of text, or 0 if there is none.
std::size_t EscapeLength(std::string_view text) {
  if (!text.starts_with('<')) return 0;
  for (const std::string_view name : NamedEscapes) {
    if (text.starts_with(name)) return name.size();
  }
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  if (text.size() >= 6 && text.substr(0, 3) == "<0x" && hex(text[3]) && hex(text[4]) &&
      text[5] == '>') {
    return 6;
  }
  return 0;
}

std::string OptionsText(const TRunOptions& options, CharWidth width) {
  std::vector<std::string> parts;
  if (options.Delay > 0) parts.push_back("delay " + std::to_string(options.Delay) + " s");
  if (!options.Message.empty())
    parts.push_back("message \"" + Escaped(options.Message, width) + "\"");
  if (options.Reason != Quennick::PlannedOtherReason) parts.push_back(ReasonText(options.Reason));
  if (options.SkipIfSignedIn) parts.emplace_back("IfSignedIn=Skip");
  if (options.Sessions == TSessionsToLogOff::Disconnected)
    parts.emplace_back("Sessions=Disconnected");
  if (options.Sessions == TSessionsToLogOff::All) parts.emplace_back("Sessions=All");
  if (options.SkipIfNotPending) parts.emplace_back("IfNotPending=Skip");
  if (options.MinUptime)
    parts.push_back("minimum uptime " + std::to_string(*options.MinUptime) + " s");
  if (options.Abort) parts.emplace_back("Abort");
  if (options.WhatIf) parts.emplace_back("WhatIf");
  return parts.empty() ? "none" : Join(parts, "; ");
}

std::string SessionsText(const std::optional<TSkipDecision>& sessions, CharWidth width) {
  if (!sessions) return "not checked";
  if (sessions->ExitCode == 0) return "nobody signed in";
  if (sessions->ExitCode != UsersSignedIn) return "could not be read";
  std::vector<std::string> signedIn;
  for (const Frame::TSession& session : sessions->SignedIn) {
    signedIn.push_back(Escaped(Frame::DescribeSession(session), width));
  }
  return "signed in: " + Join(signedIn, "; ");
}

constexpr std::string_view NotChecked = "not checked";

std::string SignText(const TSignRead& sign) {
  std::string text(sign.Name);
  switch (sign.Answer) {
    case TSignAnswer::NotPending:
      return text + ": not pending";
    case TSignAnswer::Pending:
      return text + ": pending since " + FileTimeText(sign.Since);
    case TSignAnswer::Unreadable:
      break;
  }
  return text + ": could not be read (error " + std::to_string(sign.Error) + ")";
}

// The uptime against its minimum, then each pending-restart sign with its answer.
std::string RestartCheckText(const TRunOutcome& outcome) {
  std::vector<std::string> parts;
  if (outcome.Uptime) {
    parts.push_back("uptime " + std::to_string(outcome.Uptime->UptimeMilliseconds / 1000) +
                    " s, minimum " + std::to_string(outcome.Uptime->MinimumSeconds) + " s");
  }
  if (outcome.Signs) {
    std::vector<std::string> signs;
    for (const TSignRead& sign : outcome.Signs->Signs) signs.push_back(SignText(sign));
    parts.push_back("signs: " + Join(signs, "; "));
  } else if (outcome.Options.SkipIfNotPending && outcome.Uptime) {
    parts.emplace_back("signs not read, as the uptime decided");
  }
  return parts.empty() ? std::string(NotChecked) : Join(parts, "; ");
}

// The call each chosen session's logoff is, or "none" where there is none to ask for.
std::string LogoffCallText(const TSessionLogoffs& logoffs) {
  return logoffs.Sessions.empty()
             ? "none"
             : "WTSLogoffSession on this machine for each session named, without waiting";
}

// Each session chosen, in the order of its logoff, with what became of it.
std::string LogoffsText(const TSessionLogoffs& logoffs, CharWidth width) {
  if (logoffs.Sessions.empty()) {
    return logoffs.ExitCode == 0 ? "none to log off" : "could not be read, so none was logged off";
  }
  std::vector<std::string> sessions;
  for (const TSessionLogoff& logoff : logoffs.Sessions) {
    std::string text = Escaped(Frame::DescribeSession(logoff.Session), width) + ": ";
    if (!logoff.Result) {
      text += "to be logged off";
    } else if (*logoff.Result == 0) {
      text += "logged off";
    } else {
      text += "refused (error " + std::to_string(*logoff.Result) + ")";
    }
    sessions.push_back(std::move(text));
  }
  return Join(sessions, "; ");
}

// The entry as written, where it came from, and why it cannot be used.
std::string InvalidText(const Quennick::TParamList& list,
                        const std::optional<TInvalidEntry>& invalid,
                        const Quennick::TParamSources& sources, CharWidth width) {
  if (!invalid) return "none";
  std::string from = "an unknown source";
  for (const TParamSource& source : sources) {
    if (invalid->Index >= source.FirstEntry &&
        invalid->Index < source.FirstEntry + source.EntryCount) {
      from = SourceName(source, width);
      break;
    }
  }
  std::string text = "\"" + Escaped(list.AsWritten(invalid->Index), width) + "\" from ";
  return text.append(from).append(": ").append(
      Escaped(invalid->WhyAsWritten.value_or(invalid->Why), width));
}

// An accepted request: a countdown that Windows now holds, or the action done.
unsigned long AcceptedEventOf(const TRunOutcome& outcome) {
  if (outcome.Request.Timeout > 0) return CountdownStartedEvent;
  switch (outcome.Choice.Action->End) {
    case Quennick::TSessionEnd::LogOff:
      return LogoffAcceptedEvent;
    case Quennick::TSessionEnd::ShutDown:
      return ShutdownAcceptedEvent;
    case Quennick::TSessionEnd::Restart:
      break;
  }
  return RestartAcceptedEvent;
}

// Strict, and a parameter file that should have been read was not: the run asked nothing.
bool StoppedForMissedFile(const TRunOutcome& outcome) {
  return outcome.Findings.Strict && outcome.Findings.MissedFile;
}

unsigned long EventIdOf(const TRunOutcome& outcome) {
  if (outcome.Options.WhatIf) return DryRunEvent;  // whatever the real run would do
  if (StoppedForMissedFile(outcome)) return ParamFileMissedEvent;
  if (outcome.Invalid) return InvalidValueEvent;
  // The checks in their order: a real run reads none after the one that stopped it.
  if (outcome.Uptime && outcome.Uptime->TooSoon) return UptimeTooShortEvent;
  if (outcome.Signs && !outcome.Signs->Pending) return NotPendingEvent;
  if (outcome.Logoffs) {
    return outcome.ExitCode == 0 ? SessionsLoggedOffEvent : SessionLogoffFailedEvent;
  }
  if (outcome.Sessions && outcome.Sessions->ExitCode != 0) return SkippedEvent;
  if (AbortsShutdown(outcome)) {
    return outcome.ExitCode == 0 ? ShutdownAbortedEvent : RequestRefusedEvent;
  }
  if (outcome.Choice.Action != nullptr) {
    if (outcome.ExitCode == 0) return AcceptedEventOf(outcome);
    if (outcome.Request.Call == TRequestCall::None &&
        outcome.ExitCode == Quennick::LogoffNotSupported) {
      return LogoffRefusedEvent;
    }
    return RequestRefusedEvent;
  }
  return outcome.Box == TBoxStep::NotShown ? BoxNotShownEvent : NoWordEvent;
}

bool IsInformation(const TRunOutcome& outcome, unsigned long id) {
  switch (id) {
    case LogoffAcceptedEvent:
    case ShutdownAcceptedEvent:
    case RestartAcceptedEvent:
    case CountdownStartedEvent:
    case ShutdownAbortedEvent:
    case SessionsLoggedOffEvent:
    case DryRunEvent:
    case UptimeTooShortEvent:
      return true;
    case NotPendingEvent:
      return outcome.ExitCode == 0;  // not needed; a sign unread is an error
    case SkippedEvent:
      return outcome.ExitCode == UsersSignedIn;  // spared as asked; a list unread is an error
    default:
      return false;
  }
}

// What the run warns of: the file whose WhatIf made it a dry run, each parameter file that should
// have been read and was not, and the entries that look meant but nobody reads.
std::vector<std::string> Warnings(const Quennick::TParamSources& sources,
                                  const TRunOutcome& outcome, const TEventSpelling& spelling) {
  std::vector<std::string> warnings;
  const TEntryFindings& findings = outcome.Findings;
  if (findings.WhatIfFile && outcome.Options.WhatIf) {
    warnings.push_back("no request was made because " +
                       SourceName(sources[*findings.WhatIfFile], spelling.Width) + " holds WhatIf");
  }
  for (const TParamSource& source : sources) {
    if (!Quennick::MissedFile(source)) continue;
    std::string text = SourceName(source, spelling.Width) + " should have been read and was not";
    if (source.Fate == TFileFate::NotFound) text += ": the folder that Path= names is not there";
    warnings.push_back(text + ErrorText(source.SystemError, spelling));
  }
  for (const TUnreadEntry& unread : findings.Unread) {
    std::string from = "an unknown source";
    for (const TParamSource& source : sources) {
      if (unread.Index >= source.FirstEntry &&
          unread.Index < source.FirstEntry + source.EntryCount) {
        from = SourceName(source, spelling.Width);
        break;
      }
    }
    warnings.push_back(VisibleEntry(unread.Entry, spelling.Width) + " from " + from +
                       " is read by nobody: " + unread.Why);
  }
  if (findings.UnreadCount > findings.Unread.size()) {
    warnings.push_back(
        "and " +
        CountText(findings.UnreadCount - findings.Unread.size(), "more entry", "more entries") +
        " that nobody reads");
  }
  return warnings;
}

// A dry run warns where the real run would refuse or fail, as well as of what any run warns of.
TEventLevel LevelOf(const TRunOutcome& outcome, unsigned long id, bool warned) {
  if (outcome.Options.WhatIf) {
    return outcome.ExitCode != 0 || outcome.Invalid || warned ? TEventLevel::Warning
                                                              : TEventLevel::Information;
  }
  if (!IsInformation(outcome, id)) return TEventLevel::Error;
  return warned ? TEventLevel::Warning : TEventLevel::Information;
}

}  // namespace

std::string Escaped(std::string_view text, CharWidth width) {
  return EscapedPart(text, width, true);
}

std::string VisibleEntry(const TEntryHead& entry, CharWidth width) {
  const std::string_view head = entry.Head;
  std::size_t end = 0;
  while (end < head.size()) {
    const std::size_t size = std::max<std::size_t>(1, width(head.substr(end)));
    if (end + size > Quennick::HeadBytes) break;  // a character across the cut is left out whole
    end += size;
  }
  std::string visible = "\"";
  visible += EscapedPart(head.substr(0, end), width, end == entry.Size);
  visible += "\"";
  if (end < entry.Size)
    visible += "... (" + CountText(entry.Size - end, "more byte", "more bytes") + ")";
  return visible;
}

std::string CappedEventString(std::string text, CharWidth width) {
  if (text.size() <= EventStringCap) return text;
  // Room for the note of what was left out, whatever its count.
  constexpr std::size_t noteRoom = 48;
  const std::string_view all = text;
  std::size_t end = 0;
  while (end < all.size()) {
    std::size_t size = EscapeLength(all.substr(end));
    if (size == 0) size = std::max<std::size_t>(1, width(all.substr(end)));
    if (end + size > EventStringCap - noteRoom) break;
    end += size;
  }
  const std::size_t left = text.size() - end;
  text.resize(end);
  return text + "... (" + CountText(left, "more byte", "more bytes") + " left out)";
}

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, const TEventSpelling& spelling) {
  TRunEvent event;
  event.Id = EventIdOf(outcome);
  const std::vector<std::string> warnings = Warnings(sources, outcome, spelling);
  event.Level = LevelOf(outcome, event.Id, !warnings.empty());

  event.Strings = {
      outcome.Choice.Action != nullptr ? std::string(outcome.Choice.Action->Word)
      : AbortsShutdown(outcome)        ? std::string(AbortWord)
                                       : "none",
      outcome.Choice.Force ? "Force" : "no Force",
      AbortsShutdown(outcome) ? "AbortSystemShutdown for this machine"
      : outcome.Logoffs       ? LogoffCallText(*outcome.Logoffs)
                              : CallText(outcome.Request, spelling.Width),
      outcome.Setting.empty() ? "unknown" : Escaped(outcome.Setting, spelling.Width),
      WordsText(list, sources, spelling.Width),
      FilesText(sources, spelling),
      std::to_string(outcome.ExitCode),
      Escaped(outcome.SystemText, spelling.Width),
      EntriesText(sources, spelling.Width),
      BoxText(outcome.Box),
      Escaped(outcome.Version, spelling.Width),
      Escaped(outcome.ProgramPath, spelling.Width),
      OptionsText(outcome.Options, spelling.Width),
      outcome.Logoffs ? LogoffsText(*outcome.Logoffs, spelling.Width)
                      : SessionsText(outcome.Sessions, spelling.Width),
      InvalidText(list, outcome.Invalid, sources, spelling.Width),
      warnings.empty() ? "none" : Join(warnings, "; "),
      RestartCheckText(outcome),
  };
  for (std::string& text : event.Strings) text = CappedEventString(std::move(text), spelling.Width);
  return event;
}

std::vector<std::string> DryRunLines(const TRunEvent& event) {
  const std::vector<std::string>& strings = event.Strings;
  std::vector<std::string> lines = {
      "Marrowdene WhatIf: nothing was changed or asked.",
      "Action: " + strings[0] + " (" + strings[1] + ")",
      "Would ask: " + strings[2],
      "Options: " + strings[12],
  };
  // Only where the run checked them, so that a dry run without the options prints what it did.
  if (strings[16] != NotChecked) lines.push_back("Uptime and pending restart: " + strings[16]);
  lines.push_back("Sessions: " + strings[13]);
  if (strings[14] != "none") lines.push_back("Invalid entry: " + strings[14]);
  if (strings[15] != "none") lines.push_back("Warnings: " + strings[15]);
  lines.push_back("Parameter files: " + strings[5]);
  lines.push_back("Setting: " + strings[3]);
  lines.push_back("Exit code: " + strings[6]);
  return lines;
}

void WriteRunEvent(TEventLogSystem& writer, const TRunEvent& event) {
  // Nothing to do about a failure: the Application log is the only place it could be told.
  static_cast<void>(writer.Write(event));
}

}  // namespace Marrowdene
