#pragma once

// What Remote Desktop Services says of one session (WTSQuerySessionInformationW), for the session
// list and for the look at a session just before its logoff.

#include <windows.h>
#include <wtsapi32.h>

#include "platform/SessionList.h"
#include "platform/WtsApiLibrary.h"

namespace Platform {

using FreeWtsMemoryFunction = void(WINAPI*)(PVOID);

// Memory that a WTS call handed back, freed with WTSFreeMemory when it goes.
template <class Pointer>
class TWtsMemory {
 public:
  explicit TWtsMemory(FreeWtsMemoryFunction freeMemory) : free_(freeMemory) {}
  TWtsMemory(const TWtsMemory&) = delete;
  TWtsMemory& operator=(const TWtsMemory&) = delete;
  ~TWtsMemory() {
    if (memory_ != nullptr) free_(memory_);
  }
  Pointer* put() { return &memory_; }
  Pointer get() const { return memory_; }

 private:
  FreeWtsMemoryFunction free_;
  Pointer memory_ = nullptr;
};

class TWtsSessionQuery {
 public:
  // Takes the functions from the loaded library, which must outlive the query; Usable() says
  // whether it has them all.
  explicit TWtsSessionQuery(const TWtsApiLibrary& wtsapi);
  bool Usable() const { return query_ != nullptr && free_ != nullptr; }
  FreeWtsMemoryFunction FreeMemory() const { return free_; }

  // The signed-in user's name and domain into the session (empty: none signed in); where either
  // cannot be read, neither, and the system's code in UserNameError.
  void ReadUser(TSession& session) const;
  // The session's state into it: 0, or the system's code where it cannot be read.
  unsigned long ReadState(TSession& session) const;
  // Since when the session is disconnected, and the system's current time (WTSSessionInfo).
  TSessionTimes ReadTimes(unsigned long sessionId) const;

 private:
  using QueryFunction = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, LPWSTR*, DWORD*);
  // The information asked for, or the system's code (never 0) where it gave none.
  unsigned long Query(unsigned long sessionId, WTS_INFO_CLASS what, TWtsMemory<LPWSTR>& answer,
                      DWORD& bytes) const;
  QueryFunction query_ = nullptr;
  FreeWtsMemoryFunction free_ = nullptr;
};

}  // namespace Platform
