#pragma once

#include "platform/MessageBox.h"

namespace Frame {

class TWindowsMessageBox final : public TMessageBoxSystem {
 public:
  std::optional<bool> SomeoneCanSee() override;
  int Show(const char* text, const char* caption, unsigned flags) override;
  unsigned long LastError() override;
};

}  // namespace Frame
