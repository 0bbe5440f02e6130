#pragma once

// Parameter files held in memory, for the tests and benchmarks of the parameter store. Their bytes
// go through the program's own line splitter, in the pieces the program reads from a real file.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ParamFiles.h"
#include "TextFile.h"
#include "TextLines.h"

namespace TestSupport {

class InMemoryParamFiles final : public Quennick::TParamFileAccess {
 public:
  std::string programFilePath;
  std::map<std::string, std::string> files;  // file name, exactly as asked for -> its bytes
  std::vector<std::string> namesAskedFor;    // every name ReadLines was given, in order

  std::string ProgramFilePath() override { return programFilePath; }

  void ReadLines(const std::string& fileName,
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
