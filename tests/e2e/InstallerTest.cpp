// The Windows Installer package: what its tables say, and what msiexec does with it under Wine in
// a prefix of the test's own (install, upgrade, refused downgrade, uninstall), so that nothing it
// registers reaches the other tests' prefix.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/WineRun.h"

namespace EndToEnd {
namespace {
namespace fs = std::filesystem;

const std::string ZipName = std::string("Marrowdene-") + MARROWDENE_VERSION + "-win64";
const std::string PackageFile = std::string("Marrowdene-") + MARROWDENE_VERSION + "-x64.msi";
const std::string EventSourceKey =
    R"(HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Marrowdene)";
const std::string UninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall)";

fs::path BuiltPackage() { return fs::path(MARROWDENE_WINDOWS_BUILD) / PackageFile; }

// The rows of one of the package's tables, as msiinfo exports them (three header lines first, each
// line ending in CR LF).
std::vector<std::string> TableRows(const fs::path& msi, const std::string& table) {
  std::istringstream exported(Capture("msiinfo export " + ShellQuoted(msi.string()) + " " + table));
  std::vector<std::string> rows;
  int line = 0;
  for (std::string row; std::getline(exported, row); ++line) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (line >= 3) rows.push_back(row);
  }
  return rows;
}

bool HasRow(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// The same version with its last number one higher: what the next release would be.
std::string NextVersion() {
  const std::string version = MARROWDENE_VERSION;
  const std::size_t dot = version.rfind('.');
  return version.substr(0, dot + 1) + std::to_string(std::stoi(version.substr(dot + 1)) + 1);
}

TEST(InstallerTables, InstallPerMachineWithAFixedUpgradeCodeAndRegisterTheEventSource) {
  ASSERT_TRUE(fs::exists(BuiltPackage())) << BuiltPackage() << " is missing: ./dev test builds it";

  const std::string summary = Capture("msiinfo suminfo " + ShellQuoted(BuiltPackage().string()));
  EXPECT_NE(summary.find("Template: x64;1033"), std::string::npos) << summary;

  const std::vector<std::string> properties = TableRows(BuiltPackage(), "Property");
  EXPECT_TRUE(HasRow(properties, "ALLUSERS\t1"));
  EXPECT_TRUE(HasRow(properties, "UpgradeCode\t{60A06A73-F927-4941-B193-30C04304DFBE}"));
  EXPECT_TRUE(HasRow(properties, std::string("ProductVersion\t") + MARROWDENE_VERSION));
  EXPECT_TRUE(HasRow(properties, "ARPNOMODIFY\t1")) << "Programs and Features offers no Modify";
  EXPECT_TRUE(HasRow(properties, "ARPPRODUCTICON\tMarrowdene.ico"));
  // The names the exe's version block gives too, so that inventories agree.
  EXPECT_TRUE(HasRow(properties, "ProductName\tMarrowdene"));
  EXPECT_TRUE(HasRow(properties, "Manufacturer\tthe Marrowdene authors"));

  // The icon shown in Programs and Features is the program's own.
  EXPECT_EQ(
      Capture("msiinfo extract " + ShellQuoted(BuiltPackage().string()) + " Icon.Marrowdene.ico"),
      ReadFile(fs::path(MARROWDENE_SOURCE) / "app" / "Marrowdene.ico"));

  // The files are the zip's: the program, the README with its pages, the licence, the self-test,
  // the example. The program is a versioned file, with its version block's version and language, so
  // that Windows Installer's file-versioning rules compare it by version; the others are
  // unversioned, compared by their hashes.
  std::set<std::string> files;
  std::string programVersion = "(no row)";
  std::string programLanguage = "(no row)";
  for (const std::string& row : TableRows(BuiltPackage(), "File")) {
    std::istringstream fields(row);
    std::string id, component, name, size, version, language;
    std::getline(fields, id, '\t');
    std::getline(fields, component, '\t');
    std::getline(fields, name, '\t');
    std::getline(fields, size, '\t');
    std::getline(fields, version, '\t');
    std::getline(fields, language, '\t');
    files.insert(name);
    if (name == "Marrowdene.exe") {
      programVersion = version;
      programLanguage = language;
    } else {
      EXPECT_EQ(version, "") << name << " is no program and has no version";
      EXPECT_EQ(language, "") << name;
    }
  }
  EXPECT_EQ(files,
            (std::set<std::string>{"Marrowdene.exe", "README.md", "LICENSE", "SelfTest.cmd",
                                   "parameter-error.png", "checking-a-release.md", "developing.md",
                                   "installing.md", "what-it-records.md", "AllProg.PAR"}));
  EXPECT_EQ(programVersion, std::string(MARROWDENE_VERSION) + ".0");
  EXPECT_EQ(programLanguage, "1033") << "US English, as the version block says";
  std::set<std::string> hashed;
  for (const std::string& row : TableRows(BuiltPackage(), "MsiFileHash")) {
    hashed.insert(row.substr(0, row.find('\t')));
  }
  EXPECT_EQ(hashed,
            (std::set<std::string>{"README.md", "LICENSE", "SelfTest.cmd", "parameter_error.png",
                                   "checking_a_release.md", "developing.md", "installing.md",
                                   "what_it_records.md", "AllProg.PAR"}))
      << "a hash row would make the program an unversioned file";

  const std::string sums = ReadFile(fs::path(MARROWDENE_WINDOWS_BUILD) / "SHA256SUMS");
  EXPECT_NE(sums.find("  " + PackageFile + "\n"), std::string::npos) << sums;
}

// A Wine prefix of the test's own, made afresh, with its own wineserver that ends with the test.
class OwnPrefix {
 public:
  OwnPrefix() : prefix_(ScratchDirectory() / "prefix") { Wine("wineboot --init >/dev/null 2>&1"); }
  ~OwnPrefix() { Capture(Environment() + " wineserver -k >/dev/null 2>&1"); }
  OwnPrefix(const OwnPrefix&) = delete;
  OwnPrefix& operator=(const OwnPrefix&) = delete;

  fs::path DriveC() const { return prefix_ / "drive_c"; }
  fs::path InstallFolder() const { return DriveC() / "Program Files" / "Marrowdene"; }

  // Runs wine with the arguments in this prefix and returns what it printed.
  std::string Wine(const std::string& arguments) const {
    return Capture(Environment() + " wine " + arguments);
  }

  // msiexec's exit code as a Windows program sees it (a Unix exit status keeps only 8 bits).
  unsigned long Msiexec(const std::string& arguments) const {
    const std::string output =
        Wine("cmd /c " + ShellQuoted("msiexec " + arguments + " & echo exit %errorlevel%") +
             " 2>/dev/null");
    const std::size_t exit = output.rfind("exit ");
    return exit == std::string::npos ? ~0ul : std::stoul(output.substr(exit + 5));
  }

  // The package copied onto this prefix's drive C, as an admin's share would hold it.
  std::string Offer(const fs::path& msi) const {
    fs::copy_file(msi, DriveC() / msi.filename(), fs::copy_options::overwrite_existing);
    return "C:\\" + msi.filename().string();
  }

  // The key's values and subkeys as reg lists them; empty where the key does not exist.
  std::string Registry(const std::string& key) const {
    // reg prints its "unable to find" on standard output too, and fails.
    return Capture("listed=$(" + Environment() + " wine reg query " + ShellQuoted(key) +
                   " /s 2>/dev/null) && printf %s \"$listed\"");
  }

 private:
  std::string Environment() const {
    // The prefix's own wineboot, not the other tests' session recorder; no Mono or Gecko asked.
    return "WINEPREFIX=" + ShellQuoted(prefix_.string()) +
           " WINEDLLOVERRIDES='mscoree,mshtml=' WINEDEBUG=-all";
  }

  fs::path prefix_;
};

// Every file below the folder, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), folder).string());
  }
  return files;
}

