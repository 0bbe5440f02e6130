// The program's load-configuration directory, for a MinGW-w64 build (MSVC's run-time library has
// one of its own, and its linker sets DependentLoadFlags from /DEPENDENTLOADFLAG). Its one setting:
// the DLLs that the program imports are loaded from System32 alone, before any of the program's
// code runs. It covers those imports only; they are KnownDLLs, whose own dependencies come from
// System32 anyway. GNU ld keeps this structure but does not enter it in the header;
// tools/set-load-config.py does that after the link.

#include <windows.h>

// https://learn.microsoft.com/windows/win32/debug/pe-format#load-configuration-layout
// Size covers DependentLoadFlags (at 0x4e, "Reserved1" in MinGW-w64's headers); every other field
// is 0: no security cookie, no SafeSEH (x86 only), no Control Flow Guard.
extern "C" __attribute__((used)) const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used = {
    .Size = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64),
    .Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
