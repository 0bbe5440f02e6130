#pragma once

// The system error codes the program names: those it gives of its own, where no call gave one (a
// run's exit code and a parameter file's fate are told to a calling script and an admin in these),
// and those whose meaning it acts on when a call gives them. Any other code is the system's own,
// passed on as it came. The Windows build checks each against the SDK
// (platform/WindowsSystemErrors.cpp).

namespace Platform {

// ERROR_SUCCESS: done as asked, or nothing needed doing.
inline constexpr unsigned long NoError = 0;
// ERROR_INVALID_FUNCTION: a failure the system gave no reason for, which must never read as
// success.
inline constexpr unsigned long UnexplainedFailure = 1;
// ERROR_FILE_NOT_FOUND: no file of that name; also a "Path=" folder that holds neither parameter
// file.
inline constexpr unsigned long FileNotFound = 2;
// ERROR_PATH_NOT_FOUND: the folder a file was looked for in is not there.
inline constexpr unsigned long PathNotFound = 3;
// ERROR_ACCESS_DENIED: also what opening a directory as a file gives.
inline constexpr unsigned long AccessDenied = 5;
// ERROR_OUTOFMEMORY: a parameter file whose lines no longer fit in memory.
inline constexpr unsigned long OutOfMemory = 14;
// ERROR_SHARING_VIOLATION: another program holds the file open, unshared.
inline constexpr unsigned long SharingViolation = 32;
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
// ERROR_SHUTDOWN_USERS_LOGGED_ON: IfSignedIn=Skip spared a signed-in user. MinGW-w64's headers
// lack it, so it is the one code here that the build does not check.
inline constexpr unsigned long UsersSignedIn = 1191;

// The system's error code for a failure, or UnexplainedFailure where it gave none.
constexpr unsigned long ErrorOrUnexplained(unsigned long error) {
  return error != NoError ? error : UnexplainedFailure;
}

// ErrorOrUnexplained of GetLastError(), for an adapter to call right after the call that failed,
// before any other call can change it (platform/WindowsSystemErrors.cpp, in the Windows build).
unsigned long LastErrorOrUnexplained();

}  // namespace Platform
