#pragma once

// Which event a run writes, and at which level.

#include <array>

#include "app/RunDecision.h"

namespace Marrowdene {

// One ID per action and outcome, so that a collector needs no string to tell them apart;
// app/MarrowdeneEvents.mc holds the message of each.
inline constexpr unsigned long LogoffAcceptedEvent = 1000;
inline constexpr unsigned long RequestRefusedEvent = 1001;
inline constexpr unsigned long LogoffRefusedEvent = 1002;
inline constexpr unsigned long NoWordEvent = 1003;
inline constexpr unsigned long BoxNotShownEvent = 1004;
inline constexpr unsigned long ShutdownAcceptedEvent = 1005;
inline constexpr unsigned long RestartAcceptedEvent = 1006;
inline constexpr unsigned long CountdownStartedEvent = 1007;
inline constexpr unsigned long ShutdownAbortedEvent = 1008;
inline constexpr unsigned long SkippedEvent = 1009;
inline constexpr unsigned long DryRunEvent = 1010;
inline constexpr unsigned long InvalidValueEvent = 1011;
inline constexpr unsigned long ParamFileMissedEvent = 1012;
inline constexpr unsigned long SessionsLoggedOffEvent = 1014;
inline constexpr unsigned long SessionLogoffFailedEvent = 1015;
inline constexpr unsigned long NotPendingEvent = 1016;
inline constexpr unsigned long UptimeTooShortEvent = 1017;
inline constexpr unsigned long ParamFileRefusedEvent = 1018;
inline constexpr std::array<unsigned long, 18> RunEventIds = {LogoffAcceptedEvent,
                                                              RequestRefusedEvent,
                                                              LogoffRefusedEvent,
                                                              NoWordEvent,
                                                              BoxNotShownEvent,
                                                              ShutdownAcceptedEvent,
                                                              RestartAcceptedEvent,
                                                              CountdownStartedEvent,
                                                              ShutdownAbortedEvent,
                                                              SkippedEvent,
                                                              DryRunEvent,
                                                              InvalidValueEvent,
                                                              ParamFileMissedEvent,
                                                              SessionsLoggedOffEvent,
                                                              SessionLogoffFailedEvent,
                                                              NotPendingEvent,
                                                              UptimeTooShortEvent,
                                                              ParamFileRefusedEvent};

// Information: done as asked. Warning: done, but a parameter file that should have been read was
// not, or an entry that looks meant is read by nobody; for a dry run, also where the real run
// would refuse or fail, or where WhatIf came from a parameter file; also where a file that others
// could have written was read by a run that is not elevated. Error: nothing was done.
enum class TEventLevel { Information, Warning, Error };

// From the kind of run decided, and what then happened: the request's answer, the box, the
// logoffs'.
unsigned long RunEventIdOf(const TRunOutcome& outcome);

// warned: the event has warnings to give (%16).
TEventLevel RunEventLevelOf(const TRunOutcome& outcome, bool warned);

}  // namespace Marrowdene
