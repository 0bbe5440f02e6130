#include "platform/WindowsMachineRegistry.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/SystemErrors.h"
#include "platform/UniqueHandle.h"

namespace Platform {
namespace {

void CloseKey(HKEY key) { ::RegCloseKey(key); }
using TUniqueKey = TUniqueHandle<HKEY, CloseKey, nullptr>;

// The paths and names asked for are ASCII.
std::wstring Widened(std::string_view text) { return {text.begin(), text.end()}; }

// A failure must never read as "not there", even without a code.
TRegistryRead Failed(LSTATUS status) {
  return {TRegistryAnswer::Failed, ErrorOrUnexplained(static_cast<unsigned long>(status)), 0, {}};
}

TRegistryRead NotFoundOrFailed(LSTATUS status) {
  return status == ERROR_FILE_NOT_FOUND ? TRegistryRead{} : Failed(status);
}

// Opens the key and reads its last write time; on success the key is left open in `key`.
// https://learn.microsoft.com/windows/win32/winprog64/accessing-an-alternate-registry-view
TRegistryRead OpenKey(std::string_view path, TUniqueKey& key) {
  const LSTATUS opened = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, Widened(path).c_str(), 0,
                                         KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put());
  if (opened != ERROR_SUCCESS) return NotFoundOrFailed(opened);
  FILETIME written{};
  // https://learn.microsoft.com/windows/win32/api/winreg/nf-winreg-regqueryinfokeyw
  const LSTATUS queried = ::RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, &written);
  if (queried != ERROR_SUCCESS) return Failed(queried);
  return {TRegistryAnswer::Found,
          0,
          static_cast<unsigned long long>(written.dwHighDateTime) << 32 | written.dwLowDateTime,
          {}};
}

}  // namespace

TRegistryRead TWindowsMachineRegistry::ReadKey(std::string_view path) {
  TUniqueKey key;
  return OpenKey(path, key);
}

TRegistryRead TWindowsMachineRegistry::ReadValue(const TRegistryValueName& value) {
  TUniqueKey key;
  TRegistryRead read = OpenKey(value.Key, key);
  if (read.Answer != TRegistryAnswer::Found) return read;
  const std::wstring valueName = Widened(value.Name);
  // The size first; a value that grows between the two calls is read again.
  // https://learn.microsoft.com/windows/win32/api/winreg/nf-winreg-regqueryvalueexw
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = ::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
  if (status != ERROR_SUCCESS) return NotFoundOrFailed(status);
  if (type != REG_SZ) return read;
  std::vector<wchar_t> text;
  do {
    text.assign(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = ::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(text.data()), &size);
  } while (status == ERROR_MORE_DATA);
  if (status != ERROR_SUCCESS) return NotFoundOrFailed(status);
  if (type != REG_SZ) return read;
  // The stored text need not end with a null, or may end with several.
  std::size_t length = size / sizeof(wchar_t);
  while (length > 0 && text[length - 1] == L'\0') --length;
  read.Text.assign(reinterpret_cast<const char16_t*>(text.data()), length);
  return read;
}

}  // namespace Platform
