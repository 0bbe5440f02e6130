/*
 * Turns a run's outcome, its parameter list and the record of the list's sources into the text of
 * the event. RunEventWarnings is called first: its lines are handed back to RunEventStrings, which
 * walks the insertion places in order, has InsertionText choose the text for each and caps the
 * result. The early helpers write prose for a reader, and those ending in Field write much the
 * same facts as items for a collector, so a new fate, step or answer has to be worded in both.
 * Nothing is kept between calls, and an empty optional generally means that a fact was not read,
 * which the texts keep apart from zero.
 */
#include "app/event/RunEventStrings.h"

#include <algorithm>
#include <array>

#include "app/event/EscapedText.h"
#include "app/event/EventInsertion.h"
#include "app/event/EventNumbers.h"

namespace Marrowdene {
namespace {

using Platform::TSessionState;
using Quennick::TEntryHead;
using Quennick::TFileFate;
using Quennick::TParamSource;
using Quennick::TRequestCall;

// Abort without a word: %1 and %3 name the abort also where a value or a file stopped the run.
bool AbortsShutdown(const TRunOutcome& outcome) {
  // A chosen action word wins over the option: with a word present the run does not count as an
  // abort here, even where Options.Abort is set.
  return outcome.Choice.Action == nullptr && outcome.Options.Abort;
}

constexpr std::string_view CommandLineSource = "the command line";

// The words the event says the source of: the action words in the order the program asks for
// them, then Force.
constexpr auto ReportedWords = ActionWordsThen(ForceWord);

// An empty Name marks the command line, which sits in the same list as the files; the helpers that
// list files skip it by the same test.
std::string SourceName(const TParamSource& source) {
  return source.Name.empty() ? std::string(CommandLineSource) : Escaped(source.Name);
}

// The source that holds the entry at index.
std::string EntrySourceName(const Quennick::TParamSources& sources, std::size_t index) {
  for (const TParamSource& source : sources) {
    // A source owns a half-open range of the list: with FirstEntry 3 and EntryCount 2 it holds
    // entries 3 and 4, and 5 belongs to a later one. A source without entries matches no index.
    if (index >= source.FirstEntry && index < source.FirstEntry + source.EntryCount) {
      return SourceName(source);
    }
  }
  // Reached where no source's range covers the index; the event is still written, with this in
  // place of a name.
  return "an unknown source";
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    // The separator goes in front of a part once something has been joined, so none leads or
    // trails: "a" and "b" with "; " give "a; b". No parts give an empty string, which is why
    // several callers test for that first and say "none".
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The reason's number and its words: "reason 0x80040001 (planned, 4:1)".
std::string ReasonText(unsigned long reason) {
  // The default reason is named in words; OptionsText leaves it out altogether.
  if (reason == Quennick::PlannedOtherReason) return "reason Other (Planned)";
  std::string kind = "unplanned";
  if ((reason & Quennick::ReasonFlagPlanned) != 0) kind = "planned";
  // Tested after the planned flag so that it replaces that word: a reason with both flags reads
  // "user defined", not "planned".
  if ((reason & ReasonFlagUserDefined) != 0) kind = "user defined";
  // The major code sits above the low 16 bits, and the mask drops the flag bits that the shift
  // brings down with it: 0x80040001 shifted is 0x8004, of which 4 is left, and the low part gives
  // 1.
  return "reason 0x" + Hex<8>(reason) + " (" + kind + ", " +
         std::to_string((reason >> 16) & MaxReasonMajor) + ":" +
         std::to_string(reason & MaxReasonMinor) + ")";
}

// %3 where no call was made, or none is to be.
constexpr std::string_view NoCall = "none";

// Spells the request as the Windows call with its arguments. A request without a call must give
// exactly NoCall, because CallInsertion compares the text with it to learn that nothing would be
// asked.
std::string CallText(const Quennick::TRequest& request) {
  switch (request.Call) {
    case TRequestCall::None:
      return std::string(NoCall);
    case TRequestCall::ExitWindows: {
      constexpr std::array<std::string_view, 3> kinds = {"EWX_LOGOFF", "EWX_SHUTDOWN",
                                                         "EWX_REBOOT"};
      // The flag values index the array above, so its order is tied to them at compile time; a
      // changed value would otherwise put the wrong name in the event.
      static_assert(Quennick::ExitWindowsLogoff == 0 && Quennick::ExitWindowsShutdown == 1 &&
                    Quennick::ExitWindowsReboot == 2);
      // The force bit is taken off before the lookup, as it may be joined to any kind. With
      // Windows' values, 6 is EWX_REBOOT (2) and EWX_FORCE (4), and reads "EWX_REBOOT | EWX_FORCE
      // (6)".
      const unsigned kind = request.ExitWindowsFlags & ~Quennick::ExitWindowsForce;
      std::string text = "ExitWindowsEx with ";
      // Another bit left in the flags would index past the array, so it reads "unknown"; the
      // number in parentheses still shows what was passed.
      text += kind < kinds.size() ? kinds[kind] : "unknown";
      if ((request.ExitWindowsFlags & Quennick::ExitWindowsForce) != 0) text += " | EWX_FORCE";
      return text + " (" + std::to_string(request.ExitWindowsFlags) + "), " +
             ReasonText(request.Reason);
    }
    case TRequestCall::SystemShutdown:
      // A missing message and an empty one read differently: "no message" against a pair of quotes
      // with nothing between. The text inside the quotes is escaped, so a quote of its own cannot
      // end it early.
      return "InitiateSystemShutdownEx for this machine, " +
             (request.Message ? "message \"" + Escaped(*request.Message) + "\""
                              : std::string("no message")) +
             ", " +
             (request.Timeout > 0 ? "delay " + std::to_string(request.Timeout) + " s"
                                  : std::string("no delay")) +
             ", " + (request.Reboot ? "restart" : "no restart") + ", " +
             (request.ForceAppsClosed ? "programs closed by force" : "programs asked to close") +
             ", " + ReasonText(request.Reason);
  }
  return std::string(NoCall);
}

// Where each word was first found, in the order the program asks for them.
std::string WordsText(const Quennick::TParamList& list, const Quennick::TParamSources& sources) {
  // The outer loop is over the words, so the result keeps the program's order of asking and not
  // the order in which the sources hold them.
  std::vector<std::string> found;
  for (const std::string_view word : ReportedWords) {
    for (const TParamSource& source : sources) {
      if (SourceHolds(list, source, word)) {
        std::string text = "\"";
        text.append(word).append("\" from ").append(SourceName(source));
        found.push_back(std::move(text));
        // The first source that holds the word is named and the search goes on with the next word,
        // so a word held by two sources is listed once.
        break;
      }
    }
  }
  return found.empty() ? "no word" : Join(found, "; ");
}

// " (error 5: Access is denied.)", or nothing where the system gave no code.
std::string ErrorText(unsigned long code, const TEventSpelling& spelling) {
  // Code 0 adds nothing, so callers can append the result without testing for an error themselves.
  if (code == 0) return {};
  std::string text = " (error " + std::to_string(code);
  const std::string said = spelling.SystemText(code);
  // The system may have no text for a code; the number then stands alone, as in " (error 5)". The
  // text is escaped because a message from Windows commonly ends in a line break.
  if (!said.empty()) text += ": " + Escaped(said);
  return text + ")";
}

// Who else could have written a file, in the words and SIDs an admin checks with icacls.
std::string TrustText(const Platform::TFileTrust& trust, const TEventSpelling& spelling) {
  using Platform::TTrustFault;
  // Each fault reads only the fields that go with it: Error for an unreadable descriptor, Sid for
  // an owner or a writer, Mask for the rights, Links for the count. The callers put the result
  // after a file's name and a colon, so it has to read as the rest of a sentence.
  switch (trust.Fault) {
    case TTrustFault::None:
      break;
    case TTrustFault::Unreadable:
      return "its owner and DACL could not be read" + ErrorText(trust.Error, spelling);
    case TTrustFault::Owner:
      return trust.Sid.empty()
                 ? "it has no owner"
                 : "its owner " + trust.Sid +
                       " is not SYSTEM, Administrators, TrustedInstaller or the caller";
    case TTrustFault::NullDacl:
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

// One part for each source with a name, in the order of the sources. The result differs from
// "none" on purpose of meaning: with no named source, no file was looked for at all.
std::string FilesText(const Quennick::TParamSources& sources, const TEventSpelling& spelling) {
  std::vector<std::string> files;
  for (const TParamSource& source : sources) {
    if (source.Name.empty()) continue;  // the command line
    std::string text = Escaped(source.Name) + ": ";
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
        // A file cut short reports both the error and what was read before it, since those entries
        // are in the count; a file read whole has no error to tell.
        text += "found, but not read to its end" + error + ", ";
        text += CountText(source.EntriesRead, "entry", "entries");
        break;
      case TFileFate::Read:
        text += "read, ";
        text += CountText(source.EntriesRead, "entry", "entries");
        break;
      case TFileFate::Refused:
        // The reason for a refusal is in Trust and not in SystemError, so the error text made
        // above is not used here.
        text += "refused, not read: " + TrustText(source.Trust, spelling);
        break;
    }
    files.push_back(std::move(text));
  }
  return files.empty() ? "none looked for" : Join(files, "; ");
}

// Lists the entry heads that each source kept and counts the entries of which no head was kept. A
// source without kept heads gets no part of its own, yet its entries still enter the count.
std::string EntriesText(const Quennick::TParamSources& sources) {
  std::vector<std::string> parts;
  std::size_t left = 0;
  for (const TParamSource& source : sources) {
    std::vector<std::string> entries;
    for (const TEntryHead& entry : source.Heads) entries.push_back(VisibleEntry(entry));
    // The difference is unsigned, so Heads must never hold more than EntriesRead or it would wrap
    // to a huge number. With 12 read and 10 kept in one source, and 3 of 3 in another, 2 are left.
    left += source.EntriesRead - source.Heads.size();
    if (!entries.empty()) {
      parts.push_back(SourceName(source) + ": " + Join(entries, ", "));
    }
  }
  std::string text = parts.empty() ? "none" : Join(parts, "; ");
  // Added even after "none", so that entries read but not kept do not pass for no entries: "none;
  // and 3 more entries not listed".
  if (left > 0) text += "; and " + CountText(left, "more entry", "more entries") + " not listed";
  return text;
}

// NoOneToSee and NotShown are kept apart because the first is a decision of the run and the second
// a failure of the system; RunEventIdOf gives the second an ID of its own.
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

// Shows the options that differ from what a plain run has, in a fixed order. A delay of 0, an
// empty message and the default reason are left out here, though the later insertions give delay,
// reason and message in full.
std::string OptionsText(const TRunOptions& options) {
  std::vector<std::string> parts;
  if (options.Delay > 0) parts.push_back("delay " + std::to_string(options.Delay) + " s");
  if (!options.Message.empty()) parts.push_back("message \"" + Escaped(options.Message) + "\"");
  if (options.Reason != Quennick::PlannedOtherReason) parts.push_back(ReasonText(options.Reason));
  for (const char* key : {IfSignedInKey, SessionsKey}) {
    if (std::optional<std::string> shown = WordOptionShown(options, key)) {
      parts.push_back(std::move(*shown));
    }
  }
  // An optional that is set is shown even when it holds 0, unlike the delay above, for which 0
  // means none.
  if (options.DisconnectedFor) {
    parts.push_back("disconnected for at least " + std::to_string(*options.DisconnectedFor) + " s");
  }
  if (std::optional<std::string> shown = WordOptionShown(options, IfNotPendingKey)) {
    parts.push_back(std::move(*shown));
  }
  if (options.MinUptime)
    parts.push_back("minimum uptime " + std::to_string(*options.MinUptime) + " s");
  if (options.Abort) parts.emplace_back("Abort");
  if (options.WhatIf) parts.emplace_back("WhatIf");
  return parts.empty() ? "none" : Join(parts, "; ");
}

// Three answers must not be confused: no check was made, the check found nobody, and the check
// failed. UsersSignedIn is an exit code like the others, so it is tested by name and whatever else
// is not 0 counts as a failed read.
std::string SessionsText(const std::optional<TSkipDecision>& sessions) {
  if (!sessions) return "not checked";
  if (sessions->ExitCode == 0) return "nobody signed in";
  if (sessions->ExitCode != Platform::UsersSignedIn) return "could not be read";
  std::vector<std::string> signedIn;
  for (const Platform::TSession& session : sessions->SignedIn) {
    signedIn.push_back(Escaped(Platform::DescribeSession(session)));
  }
  return "signed in: " + Join(signedIn, "; ");
}

// Gives the time for a pending sign and the error for an unreadable one; the remaining field of
// the sign is not looked at.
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
  // Whole seconds, with the remainder dropped: 290,999 ms reads "uptime 290 s". WhyNothingAsked
  // and the uptime insertion divide the same way, so the event never gives two values for one
  // uptime.
  if (outcome.Uptime) {
    parts.push_back("uptime " + std::to_string(outcome.Uptime->UptimeMilliseconds / 1000) +
                    " s, minimum " + std::to_string(outcome.Uptime->MinimumSeconds) + " s");
  }
  // Signs that were read win. The other text needs both the option and an uptime, so a run that
  // never asked for signs does not claim that the uptime spared it from reading them.
  if (outcome.Signs) {
    std::vector<std::string> signs;
    for (const TSignRead& sign : outcome.Signs->Signs) signs.push_back(SignText(sign));
    parts.push_back("signs: " + Join(signs, "; "));
  } else if (outcome.Options.SkipIfNotPending && outcome.Uptime) {
    parts.emplace_back("signs not read, as the uptime decided");
  }
  return parts.empty() ? std::string(NotChecked) : Join(parts, "; ");
}

// The calls each chosen session's logoff is, or NoCall where there is none to ask for.
std::string LogoffCallText(const TSessionLogoffs& logoffs, const TRunOptions& options) {
  const auto any = [&](auto test) {
    return std::any_of(logoffs.Sessions.begin(), logoffs.Sessions.end(), test);
  };
  // Sessions left for their disconnect time or spared for an unreadable user get no logoff call.
  // If the list holds nothing else, or is empty, the answer is exactly NoCall, which CallInsertion
  // looks for.
  if (!any([](const TSessionLogoff& logoff) {
        return logoff.Step != TLogoffStep::NotLongEnough &&
               logoff.Step != TLogoffStep::TimeUnreadable &&
               logoff.Step != TLogoffStep::TimeInFuture &&
               logoff.Step != TLogoffStep::UserUnreadable;
      })) {
    return std::string(NoCall);
  }
  // Sent, or in a dry run to be sent: only where a chosen session is active.
  const bool warns = any([](const TSessionLogoff& logoff) {
    return logoff.Warning.has_value() ||
           (logoff.Step == TLogoffStep::Chosen && logoff.Session.State == TSessionState::Active);
  });
  std::string text;
  // The message and the wait are one step: without a delay, or with no session to warn, neither is
  // named. The delay serves twice, as the timeout of the message box and as the length of the
  // wait.
  if (options.Delay > 0 && warns) {
    const std::string seconds = std::to_string(options.Delay);
    text = "WTSSendMessageW to each active session named (title \"";
    text.append(WarningTitle)
        .append("\", MB_OK | MB_ICONWARNING, timeout ")
        .append(seconds)
        .append(" s, without waiting, text \"")
        .append(Escaped(WarningText(options)))
        .append("\"), a wait of ")
        .append(seconds)
        .append(" s and the sessions listed again, then ");
  }
  return text + "WTSLogoffSession on this machine for each session named, without waiting";
}

// What became of one session named.
std::string LogoffStepText(const TSessionLogoff& logoff, const TRunOptions& options) {
  // Found is read without a test, so the steps that use it, here and in SecondLookUnreadable, must
  // come with it set. It is a lambda so that the other steps, where Found may be empty, do not
  // touch it.
  const auto found = [&] { return Escaped(Platform::DescribeSession(*logoff.Found)); };
  switch (logoff.Step) {
    case TLogoffStep::Chosen:
      break;
    case TLogoffStep::UserUnreadable:
      return "spared, as its user could not be read";
    case TLogoffStep::NotLongEnough:
      // This step presupposes that DisconnectedFor is set, as the limit it names is read from
      // there without a test.
      return "left, disconnected for less than " + std::to_string(*options.DisconnectedFor) + " s";
    case TLogoffStep::TimeUnreadable:
      return "left, as since when it is disconnected could not be read" +
             (logoff.Session.Times.Error != 0
                  ? " (error " + std::to_string(logoff.Session.Times.Error) + ")"
                  : std::string(" (the system gave no time)"));
    case TLogoffStep::TimeInFuture:
      return "left, as its disconnect time is later than the system's current time";
    case TLogoffStep::SignedOutInWait:
      return "signed out during the wait";
    case TLogoffStep::OtherUserAfterWait:
      return "spared, as after the wait its ID holds " + found();
    case TLogoffStep::ChangedAtSecondLook:
      return "spared, as just before its logoff it was " + found();
    case TLogoffStep::SecondLookUnreadable:
      return "spared, as just before its logoff its user could not be read (error " +
             std::to_string(logoff.Found->UserNameError) + ")";
  }
  // A chosen session without a result has not been asked to log off, and its text says what is to
  // come; with a result, 0 is success and another number the system's error.
  if (!logoff.Result) {
    // A dry run asks nothing, the warning included.
    const bool toBeWarned =
        options.Delay > 0 && !logoff.Warning && logoff.Session.State == TSessionState::Active;
    return toBeWarned ? "to get the warning, then be logged off" : "to be logged off";
  }
  return *logoff.Result == 0 ? "logged off"
                             : "refused (error " + std::to_string(*logoff.Result) + ")";
}

// Each session named, in the order of its logoff, with what became of it; first, where any was
// spared or refused, how many were logged off and which were not.
std::string LogoffsText(const TSessionLogoffs& logoffs, const TRunOptions& options) {
  if (logoffs.Sessions.empty()) {
    // An empty list has two causes, and ListError tells them apart: there was nobody to log off,
    // or the sessions could not be listed.
    return logoffs.ListError == 0 ? "none to log off" : "could not be read, so none was logged off";
  }
  std::vector<std::string> sessions;
  std::vector<std::string> notLoggedOff;
  std::size_t loggedOff = 0;
  for (const TSessionLogoff& logoff : logoffs.Sessions) {
    std::string text = Escaped(Platform::DescribeSession(logoff.Session)) + ": ";
    // Warning is empty where none was sent; where one was, it holds the system's answer, 0 for
    // success. It goes before the step, so a line may read "warned, logged off".
    if (logoff.Warning) {
      text += *logoff.Warning == 0
                  ? "warned, "
                  : "the warning refused (error " + std::to_string(*logoff.Warning) + "), ";
    }
    text += LogoffStepText(logoff, options);
    sessions.push_back(std::move(text));
    // An empty Result is not equal to 0, so a session merely due to be logged off is counted
    // neither here nor below. Nor are sessions left for their disconnect time or signed out during
    // the wait: these need no attention.
    if (logoff.Step == TLogoffStep::Chosen && logoff.Result == 0UL) {
      ++loggedOff;
    } else if (logoff.Step == TLogoffStep::UserUnreadable ||
               logoff.Step == TLogoffStep::OtherUserAfterWait ||
               logoff.Step == TLogoffStep::ChangedAtSecondLook ||
               logoff.Step == TLogoffStep::SecondLookUnreadable ||
               (logoff.Step == TLogoffStep::Chosen && logoff.Result.value_or(0) != 0)) {
      notLoggedOff.push_back(std::to_string(logoff.Session.Id));
    }
  }
  std::string text;
  // A failed second listing is told first and instead of the counts, as it accounts for the whole
  // run. Otherwise the count leads only if a session was spared or refused: with two done and
  // session 4 refused, the text begins "2 sessions logged off; not logged off: 4. ".
  if (logoffs.ListError != 0) {
    text = "the sessions could not be listed again after the wait (error " +
           std::to_string(logoffs.ListError) + "), so none was logged off: ";
  } else if (!notLoggedOff.empty()) {
    text = CountText(loggedOff, "session", "sessions") +
           " logged off; not logged off: " + Join(notLoggedOff, ", ") + ". ";
  }
  return text + Join(sessions, "; ");
}

// Why a real run would ask nothing, for a dry run's %3; nullopt where it would ask. noCall: the
// call text is NoCall.
std::optional<std::string> WhyNothingAsked(const TRunOutcome& outcome, bool noCall) {
  // Made once for the branches in which the exit code is the reason; the others leave it out
  // because the code would add nothing to their words.
  const std::string code = " (error " + std::to_string(outcome.ExitCode) + ")";
  switch (outcome.Kind) {
    case TRunKind::Request:
      if (!noCall) return std::nullopt;
      return "the caller has no session of its own to log off" + code;
    case TRunKind::Abort:
      // An abort always has its call to ask, so a dry run shows the call itself.
      return std::nullopt;
    case TRunKind::LogOffSessions:
      if (!noCall) return std::nullopt;
      // Both cases have no call to name: exit code 0 means that the list was read and nobody
      // qualified, another code that the list could not be had.
      return outcome.ExitCode == 0 ? std::string("no session to log off")
                                   : "the sessions could not be read" + code;
    case TRunKind::NoWord:
      return "no action word";
    case TRunKind::InvalidValue:
      return "an entry cannot be used as written";
    case TRunKind::FileMissed:
      return "Strict, and a parameter file that should have been read was not" + code;
    case TRunKind::FileRefused:
      return "a parameter file could have been written by someone other than an administrator" +
             code;
    case TRunKind::TooSoon:
      // Kept for a run judged too soon without a recorded uptime, so that the optional is not read
      // while empty.
      if (!outcome.Uptime) return "up for less than the minimum";
      return "up " + std::to_string(outcome.Uptime->UptimeMilliseconds / 1000) +
             " s, less than MinUptime=" + std::to_string(outcome.Uptime->MinimumSeconds);
    case TRunKind::NotPending:
      // The kind covers two ends: signs read and none pending, or a sign that could not be read,
      // which the exit code marks as an error.
      return outcome.ExitCode == 0 ? std::string("no restart is pending")
                                   : "a pending-restart sign could not be read" + code;
    case TRunKind::Skip:
      return outcome.ExitCode == Platform::UsersSignedIn
                 ? "someone is signed in (" + std::string(IfSignedInKey) + std::string(SkipWord) +
                       ")"
                 : "the sessions could not be read" + code;
  }
  return std::nullopt;
}

// The call made, or that a dry run would make; in a dry run that would make none, why.
std::string CallInsertion(const TRunOutcome& outcome) {
  // The abort is tested first, then the logoffs, and the request comes last, since it would read
  // as no call in the first two cases.
  std::string call = AbortsShutdown(outcome) ? "AbortSystemShutdown for this machine"
                     : outcome.Logoffs       ? LogoffCallText(*outcome.Logoffs, outcome.Options)
                                             : CallText(outcome.Request);
  if (!outcome.Options.WhatIf) return call;
  // A reason replaces the call even if there is one to name: a dry run stopped by an invalid value
  // says "nothing: an entry cannot be used as written", as the real run would never reach the
  // call.
  const std::optional<std::string> why = WhyNothingAsked(outcome, call == NoCall);
  return why ? std::string(AsksNothing) + *why : call;
}

// The entry as written, where it came from, and why it cannot be used.
std::string InvalidText(const Quennick::TParamList& list,
                        const std::optional<TInvalidEntry>& invalid,
                        const Quennick::TParamSources& sources) {
  if (!invalid) return "none";
  // Appended piece by piece: GCC 12 at -O3 takes `"\"" + Escaped(...)` for an overlapping copy.
  std::string text = "\"";
  // Escaped as a whole, so that a quote inside the entry cannot look like the closing one.
  text.append(Escaped(InvalidEntryAsWritten(list, *invalid))).append("\" from ");
  // WhyAsWritten takes precedence where it is set, and Why is the fallback.
  return text.append(EntrySourceName(sources, invalid->Index))
      .append(": ")
      .append(Escaped(invalid->WhyAsWritten.value_or(invalid->Why)));
}

std::string_view YesNo(bool yes) { return yes ? "yes" : "no"; }

// An answer that could not be had stays "unknown"; read as "no" it would tell a collector
// something that the run never found out.
std::string_view YesNoUnknown(const std::optional<bool>& answer) {
  return answer ? YesNo(*answer) : "unknown";
}

// The items of a list field, each whole: where they would outgrow the field, the last item is "+N",
// the number of items left out.
std::string ListField(const std::vector<std::string>& items) {
  // Room for the count of what was left out.
  constexpr std::size_t countRoom = 24;
  std::string field;
  for (std::size_t at = 0; at < items.size(); ++at) {
    // The separator goes in before the size is tested, so a list cut short ends in "|+3" and the
    // count reads as an item of its own.
    if (!field.empty()) field += ListSeparator;
    // Items may fill the field up to 1896 bytes. The separator, the "+" and a count of at most 20
    // digits then make 1918, still under the cap of 1920, so CappedEventString does not cut an
    // item or the count in two.
    if (field.size() + items[at].size() > EventStringCap - countRoom) {
      // The item that did not fit is among those left out: with 10 items and the one at index 7
      // too long, the last item is "+3". Later items are not tried, even if a shorter one would
      // fit.
      return field + "+" + std::to_string(items.size() - at);
    }
    field += items[at];
  }
  return field;
}

// name:answer:code:since for each pending-restart sign read.
std::string SignListField(const std::optional<TPendingDecision>& signs) {
  // Signs that were not read give no items, and so an empty field, where the prose of %17 says
  // why.
  std::vector<std::string> items;
  if (signs) {
    for (const TSignRead& sign : signs->Signs) {
      std::string item(sign.Name);
      switch (sign.Answer) {
        case TSignAnswer::NotPending:
          // The code and the time keep their places when there is nothing to put in them, 0 and
          // empty, so that an item always splits into the same four fields. The time stands last
          // because it may hold colons.
          item += ":not pending:0:";
          break;
        case TSignAnswer::Pending:
          item += ":pending:0:" + FileTimeText(sign.Since);
          break;
        case TSignAnswer::Unreadable:
          item += ":unreadable:" + std::to_string(sign.Error) + ":";
          break;
      }
      items.push_back(std::move(item));
    }
  }
  return ListField(items);
}

// Short fixed words for a collector to match, apart from the prose of FilesText. They must hold
// neither ':' nor '|', as they are written into the item without escaping.
std::string_view FateWord(TFileFate fate) {
  switch (fate) {
    case TFileFate::NotFound:
      return "not found";
    case TFileFate::IsADirectory:
      return "directory";
    case TFileFate::NotLookedAt:
      return "not looked at";
    case TFileFate::NotReadToItsEnd:
      return "not read to its end";
    case TFileFate::Read:
      return "read";
    case TFileFate::Refused:
      return "refused";
  }
  return "not found";
}

// fate:code:path for each parameter file looked for.
std::string FileListField(const Quennick::TParamSources& sources) {
  std::vector<std::string> items;
  for (const TParamSource& source : sources) {
    if (source.Name.empty()) continue;  // the command line
    std::string item(FateWord(source.Fate));
    item.append(":").append(std::to_string(source.SystemError)).append(":");
    // Colons are left alone because the path is the last field, so the colon after a drive letter
    // does no harm: "not found:2:C:\folder\file". The '|' is still spelled out, as it would split
    // the list.
    items.push_back(item + ListItemText(source.Name, false));
  }
  return ListField(items);
}

// DOMAIN\user, as the session list names it; empty where no user, or none readable, is signed in.
std::string UserField(const Platform::TSession& session) {
  if (session.UserName.empty()) return {};
  // Colons are spelled out here, unlike in a path, because the user stands in the middle of the
  // item and a colon would shift the state and the answer.
  return ListItemText(Platform::QualifiedUser(session), true);
}

// What became of a session named, in a few words or the system's code.
std::string SessionAnswer(const TSessionLogoff& logoff) {
  switch (logoff.Step) {
    case TLogoffStep::Chosen:
      // The result is the bare system code, so "0" means logged off and "5" that access was
      // denied. Without a result, as in a dry run, the words say what is to come.
      return logoff.Result ? std::to_string(*logoff.Result) : "to log off";
    case TLogoffStep::NotLongEnough:
    case TLogoffStep::TimeUnreadable:
    case TLogoffStep::TimeInFuture:
      return "left";
    case TLogoffStep::SignedOutInWait:
      return "signed out";
    case TLogoffStep::UserUnreadable:
    case TLogoffStep::OtherUserAfterWait:
    case TLogoffStep::ChangedAtSecondLook:
    case TLogoffStep::SecondLookUnreadable:
      break;
  }
  return "spared";
}

// Where no user is known the second field is empty but keeps its colons, as in "3::" before the
// state, so the state and the answer stay in their places.
std::string SessionItem(const Platform::TSession& session, std::string_view answer) {
  std::string item = std::to_string(session.Id) + ":" + UserField(session) + ":";
  item.append(Platform::SessionStateName(session.State)).append(":").append(answer);
  return item;
}

// id:DOMAIN\user:state:answer for each session named: "signed in" for IfSignedIn=Skip; for a
// logoff of the sessions, the logoff's code or what became of it.
std::string SessionListField(const TRunOutcome& outcome) {
  std::vector<std::string> items;
  // The logoffs win over the sessions that were merely checked, the same choice as for the prose
  // of %14, so both insertions speak of the same sessions.
  if (outcome.Logoffs) {
    for (const TSessionLogoff& logoff : outcome.Logoffs->Sessions) {
      items.push_back(SessionItem(logoff.Session, SessionAnswer(logoff)));
    }
  } else if (outcome.Sessions) {
    for (const Platform::TSession& session : outcome.Sessions->SignedIn) {
      items.push_back(SessionItem(session, "signed in"));
    }
  }
  return ListField(items);
}

// Where WhatIf came from; empty where the run is no dry run.
std::string DryRunFromField(const Quennick::TParamSources& sources, const TRunOutcome& outcome) {
  if (!outcome.Options.WhatIf) return {};
  // No file on record means that the command line asked for it. Otherwise WhatIfFile is an index
  // into these same sources, so the findings and the sources must come from one run.
  if (!outcome.Findings.WhatIfFile) return "command line";
  return Escaped(sources[*outcome.Findings.WhatIfFile].Name);
}

// The facts every string is made from.
struct TEventFacts {
  // The members are references and copy nothing: the facts must not outlive the arguments of
  // RunEventStrings, which builds them and uses them within the one call.
  const Quennick::TParamList& List;
  const Quennick::TParamSources& Sources;
  const TRunOutcome& Outcome;
  const TEventSpelling& Spelling;
  const std::vector<std::string>& Warnings;
};

// A switch without a default: the compiler names an insertion that has no text.
std::string InsertionText(Insertion::TInsertion insertion, const TEventFacts& facts) {
  const TRunOutcome& outcome = facts.Outcome;
  switch (insertion) {
    case Insertion::Action:
      // The word chosen comes first, then Abort, which AbortsShutdown accepts only where there is
      // no word; "none" is left for a run with neither.
      return outcome.Choice.Action != nullptr ? std::string(outcome.Choice.Action->Word)
             : AbortsShutdown(outcome)        ? std::string(AbortWord)
                                              : "none";
    case Insertion::Force:
      return outcome.Choice.Force ? "Force" : "no Force";
    case Insertion::Call:
      return CallInsertion(outcome);
    case Insertion::Setting:
      return outcome.Setting.Description.empty() ? "unknown" : Escaped(outcome.Setting.Description);
    case Insertion::Words:
      return WordsText(facts.List, facts.Sources);
    case Insertion::Files:
      return FilesText(facts.Sources, facts.Spelling);
    case Insertion::ExitCode:
      return std::to_string(outcome.ExitCode);
    case Insertion::SystemText:
      return Escaped(outcome.SystemText);
    case Insertion::Entries:
      return EntriesText(facts.Sources);
    case Insertion::Box:
      return BoxText(outcome.Box);
    case Insertion::Version:
      return Escaped(outcome.Version);
    case Insertion::ProgramPath:
      return Escaped(outcome.ProgramPath);
    case Insertion::Options:
      return OptionsText(outcome.Options);
    case Insertion::Sessions:
      return outcome.Logoffs ? LogoffsText(*outcome.Logoffs, outcome.Options)
                             : SessionsText(outcome.Sessions);
    case Insertion::Invalid:
      return InvalidText(facts.List, outcome.Invalid, facts.Sources);
    case Insertion::Warnings:
      return facts.Warnings.empty() ? "none" : Join(facts.Warnings, "; ");
    case Insertion::RestartCheck:
      return RestartCheckText(outcome);
    case Insertion::Delay:
      // Given even when 0, so that a collector finds a number each time; the options text leaves a
      // delay of 0 out.
      return std::to_string(outcome.Options.Delay);
    case Insertion::Reason:
      // Hex<8> keeps the leading zeros, so the width is the same for every reason: 0x00040001 is
      // not shortened to 0x40001.
      return "0x" + Hex<8>(outcome.Options.Reason);
    case Insertion::Message:
      // LogSafe and not Escaped, because this field is the message as shown: quotes and single
      // percent signs stay as they are. In the call and the options, where it stands between
      // quotes, it is escaped.
      return LogSafe(outcome.Options.Message);
    case Insertion::SomeoneCanSee:
      return std::string(YesNoUnknown(outcome.Setting.SomeoneCanSee));
    case Insertion::CallerIsInteractiveUser:
      return std::string(YesNoUnknown(outcome.Setting.CallerIsInteractiveUser));
    case Insertion::Session:
      return outcome.Setting.SessionId ? std::to_string(*outcome.Setting.SessionId) : "unknown";
    case Insertion::Strict:
      return std::string(YesNo(outcome.Findings.Strict));
    case Insertion::DryRun:
      return std::string(YesNo(outcome.Options.WhatIf));
    case Insertion::DryRunFrom:
      return DryRunFromField(facts.Sources, outcome);
    case Insertion::Uptime:
      // Empty where the uptime was not read, so that it cannot be taken for an uptime of 0
      // seconds; the minimum follows the same rule.
      return outcome.Uptime ? std::to_string(outcome.Uptime->UptimeMilliseconds / 1000) : "";
    case Insertion::MinimumUptime:
      return outcome.Uptime ? std::to_string(outcome.Uptime->MinimumSeconds) : "";
    case Insertion::SignList:
      return SignListField(outcome.Signs);
    case Insertion::FileList:
      return FileListField(facts.Sources);
    case Insertion::SessionList:
      return SessionListField(outcome);
    case Insertion::Parent:
      return Escaped(outcome.ParentImage);
  }
  // Not reached for a named insertion, as every case above returns; it gives the function a value
  // for a number outside the enum.
  return {};
}

}  // namespace

// Collects what the event should warn of, one sentence for each finding, in a fixed order. An
// empty result matters beyond the text: ComposeRunEvent sets the level by it, so anything added
// here turns an otherwise informational event into a warning.
std::vector<std::string> RunEventWarnings(const Quennick::TParamList& list,
                                          const Quennick::TParamSources& sources,
                                          const TRunOutcome& outcome,
                                          const TEventSpelling& spelling) {
  std::vector<std::string> warnings;
  const TEntryFindings& findings = outcome.Findings;
  // The index is set where a file held WhatIf, but the sentence is true only if the run was in
  // fact a dry run, so both are tested.
  if (findings.WhatIfFile && outcome.Options.WhatIf) {
    warnings.push_back("no request was made because " + SourceName(sources[*findings.WhatIfFile]) +
                       " holds WhatIf");
  }
  for (const TParamSource& source : sources) {
    if (source.Trust.Fault == Platform::TTrustFault::None) continue;
    const std::string name = SourceName(source);
    // The same fault has two outcomes: the file was refused, or it was read and the reader is told
    // that an elevated run would not do so. The fate tells which.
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
    // Refused files were told of in the loop above, with their reason; without this test they
    // would be warned of twice.
    if (!Quennick::MissedFile(source) || source.Fate == TFileFate::Refused) continue;
    std::string text = SourceName(source) + " should have been read and was not";
    // Among missed files, NotFound is put down to the folder; a plain missing file is a matter for
    // MissedFile, which decides what counts as missed.
    if (source.Fate == TFileFate::NotFound) text += ": the folder that Path= names is not there";
    warnings.push_back(text + ErrorText(source.SystemError, spelling));
  }
  if (findings.EmptyPathFolder) {
    warnings.emplace_back("the folder that Path= names holds neither parameter file");
  }
  if (findings.FilePathEntry) {
    warnings.push_back(EntrySourceName(sources, *findings.FilePathEntry) +
                       " holds a Path= entry, which moves no file: the parameter files are looked "
                       "for only where the command line's Path= says");
  }
  // One action word is the normal case. From two on, the words are listed as they were written,
  // each with its source, so that the one to remove can be found.
  if (findings.ActionWordEntries.size() > 1) {
    std::vector<std::string> words;
    for (const std::size_t index : findings.ActionWordEntries) {
      std::string word = "\"";
      word.append(Escaped(list.AsWritten(index)))
          .append("\" from ")
          .append(EntrySourceName(sources, index));
      words.push_back(std::move(word));
    }
    warnings.push_back("more than one action word (" + Join(words, ", ") +
                       "): only the first of Logout, ShutDown and Restart counts");
  }
  // These entries carry their own index, from which the source is found; the wording says that
  // this program does not read them as written, not that nobody does.
  for (const TUnreadEntry& nearMiss : findings.CommonNearMisses) {
    warnings.push_back(VisibleEntry(nearMiss.Entry) + " from " +
                       EntrySourceName(sources, nearMiss.Index) + ": " + nearMiss.Why +
                       ", and this program does not read it as written");
  }
  for (const TUnreadEntry& unread : findings.Unread) {
    warnings.push_back(VisibleEntry(unread.Entry) + " from " +
                       EntrySourceName(sources, unread.Index) +
                       " is read by nobody: " + unread.Why);
  }
  // UnreadCount may exceed the entries kept in Unread. The test also keeps the unsigned difference
  // from wrapping: 12 counted and 10 kept give "and 2 more entries that nobody reads".
  if (findings.UnreadCount > findings.Unread.size()) {
    warnings.push_back(
        "and " +
        CountText(findings.UnreadCount - findings.Unread.size(), "more entry", "more entries") +
        " that nobody reads");
  }
  return warnings;
}

// Builds the strings in the order of their places, which is what lets a reader of the event index
// them. The warnings are passed in and not made again, so that the text of %16 agrees with the
// level chosen from the same list.
std::vector<std::string> RunEventStrings(const Quennick::TParamList& list,
                                         const Quennick::TParamSources& sources,
                                         const TRunOutcome& outcome, const TEventSpelling& spelling,
                                         const std::vector<std::string>& warnings) {
  const TEventFacts facts = {.List = list,
                             .Sources = sources,
                             .Outcome = outcome,
                             .Spelling = spelling,
                             .Warnings = warnings};
  std::vector<std::string> strings;
  strings.reserve(EventStringCount);
  // The cast holds because the enumerators run from 0 without a gap and EventStringCount is one
  // more than the last of them. A new insertion placed last is picked up by this loop without a
  // change here.
  for (std::size_t at = 0; at < EventStringCount; ++at) {
    // The cap is applied here, once for all insertions, so the helpers need not watch the length
    // of their prose; list fields have already stopped short of it with whole items.
    strings.push_back(
        CappedEventString(InsertionText(static_cast<Insertion::TInsertion>(at), facts)));
  }
  return strings;
}

}  // namespace Marrowdene
