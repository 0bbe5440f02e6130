#pragma once

// Parameter files held in memory, for the tests and benchmarks of the parameter store. Their bytes
// go through the program's own line splitter, in the pieces the program reads from a real file.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "platform/TextLines.h"
#include "shared/ParamFiles.h"

namespace TestSupport {

// ANSI text read byte for byte, each byte the character of that number (as in Latin-1): what the
// store passes on unchanged stays recognisable in the names asked for.
inline std::u16string Latin1(std::string_view ansi) {
  std::u16string wide;
  for (const char c : ansi) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

class InMemoryParamFiles final : public Quennick::TParamFileAccess {
 public:
  std::u16string programFilePath;
  std::map<std::u16string, std::string> files;  // file name, exactly as asked for -> its bytes
  std::vector<std::u16string> namesAskedFor;    // every name ReadLines was given, in order

  std::u16string ProgramFilePath() override { return programFilePath; }

  std::u16string FromAnsi(std::string_view ansi) override { return Latin1(ansi); }

  void ReadLines(const std::u16string& fileName,
                 const std::function<void(std::string_view)>& onLine) override {
    namesAskedFor.push_back(fileName);
    const auto file = files.find(fileName);
    if (file == files.end()) return;
    Frame::TextLineSplitter splitter;
    std::string_view unread = file->second;
    while (!unread.empty()) {
      const std::string_view piece = unread.substr(0, Frame::TextFileReadSize);
      unread.remove_prefix(piece.size());
      if (!splitter.Feed(piece, onLine)) return;
    }
    splitter.Finish(onLine);
  }
};

}  // namespace TestSupport
