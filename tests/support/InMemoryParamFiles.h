#pragma once

// Parameter files held in memory, for the tests and benchmarks of the parameter store. Their bytes
// go through the program's own decoding and line splitting, in the pieces the program reads from a
// real file, with Latin-1 for the ANSI code page.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FileBytesToLines.h"
#include "platform/text/TextFile.h"
#include "shared/ParamFiles.h"

namespace TestSupport {

// ANSI text read byte for byte, each byte the character of that number (as in Latin-1): what the
// store passes on unchanged stays recognisable in the names asked for.
inline std::u16string Latin1(std::string_view ansi) {
  std::u16string wide;
  for (const char c : ansi) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

class InMemoryParamFiles final : public Quennick::TParamFilesSystem {
 public:
  std::u16string programFilePath;
  std::map<std::u16string, std::string> files;  // file name, exactly as asked for -> its bytes
  // Files whose reading fails after their bytes, with the system's error code: their last line,
  // which no line end closed, is lost, as it is with a real file.
  std::map<std::u16string, unsigned long> failing;
  std::vector<std::u16string> namesAskedFor;  // every name ReadLines was given, in order

  std::u16string ProgramFilePath() override { return programFilePath; }

  std::u16string FromAnsi(std::string_view ansi) override { return Latin1(ansi); }

  // The inverse of Latin1; a character beyond it becomes "?", a pair of surrogates one.
  static void ToLatin1(std::u16string_view wide, std::string& ansi) {
    for (std::size_t i = 0; i < wide.size(); ++i) {
      const char16_t c = wide[i];
      if (c >= 0xD800 && c <= 0xDBFF) ++i;
      ansi.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
  }

  TReading ReadLines(const std::u16string& fileName,
                     const std::function<void(const Platform::TTextLine&)>& onLine) override {
    namesAskedFor.push_back(fileName);
    const auto file = files.find(fileName);
    if (file == files.end()) return {.Fate = Quennick::TFileFate::NotFound, .SystemError = 2};
    Platform::TTextFileLines lines(ToLatin1);
    std::string_view unread = file->second;
    while (!unread.empty()) {
      const std::string_view piece = unread.substr(0, Platform::TextFileReadSize);
      unread.remove_prefix(piece.size());
      if (!lines.Feed(piece, onLine)) return {.Fate = Quennick::TFileFate::Read};
    }
    if (const auto failure = failing.find(fileName); failure != failing.end()) {
      return {.Fate = Quennick::TFileFate::NotReadToItsEnd, .SystemError = failure->second};
    }
    lines.Finish(onLine);
    return {.Fate = Quennick::TFileFate::Read};
  }
};

}  // namespace TestSupport
