#pragma once

// A file's owner and DACL written as SDDL ("O:BAD:(A;;FA;;;SY)(A;;0x2;;;WD)"), read into the plain
// facts that the trust rule judges: the tests write descriptors the way an admin reads them in
// icacls or PowerShell, and the Windows-side test hands the same strings to
// ConvertStringSecurityDescriptorToSecurityDescriptorW. Only what the tests write is understood:
// an owner, a DACL ("D:NO_ACCESS_CONTROL" is a NULL one), allow and deny entries, the
// inherit-only flag, the rights' two-letter names or a hexadecimal mask, and SIDs by alias or in
// full.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileTrust.h"

namespace TestSupport {

inline std::string SddlSid(std::string_view sid) {
  constexpr std::pair<std::string_view, std::string_view> aliases[] = {
      {"SY", "S-1-5-18"}, {"BA", "S-1-5-32-544"}, {"BU", "S-1-5-32-545"},
      {"WD", "S-1-1-0"},  {"CO", "S-1-3-0"},      {"OW", "S-1-3-4"},
      {"AU", "S-1-5-11"}, {"LS", "S-1-5-19"},     {"NS", "S-1-5-20"},
  };
  for (const auto& [alias, full] : aliases) {
    if (sid == alias) return std::string(full);
  }
  return std::string(sid);
}

inline unsigned long SddlRights(std::string_view rights) {
  if (rights.starts_with("0x")) return std::strtoul(std::string(rights).c_str(), nullptr, 16);
  constexpr std::pair<std::string_view, unsigned long> names[] = {
      {"FA", 0x1F01FF},   {"FR", 0x120089},   {"FW", 0x120116},   {"FX", 0x1200A0},
      {"GA", 0x10000000}, {"GW", 0x40000000}, {"GR", 0x80000000}, {"GX", 0x20000000},
      {"WD", 0x40000},    {"WO", 0x80000},    {"RC", 0x20000},    {"SD", 0x10000},
  };
  unsigned long mask = 0;
  for (std::size_t at = 0; at + 2 <= rights.size(); at += 2) {
    for (const auto& [name, value] : names) {
      if (rights.substr(at, 2) == name) mask |= value;
    }
  }
  return mask;
}

// The fields of one "(type;flags;rights;object;inherited object;sid)".
inline Platform::TAccessEntry SddlAce(std::string_view ace) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t semicolon = ace.find(';', at);
    fields.push_back(ace.substr(at, semicolon - at));
    if (semicolon == std::string_view::npos) break;
    at = semicolon + 1;
  }
  fields.resize(6);
  const Platform::TAceKind kind = fields[0] == "A"   ? Platform::TAceKind::Allow
                                  : fields[0] == "D" ? Platform::TAceKind::Deny
                                                     : Platform::TAceKind::Other;
  return {.Kind = kind,
          .InheritOnly = fields[1].find("IO") != std::string_view::npos,
          .Mask = SddlRights(fields[2]),
          .Sid = SddlSid(fields[5])};
}

// The owner and DACL of the SDDL text, with one link and no reparse point.
inline Platform::TFileSecurity SddlFacts(std::string_view sddl) {
  Platform::TFileSecurity security;
  const std::size_t dacl = sddl.find("D:");
  if (sddl.starts_with("O:")) security.Owner = SddlSid(sddl.substr(2, dacl - 2));
  if (dacl == std::string_view::npos) return security;
  std::string_view rest = sddl.substr(dacl + 2);
  if (rest.starts_with("NO_ACCESS_CONTROL")) return security;
  security.Dacl.emplace();
  while (rest.starts_with('(')) {
    const std::size_t close = rest.find(')');
    security.Dacl->push_back(SddlAce(rest.substr(1, close - 1)));
    rest.remove_prefix(close + 1);
  }
  return security;
}

}  // namespace TestSupport
