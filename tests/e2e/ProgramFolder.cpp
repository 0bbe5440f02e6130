/*
 * Stages files under Linux directories that stand for Windows drives. Both placeholders come from
 * the one directory taken at construction, so each call on an object resolves them alike.
 * PutProgram has to run before CommandLine, which quotes the path it stored.
 */
#include "tests/e2e/ProgramFolder.h"

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace fs = std::filesystem;

namespace {

std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
  // The search resumes after the inserted value, so a value that contains the placeholder is not
  // expanded again and the loop ends.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

}  // namespace

ProgramFolder::ProgramFolder() : directory_(ScratchDirectory()) {}

std::string ProgramFolder::Resolved(std::string_view text) const {
  return Replaced(Replaced(std::string(text), "{dir}", WindowsPath(directory_)), "{id}",
                  directory_.filename().string());
}

void ProgramFolder::PutProgram(std::string_view windowsPath) {
  program_ = Resolved(windowsPath);
  const fs::path program = LinuxPath(program_);
  fs::create_directories(program.parent_path());
  // Throws if the target exists, so one path can't take the program twice.
  fs::copy_file(MarrowdeneExe(), program);
}

void ProgramFolder::PutFile(std::string_view windowsPath, const std::string& bytes) const {
  const std::string path = Resolved(windowsPath);
  if (path.ends_with('\\')) {
    fs::create_directories(LinuxPath(path));
    return;
  }
  fs::create_directories(LinuxPath(path).parent_path());
  WriteFile(LinuxPath(path), bytes);
}

std::string ProgramFolder::CommandLine(std::string_view arguments) const {
  return "\"" + program_ + "\" " + Resolved(arguments);
}

fs::path LinuxPath(std::string_view windowsPath) {
  // Without the "C:\" the rest is relative; a leading slash would make the join below discard the
  // drive's directory.
  std::string rest(windowsPath.substr(3));
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  return DriveDirectory(windowsPath.at(0)) / rest;
}

}  // namespace EndToEnd
