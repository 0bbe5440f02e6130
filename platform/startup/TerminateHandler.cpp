// The handler that std::terminate calls by default when GCC's run-time library is linked in: an
// exception that nothing catches ends the program here.
//
// The library's own default prints the exception's type to stderr, demangled, then aborts. A
// program of the Windows subsystem has no console to print to, and the demangler that the print
// needs is a sixth of this program's size. This one ends the run the same way, by abort(), and
// says why where the program's other diagnostics go: the debugger's output.
//
// Linked into the program as an object of its own, not from a static library: the reference to
// the handler comes from the run-time library itself, after the linker has left our libraries
// behind, so a library member would never be chosen over the library's own.

#include <windows.h>

#include <cstdlib>

namespace __gnu_cxx {  // NOLINT(cert-dcl58-cpp): the library's extension point, replaced whole

// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
void __verbose_terminate_handler() {
  ::OutputDebugStringA("An exception that nothing caught ended the program.");
  std::abort();
}

}  // namespace __gnu_cxx
