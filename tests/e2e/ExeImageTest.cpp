// The built file itself: a GUI program that needs nothing but Windows' own DLLs beside it, declares
// the platform's exploit mitigations, carries a stack protector, and is the same bytes wherever and
// whenever it is built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {
namespace fs = std::filesystem;

std::string Objdump(const std::string& options) {
  return Capture("x86_64-w64-mingw32-objdump " + options + " " +
                 ShellQuoted(MarrowdeneExe().string()));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ExeImage, IsAGuiProgramImportingOnlySystemDlls) {
  const std::string headers = Objdump("-p");
  ASSERT_FALSE(headers.empty()) << "objdump could not read " << MarrowdeneExe();
  EXPECT_NE(headers.find("(Windows GUI)"), std::string::npos) << "no console window may open";

  const std::set<std::string> systemDlls = {"advapi32.dll", "gdi32.dll", "kernel32.dll",
                                            "msvcrt.dll", "user32.dll"};
  std::set<std::string> imported;
  std::istringstream lines(headers);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find("DLL Name: ");
    if (at == std::string::npos) continue;
    std::string dll = line.substr(at + 10);
    std::transform(dll.begin(), dll.end(), dll.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    imported.insert(dll);
  }
  EXPECT_TRUE(imported.contains("advapi32.dll") && imported.contains("user32.dll"));
  for (const std::string& dll : imported) {
    EXPECT_TRUE(systemDlls.contains(dll)) << dll << " would have to be shipped beside the program";
  }
}

// What a security team reads in the header before an exe may go on every machine.
TEST(ExeImage, DeclaresTheExploitMitigations) {
  const std::vector<std::string> headers = Lines(Objdump("-p"));
  ASSERT_FALSE(headers.empty()) << "objdump could not read " << MarrowdeneExe();
  std::set<std::string> declared;
  bool inDllCharacteristics = false;
  for (const std::string& line : headers) {
    if (line.starts_with("DllCharacteristics")) {
      inDllCharacteristics = true;
    } else if (inDllCharacteristics && line.starts_with("\t")) {
      declared.insert(line.substr(line.find_first_not_of('\t')));
    } else {
      inDllCharacteristics = false;
    }
  }
  for (const char* mitigation :
       {"DYNAMIC_BASE", "HIGH_ENTROPY_VA", "NX_COMPAT", "TERMINAL_SERVICE_AWARE"}) {
    EXPECT_TRUE(declared.contains(mitigation)) << mitigation << " is not declared";
  }

  // Without its relocations the loader cannot move the image, whatever DYNAMIC_BASE says.
  bool relocations = false;
  for (const std::string& line : headers) {
    std::istringstream entry(line);
    std::string word;
    std::string address;
    std::string size;
    if (line.find("Base Relocation Directory") != std::string::npos &&
        entry >> word >> word >> address >> size) {
      relocations = std::stoul(size, nullptr, 16) != 0;
    }
  }
  EXPECT_TRUE(relocations) << "no base relocations: the image can only load at its preferred base";
}

// The stack protector's handler, which ends the process when a canary was overwritten, is linked in
// only where compiled code calls it; its message is all of it that a stripped release shows.
// Linked statically, it adds no DLL to the imports (see above).
TEST(ExeImage, HoldsTheStackProtectorsHandler) {
  const std::string bytes = ReadFile(MarrowdeneExe());
  ASSERT_FALSE(bytes.empty()) << "cannot read " << MarrowdeneExe();
  EXPECT_NE(bytes.find("*** stack smashing detected ***"), std::string::npos)
      << "no stack protector: built without -fstack-protector-strong?";
}

// objdump shows a section without IMAGE_SCN_MEM_WRITE as READONLY, and one that holds or may run
// code as CODE.
TEST(ExeImage, NoSectionIsBothWritableAndExecutable) {
  const std::vector<std::string> sections = Lines(Objdump("-h"));
  int flagLines = 0;
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const std::string& flags = sections[i];
    if (flags.find("ALLOC") == std::string::npos) continue;
    ++flagLines;
    const bool code = flags.find("CODE") != std::string::npos;
    const bool writable = flags.find("READONLY") == std::string::npos;
    EXPECT_FALSE(code && writable) << "writable code: " << sections[i - 1];
  }
  EXPECT_GE(flagLines, 3) << "objdump listed too few sections to judge";
}

// A second clean build of the same tree, in another folder and later, gives the same bytes: a
// security team can rebuild the release and compare. Only the program is built, with the same
// preset the tests' build used.
TEST(ExeImage, RebuildsToTheSameBytesInAnotherFolder) {
  const fs::path copy =
      fs::temp_directory_path() / ("marrowdene-rebuild-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  const std::string output = Capture(
      "tar -C " + ShellQuoted(MARROWDENE_SOURCE) +
      " --exclude=./build --exclude=./.git -cf - . | tar -C " + ShellQuoted(copy.string()) +
      " -xf - && cd " + ShellQuoted(copy.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
      " --preset windows -DMARROWDENE_TEST_HELPERS=OFF && " + ShellQuoted(MARROWDENE_CMAKE) +
      " --build --preset windows --target Marrowdene 2>&1");
  const fs::path rebuilt = copy / "build/windows/Marrowdene.exe";
  ASSERT_TRUE(fs::exists(rebuilt)) << output;
  EXPECT_TRUE(ReadFile(rebuilt) == ReadFile(MarrowdeneExe()))
      << "the rebuild in " << copy << " differs: compare them with cmp -l";
  if (!HasFailure()) fs::remove_all(copy);
}

}  // namespace
}  // namespace EndToEnd
