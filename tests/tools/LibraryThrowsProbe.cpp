// Misuses strings, vectors and an allocator the way only a fault could, with the run-time
// library's throw helpers that the program links in place of the library's own
// (platform/LibraryThrows.cpp), and prints how each failure arrived: one line per case, its name
// and the type it was caught as. The last case is caught by nothing.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

template <class Misuse>
void Try(const char* name, Misuse misuse) {
  try {
    misuse();
    std::printf("%s: nothing thrown\n", name);
  } catch (const std::bad_array_new_length&) {
    std::printf("%s: std::bad_array_new_length\n", name);
  } catch (const std::bad_alloc&) {
    std::printf("%s: std::bad_alloc\n", name);
  } catch (const std::exception& error) {
    std::printf("%s: std::exception: %s\n", name, error.what());
  } catch (...) {
    std::printf("%s: something else\n", name);
  }
}

}  // namespace

int main() {
  Try("substr", [] { static_cast<void>(std::string("ab").substr(3)); });
  Try("string reserve", [] {
    std::string text;
    text.reserve(text.max_size() + 1);
  });
  Try("vector at", [] { static_cast<void>(std::vector<int>(2).at(2)); });
  Try("vector reserve", [] {
    std::vector<int> numbers;
    numbers.reserve(numbers.max_size() + 1);
  });
  Try("allocate", [] {
    std::allocator<std::int64_t> allocator;
    allocator.deallocate(allocator.allocate(SIZE_MAX / 2), SIZE_MAX / 2);
  });
  std::fflush(stdout);
  static_cast<void>(std::string("ab").substr(3));
  std::printf("went on\n");
  return 0;
}
