/*
 * Asks Remote Desktop Services about one session and turns the answers into a name and domain, a
 * state or times. Each Read method passes a fresh TWtsMemory to Query, which fills it or returns a
 * code that is never 0, and copies what it needs before the memory is freed. Query calls its
 * function pointer unchecked, so Usable() must have been true first.
 */
#include "platform/WtsSessionQuery.h"

#include <string>
#include <string_view>

#include "platform/SystemErrors.h"
#include "platform/text/Utf8.h"

namespace Platform {
namespace {

// The answer as a string, as written, in UTF-8: the ANSI code page may not spell it.
std::string Utf8Answer(const TWtsMemory<LPWSTR>& answer) {
  if (answer.get() == nullptr) return {};
  return Utf8Of(std::u16string_view(reinterpret_cast<const char16_t*>(answer.get())));
}

}  // namespace

TWtsSessionQuery::TWtsSessionQuery(const TWtsApiLibrary& wtsapi)
    : query_(WtsApiFunction<QueryFunction>(wtsapi, "WTSQuerySessionInformationW")),
      free_(WtsApiFunction<FreeWtsMemoryFunction>(wtsapi, "WTSFreeMemory")) {}

// https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtsquerysessioninformationw
unsigned long TWtsSessionQuery::Query(unsigned long sessionId, WTS_INFO_CLASS what,
                                      TWtsMemory<LPWSTR>& answer, DWORD& bytes) const {
  if (!query_(WTS_CURRENT_SERVER_HANDLE, sessionId, what, answer.put(), &bytes)) {
    return LastErrorOrUnexplained();
  }
  return 0;
}

void TWtsSessionQuery::ReadUser(TSession& session) const {
  TWtsMemory<LPWSTR> name(free_);
  DWORD bytes = 0;
  session.UserNameError = Query(session.Id, WTSUserName, name, bytes);
  if (session.UserNameError != 0) return;
  session.UserName = Utf8Answer(name);
  if (session.UserName.empty()) return;  // no one signed in: no domain to name
  // A second holder, because put() on name would overwrite a pointer not yet freed.
  TWtsMemory<LPWSTR> domain(free_);
  session.UserNameError = Query(session.Id, WTSDomainName, domain, bytes);
  if (session.UserNameError != 0) {
    session.UserName.clear();  // half a name could be another domain's user
    return;
  }
  session.Domain = Utf8Answer(domain);
}

unsigned long TWtsSessionQuery::ReadState(TSession& session) const {
  TWtsMemory<LPWSTR> state(free_);
  DWORD bytes = 0;
  if (const unsigned long error = Query(session.Id, WTSConnectState, state, bytes); error != 0) {
    return error;
  }
  // Success alone does not prove there is an INT to read, so the pointer and size are checked
  // first.
  if (state.get() == nullptr || bytes < sizeof(INT)) return ERROR_INVALID_DATA;
  // The answer is typed as a string, but for WTSConnectState it points to an INT.
  session.State = static_cast<TSessionState>(*reinterpret_cast<const INT*>(state.get()));
  return 0;
}

TSessionTimes TWtsSessionQuery::ReadTimes(unsigned long sessionId) const {
  TWtsMemory<LPWSTR> info(free_);
  DWORD bytes = 0;
  if (const unsigned long error = Query(sessionId, WTSSessionInfo, info, bytes); error != 0) {
    return {.Error = error};
  }
  if (info.get() == nullptr || bytes < sizeof(WTSINFOW)) return {.Error = ERROR_INVALID_DATA};
  const auto* times = reinterpret_cast<const WTSINFOW*>(info.get());
  // Both times count 100-nanosecond steps, so a difference of 600,000,000 is one minute.
  return {.DisconnectTime = times->DisconnectTime.QuadPart,
          .CurrentTime = times->CurrentTime.QuadPart};
}

}  // namespace Platform
