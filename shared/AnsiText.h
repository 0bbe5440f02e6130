#pragma once

// Texts in the system's ANSI code page. In a double-byte code page (Shift-JIS, GBK, Big5, UHC) a
// character may take two bytes, and its second byte may be the byte of "\" ("表" is 0x95 0x5C in
// Shift-JIS): a "\" is only known for one when the text is read from its start.

#include <cstddef>
#include <string_view>

namespace Quennick {

// True if the byte begins a two-byte character in the system's ANSI code page; never true in a
// single-byte code page.
using LeadByteTest = bool (*)(unsigned char byte);

// The position of the last "\" that is a character of its own, not the second byte of one; npos if
// there is none.
std::size_t FindLastBackslash(std::string_view text, LeadByteTest isLeadByte);

}  // namespace Quennick
