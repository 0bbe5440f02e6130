#include "shared/AnsiText.h"

namespace Quennick {

std::size_t FindLastBackslash(std::string_view text, LeadByteTest isLeadByte) {
  std::size_t lastBackslash = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isLeadByte(static_cast<unsigned char>(text[at]))) {
      ++at;  // the second byte, whatever it is, belongs to the same character
    } else if (text[at] == '\\') {
      lastBackslash = at;
    }
  }
  return lastBackslash;
}

}  // namespace Quennick
