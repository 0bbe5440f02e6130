#pragma once

// Lead-byte tests that stand in for the system's ANSI code page in the tests and benchmarks.

namespace TestSupport {

// A single-byte code page such as 1252: every byte is a character of its own.
inline bool IsSingleByteLeadByte(unsigned char /*byte*/) { return false; }

// Shift-JIS (code page 932): these bytes begin a two-byte character, whose second byte may be the
// byte of "\" ("表" is 0x95 0x5C).
inline bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace TestSupport
