// The program's resources: the icon, the version block that Explorer shows, and the manifest that
// Windows reads before the program starts; and that the manifest takes effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {

// The exe's resources as a resource script, decompiled by windres.
std::string DecompiledResources() {
  return Capture("x86_64-w64-mingw32-windres -i " + ShellQuoted(MarrowdeneExe().string()) +
                 " -O rc 2>&1");
}

// The manifest's text from the decompiled script, where it stands as quoted lines with doubled
// quotes and \n escapes after the resource's header.
std::string ManifestText(const std::string& resources) {
  const std::size_t header = resources.find("1 24 /* RT_MANIFEST */");
  if (header == std::string::npos) return {};
  std::string manifest;
  std::istringstream lines(resources.substr(header));
  for (std::string line; std::getline(lines, line) && line != "END";) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) continue;
    const std::string quoted = line.substr(open + 1, close - open - 1);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
      if (quoted.compare(i, 2, "\"\"") == 0) {
        manifest += '"';
        ++i;
      } else if (quoted.compare(i, 2, "\\n") == 0) {
        manifest += '\n';
        ++i;
      } else {
        manifest += quoted[i];
      }
    }
  }
  return manifest;
}

// "1.1.0" as a version block writes its numbers: "1, 1, 0, 0".
std::string VersionNumbers(const std::string& version) {
  std::string numbers;
  for (char c : version) numbers += c == '.' ? std::string(", ") : std::string(1, c);
  return numbers + ", 0";
}

TEST(Resources, TheExeCarriesTheIconTheVersionAndTheManifest) {
  const std::string resources = DecompiledResources();
  ASSERT_NE(resources.find("VERSIONINFO"), std::string::npos) << resources;

  // The icon the form's window class loads by name: one image, 32 by 32 pixels in 16 colours.
  EXPECT_NE(resources.find("\"MAINICON\" 14 /* RT_GROUP_ICON */"), std::string::npos);
  EXPECT_NE(resources.find("Has 1 elements"), std::string::npos);
  EXPECT_NE(resources.find("\"\\040\\040\\020\\000\", 1, 4,"), std::string::npos)
      << "width 32, height 32, 16 colours, 1 plane, 4 bits per pixel";

  // The version comes from the build's one version number; the names are the ones the package
  // and the licence give, so that Explorer, Task Manager and an inventory of installed software
  // name the same product and maker.
  const std::string version = MARROWDENE_VERSION;
  for (const std::string& expected :
       {"FILEVERSION " + VersionNumbers(version), "PRODUCTVERSION " + VersionNumbers(version),
        "VALUE \"FileVersion\", \"" + version + "\"",
        "VALUE \"ProductVersion\", \"" + version + "\"",
        std::string("VALUE \"ProductName\", \"Marrowdene\""),
        std::string("VALUE \"CompanyName\", \"the Marrowdene authors\""),
        std::string("VALUE \"FileDescription\", \"Marrowdene\""),
        std::string("VALUE \"LegalCopyright\", \"Copyright (c) the Marrowdene authors\""),
        std::string("VALUE \"OriginalFilename\", \"Marrowdene.exe\"")}) {
    EXPECT_NE(resources.find(expected), std::string::npos) << expected;
  }
  const std::size_t versionBlock = resources.find("VERSIONINFO");
  const std::string versionText =
      resources.substr(versionBlock, resources.find("\nEND", versionBlock) - versionBlock);
  EXPECT_EQ(versionText.find("Quennick"), std::string::npos)
      << "the application's title is no name of the file's\n"
      << versionText;
  EXPECT_NE(ReadFile(std::filesystem::path(MARROWDENE_SOURCE) / "LICENSE")
                .find("Copyright (c) the Marrowdene authors\n"),
            std::string::npos)
      << "the version block's copyright is the licence's";

  const std::string manifest = ManifestText(resources);
  const char* const promises[] = {
      // never an elevation prompt
      "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
      // the controls of the running Windows version
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      // sharp on every monitor
      ">true/pm</dpiAware>",
      ">PerMonitorV2, PerMonitor</dpiAwareness>",
      // Windows 7, 8, 8.1, 10 and 11 behave as they do for programs written for them
      "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
      "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",
      "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
  };
  ASSERT_FALSE(manifest.empty()) << "no manifest (resource 1 of type 24)";
  for (const char* promise : promises) {
    EXPECT_NE(manifest.find(promise), std::string::npos) << promise << "\nin\n" << manifest;
  }
}

TEST(Resources, TheErrorBoxUsesCommonControls6FromTheSideBySideStore) {
  const RunResult run =
      RunMarrowdene({.commandLine = MarrowdeneCommandLine(""), .extraDebugChannels = "+loaddll"});
  EXPECT_EQ(run.boxes, std::vector<std::string>{"Parameter error"});

  std::vector<std::string> comctl32Loads;
  std::istringstream lines(run.debugOutput);
  for (std::string line; std::getline(lines, line);) {
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (line.find(":loaddll:") != std::string::npos &&
        line.find("\\\\comctl32.dll") != std::string::npos) {
      comctl32Loads.push_back(line);
    }
  }
  ASSERT_FALSE(comctl32Loads.empty()) << "comctl32 was never loaded: the manifest had no effect";
  for (const std::string& load : comctl32Loads) {
    EXPECT_NE(load.find("\\\\winsxs\\\\"), std::string::npos) << load;
    EXPECT_NE(load.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::string::npos)
        << load;
  }
}

}  // namespace
}  // namespace EndToEnd
