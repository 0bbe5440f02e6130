// The zip an admin downloads: what it holds, and that the program runs from the unpacked folder
// with nothing else installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WineRun.h"

namespace EndToEnd {
namespace {
namespace fs = std::filesystem;

const std::string PackageName = std::string("Marrowdene-") + MARROWDENE_VERSION + "-win64";

fs::path PackageZip() { return fs::path(MARROWDENE_WINDOWS_BUILD) / (PackageName + ".zip"); }

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Package : public testing::Test {
 protected:
  // Unpacks the zip into a new folder on the prefix's drive C and returns the package's folder.
  static fs::path Unpack() {
    const fs::path into = ScratchDirectory();
    Capture("cd " + ShellQuoted(into.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
            " -E tar xf " + ShellQuoted(PackageZip().string()));
    return into / PackageName;
  }

  static RunResult RunUnpacked(const fs::path& folder, const std::string& arguments) {
    return RunMarrowdene(
        {.commandLine = "\"" + WindowsPath(folder / "Marrowdene.exe") + "\" " + arguments});
  }

  static void ExpectRequest(const RunResult& run, unsigned long flags) {
    ASSERT_EQ(run.calls.size(), 4u) << "the privilege steps, then the request";
    EXPECT_EQ(run.calls[2].function, "advapi32.AdjustTokenPrivileges");
    EXPECT_EQ(run.calls[3].function, "user32.ExitWindowsEx");
    EXPECT_EQ(std::stoul(run.calls[3].arguments.at(0), nullptr, 16), flags);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.sessionRequests.size(), 1u);
    EXPECT_TRUE(run.boxes.empty());
  }
};

TEST_F(Package, HoldsTheProgramTheReadmeAndTheExampleAndNothingMore) {
  ASSERT_TRUE(fs::exists(PackageZip())) << PackageZip() << " is missing: ./dev test builds it";
  std::set<std::string> files;
  std::istringstream listing(
      Capture(ShellQuoted(MARROWDENE_CMAKE) + " -E tar tf " + ShellQuoted(PackageZip().string())));
  for (std::string entry; std::getline(listing, entry);) {
    if (!entry.ends_with('/')) files.insert(entry);  // folders come with their files
  }
  const std::set<std::string> expected = {
      PackageName + "/Marrowdene.exe",
      PackageName + "/README.md",
      PackageName + "/docs/parameter-error.png",
      PackageName + "/examples/AllProg.PAR",
  };
  EXPECT_EQ(files, expected);

  const fs::path folder = Unpack();
  EXPECT_EQ(FileBytes(folder / "Marrowdene.exe"), FileBytes(MarrowdeneExe()))
      << "the zip is older than the program the other tests checked";
}

TEST_F(Package, TheUnpackedProgramActsOnItsCommandLine) {
  ExpectRequest(RunUnpacked(Unpack(), "ShutDown"), 1);
}

// Unpacked as it is, nothing in the package makes the program act: the example only does once
// Path= points at its folder, and then it forces a restart.
TEST_F(Package, TheExampleActsOnlyWhenPathPointsAtIt) {
  const fs::path folder = Unpack();

  const RunResult idle = RunUnpacked(folder, "");
  EXPECT_EQ(idle.boxes, std::vector<std::string>{"Parameter error"});
  EXPECT_EQ(idle.calls.size(), 1u) << "the box, and no request";
  EXPECT_EQ(idle.exitCode, 87u);

  ExpectRequest(RunUnpacked(folder, "\"Path=" + WindowsPath(folder / "examples") + "\""), 6);
}

}  // namespace
}  // namespace EndToEnd
