#include "platform/Sids.h"

#include <cstddef>
#include <cstdint>

namespace Platform {
namespace {

// The revision, the number of sub-authorities and the six bytes of the identifier authority.
constexpr std::size_t SidHeaderBytes = 8;
constexpr std::size_t MaxSubAuthorities = 15;

}  // namespace

std::string SidText(const TSid& sid) {
  if (sid.size() < SidHeaderBytes) return {};
  const std::size_t count = sid[1];
  if (sid[0] != 1 || count > MaxSubAuthorities || sid.size() != SidHeaderBytes + 4 * count) {
    return {};
  }
  // The authority is big-endian, each sub-authority little-endian.
  std::uint64_t authority = 0;
  for (std::size_t i = 2; i < SidHeaderBytes; ++i) authority = authority << 8 | sid[i];
  std::string text = "S-1-";
  if (authority < (std::uint64_t{1} << 32)) {
    text += std::to_string(authority);
  } else {
    constexpr std::string_view digits = "0123456789ABCDEF";
    text += "0x";
    for (int shift = 44; shift >= 0; shift -= 4) text += digits[(authority >> shift) & 0xFU];
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = SidHeaderBytes + 4 * i;
    std::uint32_t part = 0;
    for (std::size_t byte = 4; byte-- > 0;) part = part << 8 | sid[at + byte];
    text += "-" + std::to_string(part);
  }
  return text;
}

}  // namespace Platform
