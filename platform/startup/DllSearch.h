#pragma once

namespace Platform {

// Makes the system load every DLL that this process asks for later, and those DLLs' own
// dependencies, from System32 only, never from the program's folder or the current directory: the
// message box, the privilege and the shutdown calls load further DLLs at run time, and a folder
// that others can write must not be able to supply one. Windows 7 without KB2533623 lacks
// SetDefaultDllDirectories; there the search order stays the system's default, and the call
// returns false. Safe to call before the C run-time library has started: it uses kernel32 alone.
bool LoadDllsFromSystem32Only();

}  // namespace Platform
