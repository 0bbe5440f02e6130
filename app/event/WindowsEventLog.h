#pragma once

// The run's event, written to the Application log through the system's event logging.

#include <string>

#include "app/event/EventLog.h"

namespace Marrowdene {

class TWindowsEventLog final : public TEventLogSystem {
 public:
  bool Write(const TRunEvent& event) override;
};

// The system's text for an error code, in UTF-8, without its line end; empty if it has none.
std::string SystemErrorText(unsigned long code);

}  // namespace Marrowdene
