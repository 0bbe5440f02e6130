// Test helper: a wtsapi32.dll that lists the sessions a test chooses, since Wine's own lists none,
// and records each warning and logoff asked of it. A test puts it into the prefix's system32 and
// runs a program with WINEDLLOVERRIDES=wtsapi32=n. MARROWDENE_TEST_SESSIONS holds the sessions as
// "ID:STATE:USER", "ID:STATE:USER:CODE" or "ID:STATE:USER:CODE:SECONDS" separated by ";" (STATE
// as WTS_CONNECTSTATE_CLASS spells it without "WTS"; an empty USER: none signed in; USER
// "DOMAIN\user": a user of that domain; USER "!CODE": the user's name cannot be read, with that
// error code; CODE: the error code its logoff is refused with, 0 or empty for none; SECONDS: how
// long ago it was disconnected, by WTSSessionInfo, negative for a disconnect in the future, "!CODE"
// for times that cannot be read; without it, no disconnect time), or "fail:CODE" for a list that
// cannot be made. Without the variable no session is listed. Once a warning has been sent in the
// process, the sessions are MARROWDENE_TEST_SESSIONS_AFTER_WARNING's where it is set. Each
// WTSSendMessageW call appends "message server HANDLE session ID title TITLE style STYLE timeout
// SECONDS wait BWAIT text TEXT" and each WTSLogoffSession call "logoff server HANDLE session ID
// wait BWAIT" (the handle in hexadecimal, the texts in UTF-8) to the file that
// MARROWDENE_LOGOFF_LOG names. Parameters are named as in the system's header.

#include <windows.h>
#include <wtsapi32.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueHandle.h"

namespace {

struct TStubSession {
  DWORD Id = 0;
  WTS_CONNECTSTATE_CLASS State = WTSDown;
  std::wstring Domain;
  std::wstring User;
  DWORD UserError = 0;
  DWORD LogoffError = 0;
  bool HasDisconnectTime = false;
  long long DisconnectedSeconds = 0;
  DWORD TimesError = 0;
};

// The system's clock as the stand-in tells it: 2022-06-15, in 100 ns units since 1601.
constexpr long long CurrentTime = 133'000'000'000'000'000LL;

// Set in the process once a warning was sent.
constexpr const wchar_t* WarnedVariable = L"MARROWDENE_TEST_WARNED";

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

long long SignedNumber(std::wstring_view text) {
  if (text.starts_with(L'-')) return -static_cast<long long>(Number(text.substr(1)));
  return Number(text);
}

std::wstring Variable(const wchar_t* name) {
  std::array<wchar_t, 4096> value{};
  const DWORD length =
      ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  return length > 0 && length < value.size() ? std::wstring(value.data(), length) : L"";
}

// The sessions the variable lists, or the error code the listing fails with (0: none).
DWORD ReadSessions(std::vector<TStubSession>& sessions) {
  std::wstring text = Variable(L"MARROWDENE_TEST_SESSIONS");
  if (!Variable(WarnedVariable).empty() &&
      !Variable(L"MARROWDENE_TEST_SESSIONS_AFTER_WARNING").empty()) {
    text = Variable(L"MARROWDENE_TEST_SESSIONS_AFTER_WARNING");
  }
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
      const std::size_t slash = fields[2].find(L'\\');
      session.User = fields[2].substr(slash == std::wstring_view::npos ? 0 : slash + 1);
      if (slash != std::wstring_view::npos) session.Domain = fields[2].substr(0, slash);
    }
    if (fields.size() > 3) session.LogoffError = Number(fields[3]);
    if (fields.size() > 4 && fields[4].starts_with(L'!')) {
      session.TimesError = Number(fields[4].substr(1));
    } else if (fields.size() > 4) {
      session.HasDisconnectTime = true;
      session.DisconnectedSeconds = SignedNumber(fields[4]);
    }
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

std::string Utf8(const wchar_t* text, DWORD bytes) {
  const int units = static_cast<int>(bytes / sizeof(wchar_t));
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, units, utf8.data(), size, nullptr, nullptr);
  return utf8;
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

// A copy of the bytes in memory the caller frees with WTSFreeMemory.
BOOL Answer(const void* bytes, std::size_t size, LPWSTR* ppBuffer, DWORD* pBytesReturned) {
  *pBytesReturned = static_cast<DWORD>(size);
  *ppBuffer = static_cast<LPWSTR>(Allocate(size));
  std::memcpy(*ppBuffer, bytes, size);
  return TRUE;
}

BOOL AnswerText(const std::wstring& text, LPWSTR* ppBuffer, DWORD* pBytesReturned) {
  return Answer(text.c_str(), (text.size() + 1) * sizeof(wchar_t), ppBuffer, pBytesReturned);
}

BOOL WINAPI WTSQuerySessionInformationW(HANDLE /*server*/, DWORD SessionId,
                                        WTS_INFO_CLASS WTSInfoClass, LPWSTR* ppBuffer,
                                        DWORD* pBytesReturned) {
  std::vector<TStubSession> sessions;
  ReadSessions(sessions);
  for (const TStubSession& session : sessions) {
    if (session.Id != SessionId) continue;
    switch (WTSInfoClass) {
      case WTSUserName:
      case WTSDomainName:
        if (session.UserError != 0) {
          ::SetLastError(session.UserError);
          return FALSE;
        }
        return AnswerText(WTSInfoClass == WTSUserName ? session.User : session.Domain, ppBuffer,
                          pBytesReturned);
      case WTSConnectState: {
        const INT state = session.State;
        return Answer(&state, sizeof state, ppBuffer, pBytesReturned);
      }
      case WTSSessionInfo: {
        if (session.TimesError != 0) {
          ::SetLastError(session.TimesError);
          return FALSE;
        }
        WTSINFOW info{};
        info.State = session.State;
        info.SessionId = session.Id;
        info.CurrentTime.QuadPart = CurrentTime;
        if (session.HasDisconnectTime) {
          info.DisconnectTime.QuadPart = CurrentTime - session.DisconnectedSeconds * 10'000'000LL;
        }
        return Answer(&info, sizeof info, ppBuffer, pBytesReturned);
      }
      default:
        break;
    }
    break;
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

BOOL WINAPI WTSSendMessageW(HANDLE hServer, DWORD SessionId, LPWSTR pTitle, DWORD TitleLength,
                            LPWSTR pMessage, DWORD MessageLength, DWORD Style, DWORD Timeout,
                            DWORD* pResponse, BOOL bWait) {
  Record("message server " + Hex(reinterpret_cast<std::uintptr_t>(hServer)) + " session " +
         std::to_string(SessionId) + " title " + Utf8(pTitle, TitleLength) + " style " +
         std::to_string(Style) + " timeout " + std::to_string(Timeout) + " wait " +
         std::to_string(bWait) + " text " + Utf8(pMessage, MessageLength));
  ::SetEnvironmentVariableW(WarnedVariable, L"1");
  // https://learn.microsoft.com/windows/win32/api/wtsapi32/nf-wtsapi32-wtssendmessagew
  *pResponse = IDASYNC;  // not waited for
  return TRUE;
}
