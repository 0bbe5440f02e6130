// Test helper: turns each SDDL argument into a security descriptor, as Windows would hold a file's,
// and prints the plain facts that Platform::FileSecurityFrom reads from its owner and DACL, one
// line each: "O:SID D:(A;IO;0x1F01FF;SID)..." (A allow, D deny, X other; IO inherit-only or -),
// "D:NULL" for a NULL DACL, or "error CODE" where the text is no SDDL.

#include <windows.h>

// After windows.h, which declares what it takes.
#include <sddl.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "platform/UniqueHandle.h"
#include "platform/WindowsFileSecurity.h"

namespace {

char KindLetter(Platform::TAceKind kind) {
  switch (kind) {
    case Platform::TAceKind::Allow:
      return 'A';
    case Platform::TAceKind::Deny:
      return 'D';
    case Platform::TAceKind::Other:
      break;
  }
  return 'X';
}

std::string FactsOf(const std::wstring& sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
    return "error " + std::to_string(::GetLastError());
  }
  const Platform::TUniqueLocalMemory held(descriptor);
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  BOOL present = FALSE;
  ::GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
  ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
  const std::optional<Platform::TFileSecurity> security =
      Platform::FileSecurityFrom(owner, present ? dacl : nullptr);
  if (!security) return "unreadable";
  std::string line = "O:" + security->Owner + " D:";
  if (!security->Dacl) return line + "NULL";
  for (const Platform::TAccessEntry& entry : *security->Dacl) {
    char mask[16];
    std::snprintf(mask, sizeof mask, "0x%lX", entry.Mask);
    line += std::string("(") + KindLetter(entry.Kind) + ";" + (entry.InheritOnly ? "IO" : "-") +
            ";" + mask + ";" + entry.Sid + ")";
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string ascii = argv[i];
    std::cout << FactsOf(std::wstring(ascii.begin(), ascii.end())) << "\n";
  }
  return 0;
}
