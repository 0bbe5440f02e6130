#pragma once

// How a run ended, in words that a failure message shows whole: the requests the system received
// ("ExitWindowsEx flags 6", "InitiateSystemShutdownExW force 1 reboot 0") and the boxes shown
// ("box Parameter error"), joined by "; ", or "neither a request nor a box".

#include <optional>
#include <string>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {

inline constexpr const char* ParameterErrorBox = "box Parameter error";
inline constexpr const char* NeitherRequestNorBox = "neither a request nor a box";

std::string RequestOrBox(const RunResult& run);

// The words for a run in which someone can see the screen: the request with these ExitWindowsEx
// flags, or, without flags, the parameter error box.
std::string ExpectedOnTheScreen(std::optional<unsigned> exitWindowsFlags);

// The words for a run on a window station no one sees: the machine's shutdown with the force and
// the restart that these ExitWindowsEx flags ask for, or, without flags, nothing at all.
std::string ExpectedWhereNoOneSees(std::optional<unsigned> exitWindowsFlags);

// A run on the screen ends in the request with these flags and the exit code 0, or, without
// flags, in the parameter error box and 87; the program shows no window of its own either way.
void ExpectRequestOrBox(const RunResult& run, std::optional<unsigned> exitWindowsFlags);

}  // namespace EndToEnd
