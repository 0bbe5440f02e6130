#include "ParamFiles.h"

#include <algorithm>

#include "AnsiText.h"
#include "ParamList.h"

namespace Quennick {
namespace {

constexpr std::string_view PathKey = "Path=";

}  // namespace

std::string ProgramParamFileName(std::string_view programFilePath, LeadByteTest isLeadByte) {
  std::string_view name = programFilePath.substr(
      0, programFilePath.size() - std::min<std::size_t>(3, programFilePath.size()));
  if (const std::size_t slash = FindLastBackslash(name, isLeadByte);
      slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  return std::string(name) + "PAR";
}

void ReadParamFiles(TParamList& list, const std::string& dir, TParamFileAccess& files,
                    LeadByteTest isLeadByte) {
  const auto appendLine = [&list](std::string_view line) { list.AppendItem(line); };
  files.ReadLines(dir + ProgramParamFileName(files.ProgramFilePath(), isLeadByte), appendLine);
  files.ReadLines(dir + std::string(CommonParamFileName), appendLine);
  KeepLastPathEntry(list);
}

std::string ResolveParamDir(TParamList& list, std::string fallback, TParamFileAccess& files,
                            LeadByteTest isLeadByte) {
  // Only the command line's entries are in the list yet: its first "Path=" names the directory.
  std::string dir = GetParamValue(list, PathKey);
  if (dir.empty()) {
    dir = files.ProgramFilePath();
    const std::size_t lastBackslash = FindLastBackslash(dir, isLeadByte);
    dir.resize(lastBackslash == std::string::npos ? 0 : lastBackslash + 1);
    if (UpperCaseAscii(dir).starts_with(UpperCaseAscii(BuildOutputDir))) dir = std::move(fallback);
  }
  AddTrailingBackslash(dir, isLeadByte);
  ReadParamFiles(list, dir, files, isLeadByte);

  // A "Path=" that the files bring in is not followed; it only names the directory returned.
  if (std::string named = GetParamValue(list, PathKey); !named.empty()) {
    dir = std::move(named);
    AddTrailingBackslash(dir, isLeadByte);
  }
  return dir;
}

}  // namespace Quennick
