/*
 * Shows UTF-8 text in a Windows message box.
 */
#pragma once

#include "platform/MessageBox.h"

namespace Platform {

class TWindowsMessageBox final : public TMessageBoxSystem {
 public:
  // Blocks until answered; Error is filled only when Button is not positive.
  TMessageBoxAnswer Show(const char* text, const char* caption, unsigned flags) override;
};

}  // namespace Platform
