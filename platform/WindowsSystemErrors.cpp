// The program's own error codes are the SDK's.

#include <windows.h>

#include "platform/SystemErrors.h"

namespace Platform {

static_assert(NoError == ERROR_SUCCESS && UnexplainedFailure == ERROR_INVALID_FUNCTION &&
              OutOfMemory == ERROR_OUTOFMEMORY && NotSupported == ERROR_NOT_SUPPORTED &&
              InvalidParameter == ERROR_INVALID_PARAMETER && FileTooLarge == ERROR_FILE_TOO_LARGE &&
              InvalidOwner == ERROR_INVALID_OWNER);

}  // namespace Platform
