// Test helper: shows what Quennick's EnableShutdownPrivilege leaves in the access token of its
// process. The relay trace shows only a pointer to the privilege record, and Wine's ExitWindowsEx
// does not check the privilege, so this reads the token itself, before and after the call:
//
//   before <attributes>   SeShutdownPrivilege's attributes in hex, or "absent" if the token
//   after <attributes>    does not hold it (2, SE_PRIVILEGE_ENABLED, among them when enabled)

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/UniqueHandle.h"
#include "shared/Quennick.h"

namespace {

void PrintShutdownPrivilege(const char* when) {
  LUID shutdown = {};
  Platform::TUniqueKernelHandle token;
  DWORD size = 0;
  if (!::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown) ||
      !::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put())) {
    std::printf("%s unreadable %lu\n", when, ::GetLastError());
    return;
  }
  // The first call only says how large the list is.
  ::GetTokenInformation(token.get(), TokenPrivileges, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (!::GetTokenInformation(token.get(), TokenPrivileges, buffer.data(), size, &size)) {
    std::printf("%s unreadable %lu\n", when, ::GetLastError());
    return;
  }
  TOKEN_PRIVILEGES privileges = {};
  std::memcpy(&privileges, buffer.data(), sizeof privileges);
  const auto* entries = reinterpret_cast<const LUID_AND_ATTRIBUTES*>(
      buffer.data() + offsetof(TOKEN_PRIVILEGES, Privileges));
  for (DWORD i = 0; i < privileges.PrivilegeCount; ++i) {
    if (entries[i].Luid.LowPart == shutdown.LowPart &&
        entries[i].Luid.HighPart == shutdown.HighPart) {
      std::printf("%s %lx\n", when, entries[i].Attributes);
      return;
    }
  }
  std::printf("%s absent\n", when);
}

}  // namespace

int main() {
  PrintShutdownPrivilege("before");
  Quennick::EnableShutdownPrivilege();
  PrintShutdownPrivilege("after");
  return 0;
}