// What an admin put beside the program: a shared file with a trailing blank, and the program's
// own, each with bytes that no package would write.
void PutTheAdminsFiles(const fs::path& folder) {
  std::ofstream(folder / "AllProg.PAR", std::ios::binary) << "Restart \r\n";
  std::ofstream(folder / "Marrowdene.PAR", std::ios::binary) << "# the admin's\r\nShutDown";
}

void ExpectTheAdminsFiles(const fs::path& folder) {
  EXPECT_EQ(ReadFile(folder / "AllProg.PAR"), "Restart \r\n");
  EXPECT_EQ(ReadFile(folder / "Marrowdene.PAR"), "# the admin's\r\nShutDown");
}

TEST(Installer, InstallsSilentlyRegistersTheSourceAndUninstallsAllButTheAdminsFiles) {
  ASSERT_TRUE(fs::exists(BuiltPackage())) << BuiltPackage() << " is missing: ./dev test builds it";
  const OwnPrefix prefix;
  const std::string package = prefix.Offer(BuiltPackage());
  ASSERT_EQ(prefix.Msiexec("/i " + package + " /qn"), 0u);

  // What the zip holds, installed where an admin expects it, the program as it was built.
  const fs::path folder = prefix.InstallFolder();
  EXPECT_EQ(FilesUnder(folder),
            (std::set<std::string>{"Marrowdene.exe", "README.md", "LICENSE", "SelfTest.cmd",
                                   "docs/parameter-error.png", "docs/checking-a-release.md",
                                   "docs/developing.md", "docs/installing.md",
                                   "docs/what-it-records.md", "examples/AllProg.PAR"}));
  EXPECT_TRUE(ReadFile(folder / "Marrowdene.exe") == ReadFile(MarrowdeneExe()));

  const std::string source = prefix.Registry(EventSourceKey);
  EXPECT_NE(
      source.find(
          R"(EventMessageFile    REG_EXPAND_SZ    C:\Program Files\Marrowdene\Marrowdene.exe)"),
      std::string::npos)
      << source;
  EXPECT_NE(source.find("TypesSupported    REG_DWORD    0x7"), std::string::npos) << source;
  const std::string products = prefix.Registry(UninstallKey);
  EXPECT_NE(products.find("DisplayName    REG_SZ    Marrowdene"), std::string::npos) << products;
  EXPECT_NE(products.find("NoModify    REG_DWORD    0x1"), std::string::npos) << products;
  EXPECT_NE(products.find(R"(InstallLocation    REG_SZ    C:\Program Files\Marrowdene\)"),
            std::string::npos)
      << products;

  // The installed program makes its request (run from the other tests' session, which records
  // it instead of ending anything).
  const RunResult run =
      RunMarrowdene({.commandLine = "\"" + WindowsPath(folder / "Marrowdene.exe") + "\" ShutDown"});
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.sessionRequests.size(), 1u);

  PutTheAdminsFiles(folder);
  ASSERT_EQ(prefix.Msiexec("/x " + package + " /qn"), 0u);
  EXPECT_EQ(FilesUnder(folder), (std::set<std::string>{"AllProg.PAR", "Marrowdene.PAR"}));
  ExpectTheAdminsFiles(folder);
  EXPECT_EQ(prefix.Registry(EventSourceKey), "") << "the key is gone";
  EXPECT_EQ(prefix.Registry(UninstallKey).find("Marrowdene"), std::string::npos);
}

