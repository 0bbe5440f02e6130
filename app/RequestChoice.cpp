/*
 * Copies the reason first, so that a logoff, which returns early, carries it while message and
 * timeout keep their defaults.
 */
#include "app/RequestChoice.h"

namespace Marrowdene {

Quennick::TRequestOptions RequestOptionsFor(Quennick::TSessionEnd end, const TRunOptions& options) {
  Quennick::TRequestOptions request;
  request.Reason = options.Reason;
  if (end == Quennick::TSessionEnd::LogOff) return request;
  if (!options.Message.empty()) request.Message = options.Message;
  request.Timeout = options.Delay;
  return request;
}

}  // namespace Marrowdene
