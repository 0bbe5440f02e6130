#pragma once

// What a run does, decided before anything is changed or asked: from the action word found, the
// options read beside it, the setting and, where the options ask for them, the machine's uptime,
// its pending-restart signs and its sessions. A dry run decides the same way; carrying the run out
// (RunProgram) then leaves the request, the abort, the logoffs and the box undone.

#include <optional>
#include <string>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/PendingRule.h"
#include "app/RunOptions.h"
#include "app/SessionLogoffs.h"
#include "app/SkipRule.h"
#include "app/UptimeRule.h"
#include "platform/MachineRegistry.h"
#include "platform/RunSetting.h"
#include "platform/SessionList.h"
#include "platform/SystemErrors.h"
#include "platform/Uptime.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

enum class TRunKind {
  Request,         // ask for the planned request (or, Call None, refuse a logout without asking)
  Abort,           // call a pending countdown off
  NoWord,          // none of the words: the parameter error box
  InvalidValue,    // an option's value cannot be used: the box naming it
  Skip,            // IfSignedIn=Skip: someone is signed in, or the sessions could not be read
  LogOffSessions,  // Logout with Sessions=: log the sessions chosen off (none if unread)
  FileMissed,      // Strict: a parameter file that should have been read was not
  FileRefused,     // elevated: a parameter file that others could have written was not read
  TooSoon,         // the machine has been up for less than the minimum
  NotPending,      // IfNotPending=Skip: no sign says a restart is pending, or one could not be read
};

// The parameter error box, as far as the run knows when it writes its event.
enum class TBoxStep {
  NotNeeded,      // an action word was found
  ShownAndWaits,  // about to be shown: the event comes first, as the box may wait for ever
  NoOneToSee,     // not shown, as no one could see it
  NotShown,       // the system failed to show it
};

// The run's one record: DecideRun starts it with what the run found and decided, the carrying-out
// completes it with what each step returned, and the event and the dry run read it.
struct TRunOutcome {
  TActionChoice Choice;
  // Request: planned by the decision, then as made (Call None: none is made). With WhatIf, what
  // the run would have asked.
  Quennick::TRequest Request;
  TBoxStep Box = TBoxStep::NotNeeded;
  // What the run ends with. Decided where that is known without asking Windows: 0 for a request, an
  // abort or logoffs to be made, ERROR_NOT_SUPPORTED for a refused logout, 87, the skip's code, the
  // code of sessions that could not be read or of a pending-restart sign that could not be read,
  // the missed file's, or ERROR_INVALID_OWNER for a refused file; then what Windows answered. With
  // WhatIf, what the run would have returned.
  unsigned long ExitCode = Platform::InvalidParameter;
  std::string SystemText;  // the system's text for ExitCode, where it is the system's error, UTF-8
  Platform::TRunSetting Setting;  // the setting the run went by, and why
  std::string Version;            // the program's version
  std::string ProgramPath;        // the program file's full path, in UTF-8
  // The image name of the process that started the run (a task's host, an agent, a shell), UTF-8;
  // empty where the system could not say.
  std::string ParentImage;
  TRunKind Kind = TRunKind::NoWord;       // what the run decided to do
  TRunOptions Options;                    // the options beside the words
  std::optional<TInvalidEntry> Invalid;   // the entry whose value stopped the run
  std::optional<TUptimeDecision> Uptime;  // where there is a minimum: the uptime read
  std::optional<TPendingDecision> Signs;  // IfNotPending=Skip: each sign read
  std::optional<TSkipDecision> Sessions;  // IfSignedIn=Skip: what the session list showed
  // Sessions=: the sessions chosen, in order, and what became of each logoff (not asked in a dry
  // run).
  std::optional<TSessionLogoffs> Logoffs;
  TEntryFindings Findings;  // what the entries show beyond the options' values
};

// What the entries say: the action word found, the options read beside it (holding the findings'
// refusals already, WithFindings) and what the entries show beyond their values.
struct TEntriesRead {
  TActionChoice Choice;
  TRunOptionsRead Read;
  TEntryFindings Findings;
};

// What a decision may ask the machine, each only where the options call for it.
struct TMachineQueries {
  Platform::TSessionListSystem& Sessions;
  Platform::TUptimeSystem& Uptime;
  Platform::TMachineRegistrySystem& Registry;
};

// The checks, in a fixed order: a parameter file an elevated run refused, whatever else the
// entries say (the entries read may be only half of what an admin wrote), then with Strict a
// missed parameter file, then an invalid value or a
// missing word decides the run before anything is read. A logout with Sessions= then lists the
// sessions and logs those chosen off, whoever the caller is, and never asks for the caller's own
// logoff in its place. A shutdown or restart checks the uptime (where there is a minimum), then the
// pending-restart signs (IfNotPending=Skip), then the sessions (IfSignedIn=Skip): the first that
// stops the run decides it, and the later ones are not read; a dry run reads and reports them all.
// The record starts with the choice, the options, the findings and the setting it was decided
// from.
TRunOutcome DecideRun(const TEntriesRead& entries, const Platform::TRunSetting& setting,
                      const TMachineQueries& machine);

// The text of the box for an invalid value, in UTF-8: the entry as its source wrote it (an argument
// or a line whole where " # " cut it) and why it cannot be used.
std::string InvalidValueText(const Quennick::TParamList& list, const TInvalidEntry& invalid);

}  // namespace Marrowdene
