#pragma once

// Security identifiers, as the system hands them over (their bytes) and as people and the record
// read them ("S-1-5-32-544"). Nothing here touches the system.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A security identifier as its bytes; two SIDs are equal when their bytes are.
using TSid = std::vector<unsigned char>;

// The accounts and groups that may own what an elevated run reads, in their string form.
inline constexpr std::string_view LocalSystemSid = "S-1-5-18";
inline constexpr std::string_view LocalServiceSid = "S-1-5-19";
inline constexpr std::string_view NetworkServiceSid = "S-1-5-20";
inline constexpr std::string_view AdministratorsSid = "S-1-5-32-544";
inline constexpr std::string_view TrustedInstallerSid =
    "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
// Stands for whoever owns the object: what it grants, the owner holds.
inline constexpr std::string_view OwnerRightsSid = "S-1-3-4";

// The SID in its string form, as ConvertSidToStringSid spells it: "S-", the revision, the
// identifier authority (in decimal, or in hexadecimal from 2^32 on) and each sub-authority; empty
// for bytes that are no SID.
// https://learn.microsoft.com/windows/win32/secauthz/sid-components
std::string SidText(const TSid& sid);

}  // namespace Platform
