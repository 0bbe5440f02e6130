#pragma once

// Writing the run's event to the Application log.

#include <string>

#include "app/RunEvent.h"

namespace Marrowdene {

// The system's text for an error code, in UTF-8, without its line end; empty if it has none.
std::string SystemErrorText(unsigned long code);

// Writes an event of the run from its outcome and the parameter store's record, and returns it:
// once the run has done all it does, or before a box that may wait for ever. A failure to write
// changes nothing.
TRunEvent ReportRun(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                    const TRunOutcome& outcome);

}  // namespace Marrowdene
