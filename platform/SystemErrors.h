#pragma once

// The system error codes the program gives of its own, where no call gave one: a run's exit code
// and a parameter file's fate are told to a calling script and an admin in these. Any other code
// is the system's own, passed on as it came. The Windows build checks each against the SDK
// (platform/WindowsSystemErrors.cpp).

namespace Platform {

// ERROR_SUCCESS: done as asked, or nothing needed doing.
inline constexpr unsigned long NoError = 0;
// ERROR_INVALID_FUNCTION: a failure the system gave no reason for, which must never read as
// success.
inline constexpr unsigned long UnexplainedFailure = 1;
// ERROR_OUTOFMEMORY: a parameter file whose lines no longer fit in memory.
inline constexpr unsigned long OutOfMemory = 14;
// ERROR_NOT_SUPPORTED: a logout with no user of the caller's to log off; a parameter file that is
// not a disk file.
inline constexpr unsigned long NotSupported = 50;
// ERROR_INVALID_PARAMETER: no action word, or an option's value that cannot be used.
inline constexpr unsigned long InvalidParameter = 87;
// ERROR_FILE_TOO_LARGE: a parameter file longer than the program reads.
inline constexpr unsigned long FileTooLarge = 223;
// ERROR_INVALID_OWNER: an elevated run found a parameter file that someone other than an
// administrator, SYSTEM, TrustedInstaller or the caller could have written, and read none of it.
inline constexpr unsigned long InvalidOwner = 1307;
// ERROR_SHUTDOWN_USERS_LOGGED_ON: IfSignedIn=Skip spared a signed-in user (MinGW-w64's headers
// lack it, so it is the one code not checked).
inline constexpr unsigned long UsersSignedIn = 1191;

// The system's error code for a failure, or UnexplainedFailure where it gave none.
constexpr unsigned long ErrorOrUnexplained(unsigned long error) {
  return error != NoError ? error : UnexplainedFailure;
}

}  // namespace Platform
