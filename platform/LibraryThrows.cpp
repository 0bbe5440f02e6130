// The helpers through which GCC's run-time library throws when a string or a container is misused
// (a length past its maximum, a position past its end) or an allocation fails.
//
// The library defines them all in one member, which builds std::logic_error and its kin from the
// message. Their message is a string of the library's older, copy-on-write kind, and that member
// pulls in the whole of that older string and, through it, std::random_device: about 50 KB, a
// sixth of this program, for errors that no code of ours catches by their type. These throw the
// same failures without it: the allocation failures as the library's own types, which code here
// catches by type; the others as an exception that carries the library's message, which
// catch (...) and catch (const std::exception&) see as before, and which, caught by nothing, ends
// the run through the terminate handler as before.
//
// Linked into the program as an object of its own, like the terminate handler: the library's own
// members reference some of these, after the linker has left our libraries behind.

#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace {

class TLibraryError final : public std::exception {
 public:
  explicit TLibraryError(const char* message) noexcept : message_(message) {}
  [[nodiscard]] const char* what() const noexcept override { return message_; }

 private:
  const char* message_;
};

}  // namespace

// The library's own names, replaced whole.
// NOLINTBEGIN(cert-dcl58-cpp, bugprone-reserved-identifier)
namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }

void __throw_logic_error(const char* message) { throw TLibraryError(message); }
void __throw_domain_error(const char* message) { throw TLibraryError(message); }
void __throw_invalid_argument(const char* message) { throw TLibraryError(message); }
void __throw_length_error(const char* message) { throw TLibraryError(message); }
void __throw_out_of_range(const char* message) { throw TLibraryError(message); }
// The format's arguments (the position and the size) are left out: no one reads the message.
void __throw_out_of_range_fmt(const char* format, ...) { throw TLibraryError(format); }
void __throw_runtime_error(const char* message) { throw TLibraryError(message); }
void __throw_range_error(const char* message) { throw TLibraryError(message); }
void __throw_overflow_error(const char* message) { throw TLibraryError(message); }
void __throw_underflow_error(const char* message) { throw TLibraryError(message); }

}  // namespace std
// NOLINTEND(cert-dcl58-cpp, bugprone-reserved-identifier)
