/*
 * Measures the converted text first, then writes it straight onto the end of the caller's string,
 * whose earlier contents stay whatever the outcome.
 */
#include "platform/text/CodePage.h"

namespace Platform {

void AppendStrictAnsi(std::u16string_view wide, const TCodePageSystem& codePage,
                      std::string& ansi) {
  if (wide.empty()) return;
  const bool exactOnly = !codePage.IsUtf8();
  const char* defaultChar = exactOnly ? "?" : nullptr;
  const int size = codePage.FromWide(wide, exactOnly, defaultChar, nullptr, 0);
  const std::size_t at = ansi.size();
  if (size > 0) {
    ansi.resize(at + static_cast<std::size_t>(size));
    if (codePage.FromWide(wide, exactOnly, defaultChar, ansi.data() + at, size) == size) return;
    // Drops the bytes of a failed or differently sized second call, so the question marks directly
    // follow the earlier text.
    ansi.resize(at);
  }
  // The characters still stand, as ones that match nothing.
  ansi.append(wide.size(), '?');
}

}  // namespace Platform
