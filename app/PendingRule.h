#pragma once

// IfNotPending=Skip: a shutdown or restart is asked only where Windows has work to finish at a
// restart, as the signs it leaves in HKEY_LOCAL_MACHINE (64-bit view) say. Never on a guess: a
// sign that cannot be read stops the run, unless another says a restart is pending.

#include <string>
#include <string_view>
#include <vector>

#include "platform/MachineRegistry.h"

namespace Marrowdene {

// The keys and values read, under HKEY_LOCAL_MACHINE.
inline constexpr std::string_view ServicingKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\RebootPending";
inline constexpr std::string_view WindowsUpdateKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update\\RebootRequired";
inline constexpr std::string_view ActiveComputerNameKey =
    "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName";
inline constexpr std::string_view ComputerNameKey =
    "SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
inline constexpr std::string_view ComputerNameValue = "ComputerName";
inline constexpr std::string_view NetlogonKey = "SYSTEM\\CurrentControlSet\\Services\\Netlogon";
inline constexpr std::string_view JoinDomainValue = "JoinDomain";
inline constexpr std::string_view AvoidSpnSetValue = "AvoidSpnSet";

enum class TSignAnswer { NotPending, Pending, Unreadable };

struct TSignRead {
  std::string_view Name;  // the sign, for the record: "servicing", "Windows Update", ...
  TSignAnswer Answer = TSignAnswer::NotPending;
  unsigned long Error = 0;  // Unreadable: the system's error code
  // Pending: the last write time of the key that holds the sign (FILETIME, UTC), the time it has
  // been pending since as far as Windows records it.
  unsigned long long Since = 0;
};

struct TPendingDecision {
  std::vector<TSignRead> Signs;  // every sign, in a fixed order
  bool Pending = false;          // one says a restart is pending: the run goes on
  // Where none says so: 0 (the restart is not needed), or the error code of the first sign that
  // could not be read.
  unsigned long ExitCode = 0;
};

// Reads each sign: servicing (the key exists), Windows Update (the key exists), a new computer
// name (the active name differs from the one set), a domain join (JoinDomain or AvoidSpnSet).
TPendingDecision ReadPendingSigns(Platform::TMachineRegistrySystem& registry);

// A FILETIME as "2026-12-17 20:05:03 UTC".
std::string FileTimeText(unsigned long long fileTime);

}  // namespace Marrowdene
