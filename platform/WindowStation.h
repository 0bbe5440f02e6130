#pragma once

#include <optional>

namespace Frame {

// Whether a person can see the window station of this process (WSF_VISIBLE); nullopt if the
// system cannot say. A service, or a task that runs whether or not the user is logged on, has a
// station no one sees. The system is asked once per run, so that everything the program decides
// by it (whether to show a box, how to ask for a shutdown) follows the same answer.
std::optional<bool> ProcessWindowStationVisible();

}  // namespace Frame
