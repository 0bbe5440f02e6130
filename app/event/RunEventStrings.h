#pragma once

// The event's insertion strings, each made from the run's outcome and the parameter store's
// record, escaped and capped.

#include <string>
#include <vector>

#include "app/RunDecision.h"
#include "shared/ParamList.h"
#include "shared/ParamSources.h"

namespace Marrowdene {

// What the event needs of the system to be spelt: Windows' text for an error code.
struct TEventSpelling {
  std::string (*SystemText)(unsigned long code);
};

// What the run warns of (%16): the file whose WhatIf made it a dry run, each parameter file that
// should have been read and was not, a "Path=" folder that held neither file, a "Path=" entry in a
// file, more than one action word, the common file's near misses of the program's keys and words,
// and the entries that look meant but nobody reads.
std::vector<std::string> RunEventWarnings(const Quennick::TParamList& list,
                                          const Quennick::TParamSources& sources,
                                          const TRunOutcome& outcome,
                                          const TEventSpelling& spelling);

// Every string, in the order of Insertion::TInsertion; warnings as RunEventWarnings gave them.
std::vector<std::string> RunEventStrings(const Quennick::TParamList& list,
                                         const Quennick::TParamSources& sources,
                                         const TRunOutcome& outcome, const TEventSpelling& spelling,
                                         const std::vector<std::string>& warnings);

}  // namespace Marrowdene
