#pragma once

// The face of the event wing (app/event/): what the rest of the program and its tests use of the
// event. The event a run writes to the Application log: which event it is, its level and the
// insertion strings that tell an admin what happened without any other tool. Made from the run's
// outcome and the parameter store's record without touching the system (what it needs of the
// system's texts comes in through TEventSpelling); writing it goes through TEventLogSystem. Its
// strings are UTF-8, made from the texts as written (the message, the entries, names and paths), so
// that the record holds what no ANSI code page may spell; the writer hands them to the system as
// UTF-16.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActionWords.h"
#include "app/EntryFindings.h"
#include "app/RunDecision.h"
#include "app/event/EscapedText.h"
#include "app/event/EventInsertion.h"
#include "app/event/EventLog.h"
#include "app/event/RunEventId.h"
#include "app/event/RunEventStrings.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"
#include "shared/Shutdown.h"

namespace Marrowdene {

// The whole event stays below what Windows takes: each string is capped (EscapedText.h).
inline constexpr std::size_t EventCap = EventStringCap * EventStringCount;

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, const TEventSpelling& spelling);

// What a dry run prints to the console it was started from: the event's gist in a few lines.
std::vector<std::string> DryRunLines(const TRunEvent& event);

}  // namespace Marrowdene
