// Fuzzes the reading of the options beside the words: Delay= and Reason= parsed from any text, and
// every option read from any list, for any action word. A value accepted is within its limits and
// reads back to itself; an entry refused is one the list holds; nothing crashes.
//
// Input: a byte that picks the action word, then items split at LF; the first item is also parsed
// on its own as a delay and as a reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/RunOptions.h"
#include "platform/text/Utf8.h"
#include "shared/ParamList.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using Fuzz::Check;
using Marrowdene::TRunOptions;
using Quennick::TSessionEnd;

// Decimal digits without the zeros in front; "0" for none but zeros.
std::string WithoutLeadingZeros(std::string_view digits) {
  const std::string_view rest =
      digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  return rest.empty() ? "0" : std::string(rest);
}

void CheckDelay(std::string_view text) {
  const std::optional<unsigned long> delay = Marrowdene::ParseDelay(text);
  if (!delay) return;
  Check(*delay <= Marrowdene::MaxDelaySeconds, "a delay accepted is at most ten years");
  Check(text.find_first_not_of("0123456789") == std::string_view::npos,
        "a delay accepted is decimal digits only");
  Check(std::to_string(*delay) == WithoutLeadingZeros(text),
        "a delay accepted is the number its digits say");
}

void CheckReason(std::string_view text) {
  const std::optional<unsigned long> reason = Marrowdene::ParseReason(text);
  if (!reason) return;
  const unsigned long flags = *reason & 0xFF000000UL;
  const unsigned long major = (*reason >> 16) & 0xFFUL;
  const unsigned long minor = *reason & 0xFFFFUL;
  Check(flags == 0 || flags == Quennick::ReasonFlagPlanned ||
            flags == Marrowdene::ReasonFlagUserDefined,
        "a reason accepted is planned, user-defined or neither");
  const std::string prefix = flags == Quennick::ReasonFlagPlanned         ? "P:"
                             : flags == Marrowdene::ReasonFlagUserDefined ? "U:"
                                                                          : "";
  const std::string written = prefix + std::to_string(major) + ":" + std::to_string(minor);
  Check(Marrowdene::ParseReason(written) == reason, "a reason accepted reads back to itself");
  // Written back, it is the text as given, but for the prefix's case and zeros in front.
  std::string_view numbers = text.substr(prefix.size());
  const std::size_t colon = numbers.find(':');
  Check(written == prefix + WithoutLeadingZeros(numbers.substr(0, colon)) + ":" +
                       WithoutLeadingZeros(numbers.substr(colon + 1)),
        "a reason accepted is the numbers its text says");
}

void CheckOptions(const Quennick::TParamList& list, std::optional<TSessionEnd> action) {
  const Marrowdene::TRunOptionsRead read = Marrowdene::ReadRunOptions(list, action);
  const TRunOptions& options = read.Options;
  const TRunOptions defaults;
  Check(options.WhatIf == Quennick::HasSwitch(list, Marrowdene::WhatIfWord), "WhatIf as listed");
  if (read.Invalid) {
    Check(action.has_value(), "without an action word no value is checked");
    Check(read.Invalid->Index < list.EntryCount() &&
              list.Entry(read.Invalid->Index) == read.Invalid->Entry,
          "the entry refused is the list's own, at its place");
    Check(!read.Invalid->Why.empty(), "an entry refused says why");
  }
  if (read.Invalid || !action) {
    Check(options.Delay == defaults.Delay && options.Message == defaults.Message &&
              options.Reason == defaults.Reason && !options.SkipIfSignedIn,
          "values neither read nor checked keep their defaults");
    return;
  }
  Check(!options.Abort, "Abort only without an action word");
  Check(options.Delay <= Marrowdene::MaxDelaySeconds, "the delay within its limit");
  Check(Platform::Utf16Length(options.Message) <= Marrowdene::MaxMessageUnits,
        "the message within its limit");
  if (!options.Message.empty()) {
    Check(Quennick::GetParamValue(list, Marrowdene::MessageKey) == options.Message,
          "the message is the listed one");
  }
  if (*action == TSessionEnd::LogOff) {
    Check(options.Delay == 0 && options.Message.empty() && !options.SkipIfSignedIn,
          "a logoff has no countdown, message or session check");
  }
  const std::string delay = Quennick::GetParamValue(list, Marrowdene::DelayKey);
  if (options.Delay != 0) {
    Check(Marrowdene::ParseDelay(delay) == options.Delay, "the delay is the listed one");
  }
  const std::string reason = Quennick::GetParamValue(list, Marrowdene::ReasonKey);
  if (!reason.empty()) {
    Check(Marrowdene::ParseReason(reason) == options.Reason, "the reason is the listed one");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::optional<TSessionEnd> actions[] = {std::nullopt, TSessionEnd::LogOff,
                                                TSessionEnd::ShutDown, TSessionEnd::Restart};
  const std::optional<TSessionEnd> action = actions[data[0] % 4];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckDelay(text.substr(0, text.find('\n')));
  CheckReason(text.substr(0, text.find('\n')));

  Quennick::TParamList list;
  while (true) {
    const std::size_t lf = text.find('\n');
    list.AppendItem(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  CheckOptions(list, action);
  return 0;
}
