/*
 * Composes a run's event in dependent steps: the warnings come first, since whether there are some
 * can raise the level and their texts fill an insertion string.
 */
#include "app/event/RunEvent.h"

namespace Marrowdene {

TRunEvent ComposeRunEvent(const Quennick::TParamList& list, const Quennick::TParamSources& sources,
                          const TRunOutcome& outcome, const TEventSpelling& spelling) {
  const std::vector<std::string> warnings = RunEventWarnings(list, sources, outcome, spelling);
  TRunEvent event;
  event.Id = RunEventIdOf(outcome);
  event.Level = RunEventLevelOf(outcome, !warnings.empty());
  event.Strings = RunEventStrings(list, sources, outcome, spelling, warnings);
  return event;
}

}  // namespace Marrowdene
