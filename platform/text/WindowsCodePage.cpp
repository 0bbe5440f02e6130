/*
 * Converts text between UTF-16 and the ANSI code page. Towards ANSI, AppendStrictAnsi gets a
 * stateless adapter over the system calls; the way back measures, then fills.
 */
#include "platform/text/WindowsCodePage.h"

#include <windows.h>

#include "platform/text/CodePage.h"

namespace Platform {
namespace {

// On Windows wchar_t is the UTF-16 code unit.
const wchar_t* Units(std::u16string_view wide) {
  return reinterpret_cast<const wchar_t*>(wide.data());
}

// https://learn.microsoft.com/windows/win32/api/stringapiset/nf-stringapiset-widechartomultibyte
class TWindowsCodePage final : public TCodePageSystem {
 public:
  bool IsUtf8() const override { return ::GetACP() == CP_UTF8; }

  int FromWide(std::u16string_view wide, bool exactOnly, const char* defaultChar, char* out,
               int outSize) const override {
    // With the flag, a character lacking an exact counterpart becomes defaultChar, not a
    // lookalike. An outSize of 0 only asks for the length needed.
    return ::WideCharToMultiByte(CP_ACP, exactOnly ? WC_NO_BEST_FIT_CHARS : 0, Units(wide),
                                 static_cast<int>(wide.size()), out, outSize, defaultChar, nullptr);
  }
};

}  // namespace

void WideToAnsiCodePage(std::u16string_view wide, std::string& ansi) {
  AppendStrictAnsi(wide, TWindowsCodePage(), ansi);
}

std::u16string AnsiToWide(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int count = static_cast<int>(ansi.size());
  // Without a buffer the call only counts units, with no terminator: in Shift-JIS, 0x95 0x5C gives
  // count 2, size 1.
  const int size = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), count, nullptr, 0);
  // Should the system fail, the text names no file rather than the current directory.
  if (size <= 0) return std::u16string(ansi.size(), u'?');
  std::u16string wide(static_cast<std::size_t>(size), u'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), count, reinterpret_cast<wchar_t*>(wide.data()),
                        size);
  return wide;
}

// Judges the value alone: a second byte can match too, so callers must step from the text's start.
bool IsAnsiLeadByte(unsigned char byte) { return ::IsDBCSLeadByteEx(CP_ACP, byte) != FALSE; }

}  // namespace Platform
