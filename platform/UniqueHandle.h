#pragma once

#include <windows.h>

#include <utility>

namespace Frame {

// Owns one system handle and closes it when it goes: moved, never copied.
// Close is the function that frees the handle, and Invalid the value that means "none".
template <class Handle, auto Close, Handle Invalid>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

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

// Handles that say "none" with null: tokens, processes, threads.
using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle, nullptr>;
using UniqueFont = UniqueHandle<HFONT, DeleteGdiFont, nullptr>;

// CreateFile says "none" with INVALID_HANDLE_VALUE, which is not a constant expression.
class UniqueFileHandle {
 public:
  explicit UniqueFileHandle(HANDLE handle)
      : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  HANDLE get() const { return handle_.get(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  UniqueKernelHandle handle_;
};

}  // namespace Frame
