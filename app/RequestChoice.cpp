#include "app/RequestChoice.h"

namespace Marrowdene {

Quennick::TShutdownRequestOptions RequestOptionsFor(Quennick::TSessionEnd end,
                                                    const TRunOptions& options) {
  Quennick::TShutdownRequestOptions request;
  request.Reason = options.Reason;
  if (end == Quennick::TSessionEnd::LogOff) return request;
  if (!options.Message.empty()) request.Message = options.Message;
  request.Timeout = options.Delay;
  request.SystemShutdownRequired = request.Timeout > 0 || request.Message.has_value();
  return request;
}

}  // namespace Marrowdene