// An admin may name another folder; everything the package registers then names that one.
TEST(Installer, InstallFolderOnTheCommandLineMovesTheProgramItsSourceAndItsInstallLocation) {
  ASSERT_TRUE(fs::exists(BuiltPackage())) << BuiltPackage() << " is missing: ./dev test builds it";
  const OwnPrefix prefix;
  const std::string package = prefix.Offer(BuiltPackage());
  ASSERT_EQ(prefix.Msiexec("/i " + package + " /qn INSTALLFOLDER=C:\\Tools\\Marrowdene"), 0u);

  EXPECT_TRUE(fs::exists(prefix.DriveC() / "Tools" / "Marrowdene" / "Marrowdene.exe"));
  EXPECT_FALSE(fs::exists(prefix.InstallFolder()));
  const std::string source = prefix.Registry(EventSourceKey);
  EXPECT_NE(
      source.find(R"(EventMessageFile    REG_EXPAND_SZ    C:\Tools\Marrowdene\Marrowdene.exe)"),
      std::string::npos)
      << source;
  const std::string products = prefix.Registry(UninstallKey);
  EXPECT_NE(products.find(R"(InstallLocation    REG_SZ    C:\Tools\Marrowdene\)"),
            std::string::npos)
      << products;
}

TEST(Installer, ANewerPackageReplacesTheOlderInPlaceAndAnOlderOneIsRefused) {
  ASSERT_TRUE(fs::exists(BuiltPackage())) << BuiltPackage() << " is missing: ./dev test builds it";
  const OwnPrefix prefix;
  const std::string older = prefix.Offer(BuiltPackage());

  // The next release: the same files in a package with the version one higher.
  const fs::path scratch = ScratchDirectory();
  Capture("cd " + ShellQuoted(scratch.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
          " -E tar xf " +
          ShellQuoted((fs::path(MARROWDENE_WINDOWS_BUILD) / (ZipName + ".zip")).string()));
  const fs::path next = scratch / ("Marrowdene-" + NextVersion() + "-x64.msi");
  Capture(ShellQuoted(MARROWDENE_SOURCE "/tools/make-msi.sh") + " " +
          ShellQuoted((scratch / ZipName).string()) + " " + NextVersion() + " " +
          ShellQuoted(next.string()));
  ASSERT_TRUE(fs::exists(next));
  const std::string newer = prefix.Offer(next);

  ASSERT_EQ(prefix.Msiexec("/i " + older + " /qn"), 0u);
  PutTheAdminsFiles(prefix.InstallFolder());
  ASSERT_EQ(prefix.Msiexec("/i " + newer + " /qn"), 0u);

  const std::string products = prefix.Registry(UninstallKey);
  std::size_t entries = 0;
  for (std::size_t at = products.find("DisplayName    REG_SZ    Marrowdene");
       at != std::string::npos; at = products.find("DisplayName    REG_SZ    Marrowdene", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << products;
  EXPECT_NE(products.find("DisplayVersion    REG_SZ    " + NextVersion()), std::string::npos)
      << products;
  ExpectTheAdminsFiles(prefix.InstallFolder());
  EXPECT_TRUE(ReadFile(prefix.InstallFolder() / "Marrowdene.exe") == ReadFile(MarrowdeneExe()));

  EXPECT_EQ(prefix.Msiexec("/i " + older + " /qn"), 1603u) << "a downgrade is a fatal error";
  EXPECT_NE(prefix.Registry(UninstallKey).find("DisplayVersion    REG_SZ    " + NextVersion()),
            std::string::npos);
  ExpectTheAdminsFiles(prefix.InstallFolder());
}

}  // namespace
}  // namespace EndToEnd
