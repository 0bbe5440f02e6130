#pragma once

// Writing the run's event to the Application log.

#include <string>

#include "app/RunEvent.h"

namespace Marrowdene {

// The system's text for an error code, without its line end; empty if it has none.
std::string SystemErrorText(unsigned long code);

// Writes the run's one event from its outcome and the parameter store's record, and returns it.
// Called once the run has done all it does; a failure to write changes nothing.
TRunEvent ReportRun(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                    const TRunOutcome& outcome);

}  // namespace Marrowdene
