#pragma once

// The system's ANSI code page (CP_ACP), in which the program's own text is written.

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Appends the text to ansi in the ANSI code page, strictly: see AppendStrictAnsi.
void WideToAnsiCodePage(std::u16string_view wide, std::string& ansi);

// The ANSI text as UTF-16, for the system's wide calls. Every byte sequence of the code page has
// its character, so the text names the same file either way.
std::u16string AnsiToWide(std::string_view ansi);

// Whether the byte begins a two-byte character of the ANSI code page: in a double-byte one, the
// second byte of a character may be the byte of "\".
bool IsAnsiLeadByte(unsigned char byte);

}  // namespace Platform
