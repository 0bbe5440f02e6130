#pragma once

// Writing the run's event to the Application log, through TEventLogSystem, so that what a run
// records, and when, can be tried without Windows.

#include <string>
#include <string_view>
#include <vector>

#include "app/event/RunEventId.h"

namespace Marrowdene {

inline constexpr std::string_view EventSourceName = "Marrowdene";

// The event as the log takes it: its level, its ID and its insertion strings, in UTF-8.
struct TRunEvent {
  TEventLevel Level = TEventLevel::Information;
  unsigned long Id = 0;
  std::vector<std::string> Strings;  // by Insertion::TInsertion (EventInsertion.h)
};

class TEventLogSystem {
 public:
  virtual ~TEventLogSystem() = default;
  // Writes the event under EventSourceName; false if the system would not take it.
  virtual bool Write(const TRunEvent& event) = 0;
};

}  // namespace Marrowdene
