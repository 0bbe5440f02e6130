#pragma once

// What a dry run prints to the console it was started from: the event's gist in a few lines.

#include <string>
#include <vector>

#include "app/RunEvent.h"

namespace Marrowdene {

std::vector<std::string> DryRunLines(const TRunEvent& event);

}  // namespace Marrowdene
