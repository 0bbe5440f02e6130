#pragma once

// Error codes that the program gives of its own, where no system call gave one.

namespace Frame {

// ERROR_INVALID_FUNCTION: a failure must never read as success, even where the system gave no
// reason for it.
inline constexpr unsigned long UnexplainedFailure = 1;

}  // namespace Frame
