#pragma once

// Whether a file is one that only an administrator could have written: the rule an elevated run
// applies to what it reads, so that no ordinary account can steer it by planting or changing a
// file. The file's owner and DACL come in as plain facts (TFileSecurity), which the Windows adapter
// reads from the open handle (platform/WindowsFileSecurity.h), so that the rule is tried without
// Windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class TAceKind {
  Allow,  // grants its mask to its SID
  Deny,   // takes rights away: never makes a file writable
  Other,  // any other type found in a DACL
};

// One access control entry, its SID in string form ("" where the entry's SID could not be read).
struct TAccessEntry {
  TAceKind Kind = TAceKind::Allow;
  bool InheritOnly = false;  // applies only to what a folder's children inherit, not to the file
  unsigned long Mask = 0;
  std::string Sid;
};

// What the system says of a file on its handle.
struct TFileSecurity {
  std::string Owner;  // string form; empty where the file has none
  // The DACL's entries in order; nullopt for a NULL DACL, which grants everyone every right.
  std::optional<std::vector<TAccessEntry>> Dacl;
  unsigned long Links = 1;    // hard links: names the file has
  bool ReparsePoint = false;  // a symbolic link, junction or other reparse point
};

// The rights that change what a file says, or who may: FILE_WRITE_DATA, FILE_APPEND_DATA,
// WRITE_DAC, WRITE_OWNER, GENERIC_WRITE, GENERIC_ALL and MAXIMUM_ALLOWED.
inline constexpr unsigned long WritingRights = 0x00000002UL | 0x00000004UL | 0x00040000UL |
                                               0x00080000UL | 0x40000000UL | 0x10000000UL |
                                               0x02000000UL;

enum class TTrustFault {
  None,            // only an administrator, SYSTEM, TrustedInstaller or the caller could write it
  Unreadable,      // the system could not give its owner and DACL
  Owner,           // owned by another account
  NullDacl,        // anyone may write it
  OthersMayWrite,  // an allow entry grants another account a right that writes
  HardLinks,       // more than one name: another may lead to it from a folder others write
  ReparsePoint,    // the name leads elsewhere
};

struct TFileTrust {
  TTrustFault Fault = TTrustFault::None;
  std::string Sid;          // Owner: the owner's; OthersMayWrite: the entry's
  unsigned long Mask = 0;   // OthersMayWrite: the entry's access mask
  unsigned long Links = 0;  // HardLinks: how many
  unsigned long Error = 0;  // Unreadable: the system's code
};

// The facts of the file, or why the system could not give them.
struct TFileSecurityAnswer {
  std::optional<TFileSecurity> Security;
  unsigned long Error = 0;
};

// Judges the file for a caller whose user is callerSid (string form; empty where unknown): the
// owner must be SYSTEM, Administrators, TrustedInstaller or the caller; the DACL must not be NULL,
// and no allow entry that reaches the file itself (not inherit-only) may grant a right that writes
// to any other SID (OWNER RIGHTS counts as the owner, deny entries take nothing away); the file has
// one name and is no reparse point. The first fault found is told.
TFileTrust JudgeFileSecurity(const TFileSecurityAnswer& answer, std::string_view callerSid);

}  // namespace Platform
