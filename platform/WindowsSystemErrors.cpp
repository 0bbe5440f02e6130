// The error codes the program names are the SDK's; and the last error of a call that failed.

#include <windows.h>

#include "platform/SystemErrors.h"

namespace Platform {

static_assert(NoError == ERROR_SUCCESS && UnexplainedFailure == ERROR_INVALID_FUNCTION &&
              FileNotFound == ERROR_FILE_NOT_FOUND && PathNotFound == ERROR_PATH_NOT_FOUND &&
              AccessDenied == ERROR_ACCESS_DENIED && SharingViolation == ERROR_SHARING_VIOLATION &&
              OutOfMemory == ERROR_OUTOFMEMORY && NotSupported == ERROR_NOT_SUPPORTED &&
              InvalidParameter == ERROR_INVALID_PARAMETER && FileTooLarge == ERROR_FILE_TOO_LARGE &&
              InvalidOwner == ERROR_INVALID_OWNER);

unsigned long LastErrorOrUnexplained() { return ErrorOrUnexplained(::GetLastError()); }

}  // namespace Platform
