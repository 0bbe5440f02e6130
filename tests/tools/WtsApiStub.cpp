// Test helper: a wtsapi32.dll that lists the sessions a test chooses, since Wine's own lists none,
// and records each logoff asked of it. A test puts it into the prefix's system32 and runs a program
// with WINEDLLOVERRIDES=wtsapi32=n. MARROWDENE_TEST_SESSIONS holds the sessions as
// "ID:STATE:USER" or "ID:STATE:USER:CODE" separated by ";" (STATE as WTS_CONNECTSTATE_CLASS spells
// it without "WTS"; an empty USER: none signed in; USER "!CODE": the user's name cannot be read,
// with that error code; a last CODE: the error code its logoff is refused with), or "fail:CODE" for
// a list that cannot be made. Without the variable no session is listed. Each WTSLogoffSession
// call appends "logoff server HANDLE session ID wait BWAIT" (the handle in hexadecimal) to the file
// that MARROWDENE_LOGOFF_LOG names. Parameters are named as in the system's header.

#include <windows.h>
#include <wtsapi32.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueHandle.h"

namespace {

struct TStubSession {
  DWORD Id = 0;
  WTS_CONNECTSTATE_CLASS State = WTSDown;
  std::wstring User;
  DWORD UserError = 0;
  DWORD LogoffError = 0;
};

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next == std::wstring_view::npos ? next : next - at));
    if (next == std::wstring_view::npos) return parts;
    at = next + 1;
  }
}

DWORD Number(std::wstring_view text) {
  DWORD value = 0;
  for (const wchar_t c : text) value = value * 10 + static_cast<DWORD>(c - L'0');
  return value;
}

WTS_CONNECTSTATE_CLASS State(std::wstring_view name) {
  static constexpr std::array<std::wstring_view, 10> names = {
      L"Active", L"Connected", L"ConnectQuery", L"Shadow", L"Disconnected",
      L"Idle",   L"Listen",    L"Reset",        L"Down",   L"Init"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<WTS_CONNECTSTATE_CLASS>(i);
  }
  return WTSDown;
}

std::wstring Variable(const wchar_t* name) {
  std::array<wchar_t, 4096> value{};
  const DWORD length =
      ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  return length > 0 && length < value.size() ? std::wstring(value.data(), length) : L"";
}

// The sessions the variable lists, or the error code the listing fails with (0: none).
DWORD ReadSessions(std::vector<TStubSession>& sessions) {
  const std::wstring text = Variable(L"MARROWDENE_TEST_SESSIONS");
  if (text.empty()) return 0;
  if (text.starts_with(L"fail:")) return Number(std::wstring_view(text).substr(5));
  for (const std::wstring_view entry : Split(text, L';')) {
    const std::vector<std::wstring_view> fields = Split(entry, L':');
    TStubSession session;
    session.Id = Number(fields[0]);
    if (fields.size() > 1) session.State = State(fields[1]);
    if (fields.size() > 2 && fields[2].starts_with(L'!')) {
      session.UserError = Number(fields[2].substr(1));
    } else if (fields.size() > 2) {
      session.User = fields[2];
    }
    if (fields.size() > 3) session.LogoffError = Number(fields[3]);
    sessions.push_back(session);
  }
  return 0;
}

std::string Hex(std::uintptr_t value) {
  std::string text;
  do {
    text.insert(text.begin(), "0123456789abcdef"[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

// Appends the line to the log, as a whole: each write goes to the end, whoever else writes to it.
void Record(const std::string& line) {
  const std::wstring logFile = Variable(L"MARROWDENE_LOGOFF_LOG");
  if (logFile.empty()) return;
  const Platform::TUniqueFileHandle log(::CreateFileW(logFile.c_str(), FILE_APPEND_DATA,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  ::WriteFile(log.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void* Allocate(std::size_t bytes) {
  return ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

}  // namespace

BOOL WINAPI WTSEnumerateSessionsW(HANDLE /*server*/, DWORD /*reserved*/, DWORD /*version*/,
                                  PWTS_SESSION_INFOW* ppSessionInfo, DWORD* pCount) {
  std::vector<TStubSession> sessions;
  if (const DWORD error = ReadSessions(sessions); error != 0) {
    ::SetLastError(error);
    return FALSE;
  }
  auto* info =
      static_cast<WTS_SESSION_INFOW*>(Allocate(sizeof(WTS_SESSION_INFOW) * (sessions.size() + 1)));
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    info[i].SessionId = sessions[i].Id;
    info[i].pWinStationName = const_cast<wchar_t*>(L"Stub");
    info[i].State = sessions[i].State;
  }
  *ppSessionInfo = info;
  *pCount = static_cast<DWORD>(sessions.size());
  return TRUE;
}

BOOL WINAPI WTSQuerySessionInformationW(HANDLE /*server*/, DWORD SessionId,
                                        WTS_INFO_CLASS WTSInfoClass, LPWSTR* ppBuffer,
                                        DWORD* pBytesReturned) {
  std::vector<TStubSession> sessions;
  ReadSessions(sessions);
  for (const TStubSession& session : sessions) {
    if (session.Id != SessionId) continue;
    if (WTSInfoClass != WTSUserName) break;
    if (session.UserError != 0) {
      ::SetLastError(session.UserError);
      return FALSE;
    }
    *pBytesReturned = static_cast<DWORD>((session.User.size() + 1) * sizeof(wchar_t));
    *ppBuffer = static_cast<LPWSTR>(Allocate(*pBytesReturned));
    session.User.copy(*ppBuffer, session.User.size());
    return TRUE;
  }
  ::SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

void WINAPI WTSFreeMemory(PVOID pMemory) { ::HeapFree(::GetProcessHeap(), 0, pMemory); }

BOOL WINAPI WTSLogoffSession(HANDLE hServer, DWORD SessionId, BOOL bWait) {
  Record("logoff server " + Hex(reinterpret_cast<std::uintptr_t>(hServer)) + " session " +
         std::to_string(SessionId) + " wait " + std::to_string(bWait));
  std::vector<TStubSession> sessions;
  ReadSessions(sessions);
  for (const TStubSession& session : sessions) {
    if (session.Id != SessionId) continue;
    if (session.LogoffError != 0) {
      ::SetLastError(session.LogoffError);
      return FALSE;
    }
    return TRUE;
  }
  ::SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
