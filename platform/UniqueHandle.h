#pragma once

#include <windows.h>

#include <utility>

namespace Platform {

// Owns one system handle and closes it when it goes: moved, never copied.
// Close is the function that frees the handle, and Invalid the value that means "none".
template <class Handle, auto Close, Handle Invalid>
class TUniqueHandle {
 public:
  TUniqueHandle() = default;
  explicit TUniqueHandle(Handle handle) : handle_(handle) {}
  TUniqueHandle(const TUniqueHandle&) = delete;
  TUniqueHandle& operator=(const TUniqueHandle&) = delete;
  TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.release()) {}
  TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~TUniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Invalid; }

  // For the calls that hand a new handle back through a pointer.
  Handle* put() {
    reset();
    return &handle_;
  }

  Handle release() { return std::exchange(handle_, Invalid); }

  void reset(Handle handle = Invalid) {
    const Handle old = std::exchange(handle_, handle);
    if (old != Invalid) Close(old);
  }

 private:
  Handle handle_ = Invalid;
};

inline void CloseKernelHandle(HANDLE handle) { ::CloseHandle(handle); }
inline void DeleteGdiFont(HFONT font) { ::DeleteObject(font); }
inline void FreeLocalMemory(HLOCAL memory) { ::LocalFree(memory); }

// Handles that say "none" with null: tokens, processes, threads.
using TUniqueKernelHandle = TUniqueHandle<HANDLE, CloseKernelHandle, nullptr>;
using TUniqueFont = TUniqueHandle<HFONT, DeleteGdiFont, nullptr>;
// What a call allocated with LocalAlloc for the caller to free, as GetSecurityInfo's descriptor.
using TUniqueLocalMemory = TUniqueHandle<HLOCAL, FreeLocalMemory, nullptr>;

// CreateFile says "none" with INVALID_HANDLE_VALUE, which is not a constant expression.
class TUniqueFileHandle {
 public:
  explicit TUniqueFileHandle(HANDLE handle)
      : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  HANDLE get() const { return handle_.get(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  TUniqueKernelHandle handle_;
};

}  // namespace Platform
