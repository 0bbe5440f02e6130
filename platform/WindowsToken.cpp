/*
 * Reads token information in two calls, one for the size and one for the data, and copies SIDs out
 * of it.
 */
#include "platform/WindowsToken.h"

namespace Platform {

std::vector<SID_AND_ATTRIBUTES> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD needed = 0;
  ::GetTokenInformation(token, kind, nullptr, 0, &needed);
  if (needed == 0) return {};
  // Rounds up: 44 bytes with 16-byte elements make 44 / 16 + 1 = 3 elements, 48 bytes.
  std::vector<SID_AND_ATTRIBUTES> buffer(needed / sizeof(SID_AND_ATTRIBUTES) + 1);
  if (!::GetTokenInformation(token, kind, buffer.data(),
                             static_cast<DWORD>(buffer.size() * sizeof(SID_AND_ATTRIBUTES)),
                             &needed)) {
    return {};
  }
  return buffer;
}

TSid SidBytes(PSID sid) {
  const auto* bytes = static_cast<const unsigned char*>(sid);
  return TSid(bytes, bytes + ::GetLengthSid(sid));
}

std::optional<TSid> TokenUserSid(HANDLE token) {
  const std::vector<SID_AND_ATTRIBUTES> buffer = TokenInformation(token, TokenUser);
  if (buffer.empty() || !::IsValidSid(buffer[0].Sid)) return std::nullopt;
  // The SID lies inside buffer, so its bytes are copied before buffer goes.
  return SidBytes(buffer[0].Sid);
}

}  // namespace Platform
