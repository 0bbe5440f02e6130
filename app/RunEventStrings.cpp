/*
 * Turns a run's outcome, its parameter list and the sources of that list into the texts an event
 * is filled with. RunEventStrings walks the insertion numbers upwards from 0, has InsertionText
 * choose the helper for each, and caps the result, so a text's place in the vector is its
 * insertion number. The helpers read the shared facts and change nothing. RunEventStrings takes
 * its warnings ready made, as one insertion joins them; RunEventWarnings builds such a list from
 * the same sources and outcome, so it has to run first.
 */
#include "app/RunEventStrings.h"

#include <array>

#include "app/EscapedText.h"
#include "app/EventInsertion.h"
#include "app/EventNumbers.h"

namespace Marrowdene {
namespace {

using Quennick::TEntryHead;
using Quennick::TFileFate;
using Quennick::TParamSource;
using Quennick::TRequestCall;

// Abort without a word: %1 and %3 name the abort also where a value or a file stopped the run.
bool AbortsShutdown(const TRunOutcome& outcome) {
  // A chosen action wins over the option. The Action and Call insertions both rest on this test,
  // so they cannot disagree about whether the run was an abort.
  return outcome.Choice.Action == nullptr && outcome.Options.Abort;
}

// Shown in place of an empty source name, which is how the command line is marked among the
// sources; FilesText skips it by the same mark.
constexpr std::string_view CommandLineSource = "the command line";

// The words the event says the source of: the action words in the order the program asks for
// them, then Force.
constexpr auto ReportedWords = ActionWordsThen(ForceWord);

std::string SourceName(const TParamSource& source, CharWidth width) {
  return source.Name.empty() ? std::string(CommandLineSource) : Escaped(source.Name, width);
}

// The source that holds the entry at index.
std::string EntrySourceName(const Quennick::TParamSources& sources, std::size_t index,
                            CharWidth width) {
  // Each source owns a half-open range of the list: FirstEntry 3 with EntryCount 2 holds entries 3
  // and 4, not 5. A source with no entries matches nothing, even if it starts where the next one
  // does.
  for (const TParamSource& source : sources) {
    if (index >= source.FirstEntry && index < source.FirstEntry + source.EntryCount) {
      return SourceName(source, width);
    }
  }
  // An index that lies in no source's range still gets words, so the sentence built around it
  // stays whole.
  return "an unknown source";
}

// The separator goes in only once something has been joined, so the first part has none before it,
// and no parts at all give an empty string. Callers that want a word such as "none" test for
// emptiness themselves.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The reason's number and its words: "reason 0x80040001 (planned, 4:1)".
std::string ReasonText(unsigned long reason) {
  // This exact value is tested before the number is taken apart, so it reads as a name instead of
  // as hex and major:minor.
  if (reason == Quennick::PlannedOtherReason) return "reason Other (Planned)";
  std::string kind = "unplanned";
  if ((reason & ReasonFlagPlanned) != 0) kind = "planned";
  // Tested last, so "user defined" replaces "planned" where both bits are set. ParseReason sets at
  // most one of the two.
  if ((reason & ReasonFlagUserDefined) != 0) kind = "user defined";
  // The limits serve as bit masks here, which works only while each is a run of one bits. For
  // 0x80040001 the shift leaves 0x8004, the major mask drops the flag and leaves 4, and the minor
  // mask leaves 1.
  return "reason 0x" + Hex<8>(reason) + " (" + kind + ", " +
         std::to_string((reason >> 16) & MaxReasonMajor) + ":" +
         std::to_string(reason & MaxReasonMinor) + ")";
}

// Describes the request by the call it stands for. InsertionText comes here only when the run is
// neither an abort nor a logoff of chosen sessions, as those have texts of their own.
std::string CallText(const Quennick::TRequest& request, CharWidth width) {
  switch (request.Call) {
    case TRequestCall::None:
      return "none";
    case TRequestCall::ExitWindows: {
      constexpr std::array<std::string_view, 3> kinds = {"EWX_LOGOFF", "EWX_SHUTDOWN",
                                                         "EWX_REBOOT"};
      // The names are looked up by the flag's value, so the three values must stay 0, 1 and 2 in
      // this order; otherwise the event would name the wrong call.
      static_assert(Quennick::ExitWindowsLogoff == 0 && Quennick::ExitWindowsShutdown == 1 &&
                    Quennick::ExitWindowsReboot == 2);
      // Force is a bit laid over the kind, and the index is right only once it is cleared. With
      // EWX_FORCE being 4, flags of 6 leave 2, and the text reads "EWX_REBOOT | EWX_FORCE (6)".
      const unsigned kind = request.ExitWindowsFlags & ~Quennick::ExitWindowsForce;
      std::string text = "ExitWindowsEx with ";
      // Any further bit takes the kind past the array's end, so the bound is checked before the
      // lookup. The raw number that follows still shows what was passed.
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
  // Only a value outside the enumeration gets here. Leaving out a default lets the compiler point
  // at an enumerator that has no case.
  return "none";
}

// Where each word was first found, in the order the program asks for them.
std::string WordsText(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                      CharWidth width) {
  // The outer loop fixes the order of the words and the inner one stops at the first source that
  // holds the word. A word found in two sources is therefore listed once, with the earlier source.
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

// " (error 5: Access is denied.)", or nothing where the system gave no code.
std::string ErrorText(unsigned long code, const TEventSpelling& spelling) {
  // Code 0 gives an empty string, so callers can append the result without testing the code first.
  if (code == 0) return {};
  std::string text = " (error " + std::to_string(code);
  const std::string said = spelling.SystemText(code);
  // A code the system has no text for is still reported by its number alone, as in " (error 5)".
  if (!said.empty()) text += ": " + Escaped(said, spelling.Width);
  return text + ")";
}

// Who else could have written a file, in the words and SIDs an admin checks with icacls.
std::string TrustText(const Platform::TFileTrust& trust, const TEventSpelling& spelling) {
  using Platform::TTrustFault;
  // The fault decides which other members are read: Error for Unreadable, Sid for Owner and
  // OthersMayWrite, Mask for OthersMayWrite, and Links for HardLinks.
  switch (trust.Fault) {
    case TTrustFault::None:
      break;
    case TTrustFault::Unreadable:
      return "its owner and DACL could not be read" + ErrorText(trust.Error, spelling);
    case TTrustFault::Owner:
      // An empty SID means here that the file has no owner, while for OthersMayWrite below it
      // means an object entry whose SID is not given.
      return trust.Sid.empty()
                 ? "it has no owner"
                 : "its owner " + trust.Sid +
                       " is not SYSTEM, Administrators, TrustedInstaller or the caller";
    case TTrustFault::NullDacl:
      // A NULL DACL grants everyone full access, unlike a DACL that is present but empty, which
      // grants nobody anything.
      return "its DACL is NULL, which lets anyone write it";
    case TTrustFault::OthersMayWrite:
      return (trust.Sid.empty() ? std::string("an object entry's SID") : trust.Sid) +
             " may write it (access mask 0x" + Hex<8>(trust.Mask) + ")";
    case TTrustFault::HardLinks:
      return "it has " + std::to_string(trust.Links) + " hard links";
    case TTrustFault::ReparsePoint:
      return "it is a reparse point (a symbolic link or junction)";
  }
  return "nobody but an administrator could have written it";
}

// One part for each source that has a file name, in the order of the sources: the name, what
// became of the file and, where it was read at least in part, the count of its entries.
std::string FilesText(const Quennick::TParamSources& sources, const TEventSpelling& spelling) {
  std::vector<std::string> files;
  for (const TParamSource& source : sources) {
    if (source.Name.empty()) continue;  // the command line
    std::string text = Escaped(source.Name, spelling.Width) + ": ";
    // Made once for the fates that append it. It is empty where there is no code, and a refused
    // file gives its reason through TrustText instead.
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
      case TFileFate::Refused:
        text += "refused, not read: " + TrustText(source.Trust, spelling);
        break;
    }
    files.push_back(std::move(text));
  }
  // No parts means that the command line was the only source, if there was one at all.
  return files.empty() ? "none looked for" : Join(files, "; ");
}

std::string EntriesText(const Quennick::TParamSources& sources, CharWidth width) {
  std::vector<std::string> parts;
  std::size_t left = 0;
  for (const TParamSource& source : sources) {
    std::vector<std::string> entries;
    for (const TEntryHead& entry : source.Heads) entries.push_back(VisibleEntry(entry, width));
    // Heads holds the entries kept for showing, EntriesRead how many were read. With 40 read and
    // 30 kept, 10 go to the closing count. Both are unsigned, so Heads must never outnumber
    // EntriesRead, or the difference would wrap.
    left += source.EntriesRead - source.Heads.size();
    // A source with nothing to show gets no part of its own, yet what it read has already been
    // added to the count above.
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

std::string OptionsText(const TRunOptions& options, CharWidth width) {
  std::vector<std::string> parts;
  // A delay of 0 counts as no delay and is left out, as is an empty message below.
  if (options.Delay > 0) parts.push_back("delay " + std::to_string(options.Delay) + " s");
  if (!options.Message.empty())
    parts.push_back("message \"" + Escaped(options.Message, width) + "\"");
  // The reason is listed only where it differs from PlannedOtherReason; the call's own text names
  // the reason in either case.
  if (options.Reason != Quennick::PlannedOtherReason) parts.push_back(ReasonText(options.Reason));
  if (options.SkipIfSignedIn) parts.emplace_back("IfSignedIn=Skip");
  if (options.Sessions == TSessionsToLogOff::Disconnected)
    parts.emplace_back("Sessions=Disconnected");
  if (options.Sessions == TSessionsToLogOff::All) parts.emplace_back("Sessions=All");
  if (options.SkipIfNotPending) parts.emplace_back("IfNotPending=Skip");
  // Tested for presence and not for size, so a minimum of 0 that was asked for is still listed as
  // "minimum uptime 0 s".
  if (options.MinUptime)
    parts.push_back("minimum uptime " + std::to_string(*options.MinUptime) + " s");
  if (options.Abort) parts.emplace_back("Abort");
  if (options.WhatIf) parts.emplace_back("WhatIf");
  return parts.empty() ? "none" : Join(parts, "; ");
}

// The order of the tests matters: no decision, then nobody signed in, then every code other than
// UsersSignedIn as a failed read. Only after these is the list of sessions used.
std::string SessionsText(const std::optional<TSkipDecision>& sessions, CharWidth width) {
  if (!sessions) return "not checked";
  if (sessions->ExitCode == 0) return "nobody signed in";
  if (sessions->ExitCode != UsersSignedIn) return "could not be read";
  std::vector<std::string> signedIn;
  for (const Platform::TSession& session : sessions->SignedIn) {
    signedIn.push_back(Escaped(Platform::DescribeSession(session), width));
  }
  return "signed in: " + Join(signedIn, "; ");
}

// Since is read only for a pending sign and Error only for an unreadable one, which leaves the
// switch for the last line.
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
    // Whole-number division drops the rest, so an uptime of 59,999 ms is shown as 59 s.
    parts.push_back("uptime " + std::to_string(outcome.Uptime->UptimeMilliseconds / 1000) +
                    " s, minimum " + std::to_string(outcome.Uptime->MinimumSeconds) + " s");
  }
  if (outcome.Signs) {
    std::vector<std::string> signs;
    for (const TSignRead& sign : outcome.Signs->Signs) signs.push_back(SignText(sign));
    parts.push_back("signs: " + Join(signs, "; "));
  } else if (outcome.Options.SkipIfNotPending && outcome.Uptime) {
    // Said only when the signs were asked for and an uptime was looked at, yet no signs were
    // recorded. Without this part a reader could take the missing signs for a check that was never
    // wanted.
    parts.emplace_back("signs not read, as the uptime decided");
  }
  return parts.empty() ? std::string(NotChecked) : Join(parts, "; ");
}

// The call each chosen session's logoff is, or "none" where there is none to ask for.
std::string LogoffCallText(const TSessionLogoffs& logoffs) {
  // An empty list covers both no session to log off and sessions that could not be read;
  // LogoffsText tells the two apart by the exit code.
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
    std::string text = Escaped(Platform::DescribeSession(logoff.Session), width) + ": ";
    // Whether there is a result must be tested before its value is. A result of 0 is a logoff the
    // system accepted, and any other value is the error code shown.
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
  // Appended piece by piece: GCC 12 at -O3 takes `"\"" + Escaped(...)` for an overlapping copy.
  std::string text = "\"";
  // The entry is taken from the list as written, and its index also finds the source. An entry
  // "Delay=abc" given on the command line reads: "Delay=abc" from the command line: the delay must
  // be whole seconds, and so on.
  text.append(Escaped(list.AsWritten(invalid->Index), width)).append("\" from ");
  // WhyAsWritten is used where there is one, and Why otherwise.
  return text.append(EntrySourceName(sources, invalid->Index, width))
      .append(": ")
      .append(Escaped(invalid->WhyAsWritten.value_or(invalid->Why), width));
}

// The facts every string is made from.
struct TEventFacts {
  // All members are references, so the facts own nothing and must not outlive the arguments of the
  // RunEventStrings call that builds them.
  const Quennick::TParamList& List;
  const Quennick::TParamSources& Sources;
  const TRunOutcome& Outcome;
  const TEventSpelling& Spelling;
  const std::vector<std::string>& Warnings;
};

// A switch without a default: the compiler names an insertion that has no text.
std::string InsertionText(Insertion::TInsertion insertion, const TEventFacts& facts) {
  const TRunOutcome& outcome = facts.Outcome;
  const CharWidth width = facts.Spelling.Width;
  switch (insertion) {
    case Insertion::Action:
      return outcome.Choice.Action != nullptr ? std::string(outcome.Choice.Action->Word)
             : AbortsShutdown(outcome)        ? std::string(AbortWord)
                                              : "none";
    case Insertion::Force:
      return outcome.Choice.Force ? "Force" : "no Force";
    case Insertion::Call:
      // Abort is tested first, then the logoff of chosen sessions; the request is described only
      // when neither applies.
      return AbortsShutdown(outcome) ? "AbortSystemShutdown for this machine"
             : outcome.Logoffs       ? LogoffCallText(*outcome.Logoffs)
                                     : CallText(outcome.Request, width);
    case Insertion::Setting:
      return outcome.Setting.empty() ? "unknown" : Escaped(outcome.Setting, width);
    case Insertion::Words:
      return WordsText(facts.List, facts.Sources, width);
    case Insertion::Files:
      return FilesText(facts.Sources, facts.Spelling);
    case Insertion::ExitCode:
      return std::to_string(outcome.ExitCode);
    case Insertion::SystemText:
      return Escaped(outcome.SystemText, width);
    case Insertion::Entries:
      return EntriesText(facts.Sources, width);
    case Insertion::Box:
      return BoxText(outcome.Box);
    case Insertion::Version:
      return Escaped(outcome.Version, width);
    case Insertion::ProgramPath:
      return Escaped(outcome.ProgramPath, width);
    case Insertion::Options:
      return OptionsText(outcome.Options, width);
    case Insertion::Sessions:
      // When sessions were chosen for logoff, this insertion tells what became of each; otherwise
      // it gives the answer to the check for signed-in users.
      return outcome.Logoffs ? LogoffsText(*outcome.Logoffs, width)
                             : SessionsText(outcome.Sessions, width);
    case Insertion::Invalid:
      return InvalidText(facts.List, outcome.Invalid, facts.Sources, width);
    case Insertion::Warnings:
      return facts.Warnings.empty() ? "none" : Join(facts.Warnings, "; ");
    case Insertion::RestartCheck:
      return RestartCheckText(outcome);
  }
  // A number outside the enumeration gives an empty text, which keeps the later strings in their
  // places.
  return {};
}

}  // namespace

// The warnings come in a fixed order: WhatIf from a file, files others could have written, files
// missed, then entries nobody reads. An empty result means there is nothing to warn of.
std::vector<std::string> RunEventWarnings(const Quennick::TParamSources& sources,
                                          const TRunOutcome& outcome,
                                          const TEventSpelling& spelling) {
  std::vector<std::string> warnings;
  const TEntryFindings& findings = outcome.Findings;
  // Both are needed: a file that holds the word, and the option in force. WhatIfFile is an index
  // into sources, so the findings must come from this same list.
  if (findings.WhatIfFile && outcome.Options.WhatIf) {
    warnings.push_back("no request was made because " +
                       SourceName(sources[*findings.WhatIfFile], spelling.Width) + " holds WhatIf");
  }
  for (const TParamSource& source : sources) {
    if (source.Trust.Fault == Platform::TTrustFault::None) continue;
    const std::string name = SourceName(source, spelling.Width);
    // The same fault has two outcomes: a refused file gave the run nothing, while any other was
    // let through because the run is not elevated. The reader has to know which, so the wording
    // differs.
    if (source.Fate == TFileFate::Refused) {
      warnings.push_back(name + " was not read: " + TrustText(source.Trust, spelling) +
                         "; an elevated run reads only a file that an administrator, SYSTEM, "
                         "TrustedInstaller or the caller owns and nobody else may write");
    } else {
      warnings.push_back(name +
                         " could have been written by someone other than an "
                         "administrator: " +
                         TrustText(source.Trust, spelling) +
                         "; read, as the run is not elevated, but an elevated run would refuse it");
    }
  }
  for (const TParamSource& source : sources) {
    // Refused files are left to the loop above, so that one file is not warned of twice.
    if (!Quennick::MissedFile(source) || source.Fate == TFileFate::Refused) continue;
    std::string text = SourceName(source, spelling.Width) + " should have been read and was not";
    if (source.Fate == TFileFate::NotFound) text += ": the folder that Path= names is not there";
    warnings.push_back(text + ErrorText(source.SystemError, spelling));
  }
  for (const TUnreadEntry& unread : findings.Unread) {
    warnings.push_back(VisibleEntry(unread.Entry, spelling.Width) + " from " +
                       EntrySourceName(sources, unread.Index, spelling.Width) +
                       " is read by nobody: " + unread.Why);
  }
  // Unread may list fewer entries than were counted: 12 counted with 10 listed adds "2 more". The
  // comparison also keeps the unsigned subtraction from wrapping.
  if (findings.UnreadCount > findings.Unread.size()) {
    warnings.push_back(
        "and " +
        CountText(findings.UnreadCount - findings.Unread.size(), "more entry", "more entries") +
        " that nobody reads");
  }
  return warnings;
}

std::vector<std::string> RunEventStrings(const Quennick::TParamList& list,
                                         const Quennick::TParamSources& sources,
                                         const TRunOutcome& outcome, const TEventSpelling& spelling,
                                         const std::vector<std::string>& warnings) {
  // Built once and shared by all insertions, so each string describes the same outcome.
  const TEventFacts facts = {.List = list,
                             .Sources = sources,
                             .Outcome = outcome,
                             .Spelling = spelling,
                             .Warnings = warnings};
  std::vector<std::string> strings;
  strings.reserve(EventStringCount);
  // The order is what ties a text to its place in the message: the string at 0 fills %1 and the
  // one at 2 fills %3. Each number therefore pushes exactly one string, even an empty one.
  for (std::size_t at = 0; at < EventStringCount; ++at) {
    // The cap comes last, after escaping and joining, because both can lengthen a text.
    strings.push_back(CappedEventString(
        InsertionText(static_cast<Insertion::TInsertion>(at), facts), spelling.Width));
  }
  return strings;
}

}  // namespace Marrowdene
