#pragma once

// Stages a run in the session: a copy of the program and the files around it, at Windows paths in
// which "{dir}" stands for a new directory of the run's own on drive C, and "{id}" for a name no
// other run uses (on the drives, such as D:, that runs share).

#include <filesystem>
#include <string>
#include <string_view>

namespace EndToEnd {

class ProgramFolder {
 public:
  ProgramFolder();

  // The text with "{dir}" and "{id}" replaced.
  std::string Resolved(std::string_view text) const;

  // Puts a copy of the built program at the path, making its folders.
  void PutProgram(std::string_view windowsPath = "{dir}\\Marrowdene.exe");

  // Writes the bytes, as they are, to the file at the path, making its folders. A path that ends
  // with "\" is made a directory instead.
  void PutFile(std::string_view windowsPath, const std::string& bytes = {}) const;

  // The command line that starts the program put last, with the arguments resolved.
  std::string CommandLine(std::string_view arguments) const;

  // The run's own directory on drive C.
  const std::filesystem::path& Directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
  std::string program_;
};

// Where a path of the session ("C:\...", "D:\...") lies on Linux.
std::filesystem::path LinuxPath(std::string_view windowsPath);

}  // namespace EndToEnd
