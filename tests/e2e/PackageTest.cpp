// The zip an admin downloads: what it holds, that the program runs from the unpacked folder with
// nothing else installed, and that a release signed with a certificate carries its signature, as
// does the Windows Installer package packed beside it. Packing again gives the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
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

const std::string PackageName = std::string("Marrowdene-") + MARROWDENE_VERSION + "-win64";

const std::string InstallerName = std::string("Marrowdene-") + MARROWDENE_VERSION + "-x64.msi";

fs::path PackageZip() { return fs::path(MARROWDENE_WINDOWS_BUILD) / (PackageName + ".zip"); }

class Package : public testing::Test {
 protected:
  // Unpacks the zip into the folder and returns the package's folder in it.
  static fs::path UnpackInto(const fs::path& zip, const fs::path& into) {
    Capture("cd " + ShellQuoted(into.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
            " -E tar xf " + ShellQuoted(zip.string()));
    return into / PackageName;
  }

  // The zip of the build, unpacked into a new folder on the prefix's drive C.
  static fs::path Unpack() { return UnpackInto(PackageZip(), ScratchDirectory()); }

  static RunResult RunUnpacked(const fs::path& folder, const std::string& arguments) {
    return RunMarrowdene(
        {.commandLine = "\"" + WindowsPath(folder / "Marrowdene.exe") + "\" " + arguments});
  }

  static void ExpectRequest(const RunResult& run, unsigned long flags) {
    ASSERT_EQ(run.calls.size(), 5u) << "the setting, the privilege steps, then the request";
    EXPECT_EQ(run.calls[3].function, "advapi32.AdjustTokenPrivileges");
    EXPECT_EQ(run.calls[4].function, "user32.ExitWindowsEx");
    EXPECT_EQ(std::stoul(run.calls[4].arguments.at(0), nullptr, 16), flags);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.sessionRequests.size(), 1u);
    EXPECT_TRUE(run.boxes.empty());
  }
};

TEST_F(Package, HoldsTheProgramTheReadmeItsPagesTheLicenceTheSelfTestAndTheExampleAndNothingMore) {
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
      PackageName + "/LICENSE",
      PackageName + "/SelfTest.cmd",
      PackageName + "/docs/parameter-error.png",
      PackageName + "/docs/checking-a-release.md",
      PackageName + "/docs/developing.md",
      PackageName + "/docs/installing.md",
      PackageName + "/docs/what-it-records.md",
      PackageName + "/examples/AllProg.PAR",
  };
  EXPECT_EQ(files, expected);

  const fs::path folder = Unpack();
  EXPECT_EQ(ReadFile(folder / "Marrowdene.exe"), ReadFile(MarrowdeneExe()))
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
  EXPECT_EQ(idle.calls.size(), 2u) << "the setting, the box, and no request";
  EXPECT_EQ(idle.exitCode, 87u);

  ExpectRequest(RunUnpacked(folder, "\"Path=" + WindowsPath(folder / "examples") + "\""), 6);
}

// Only tools/package.sh names a signed copy to CPack, on cpack's command line: a plain cpack packs
// the program built, whatever file a shell has left in the environment under that name.
TEST_F(Package, APlainCpackPacksTheBuiltProgramWhateverTheEnvironmentNames) {
  const fs::path folder = ScratchDirectory();
  std::ofstream(folder / "stale.exe", std::ios::binary) << "not the program";
  ::setenv("MARROWDENE_SIGNED_EXE", (folder / "stale.exe").c_str(), 1);
  const std::string output = Capture(
      "cd " + ShellQuoted(MARROWDENE_WINDOWS_BUILD) + " && " + ShellQuoted(MARROWDENE_CPACK) +
      " --config CPackConfig.cmake -B " + ShellQuoted(folder.string()) + " 2>&1");
  ::unsetenv("MARROWDENE_SIGNED_EXE");
  const fs::path zip = folder / (PackageName + ".zip");
  ASSERT_TRUE(fs::exists(zip)) << output;
  EXPECT_TRUE(ReadFile(UnpackInto(zip, folder) / "Marrowdene.exe") == ReadFile(MarrowdeneExe()))
      << "the zip holds another file than the program built";
}

// Packs the build's program as ./dev package does, into a folder of its own so that the build's
// own zip, which the other tests read, stays as it is; signs it with a throwaway certificate made
// here. The password reaches the packing only through the environment, as an admin's would.
class SignedPackage : public Package {
 protected:
  struct Packing {
    int exitCode = -1;
    std::string output;
  };

  void SetUp() override {
    folder_ = ScratchDirectory();
    ::setenv("MARROWDENE_SIGN_PASSWORD", "a throwaway's password; not \"secret\"", 1);
    ::unsetenv("MARROWDENE_SIGN_TIMESTAMP_URL");  // no time-stamp server is reachable here
    const std::string made =
        Capture("cd " + ShellQuoted(folder_.string()) +
                " && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out certificate.pem"
                " -days 2 -subj '/CN=Marrowdene test signer' -addext extendedKeyUsage=codeSigning"
                " -addext keyUsage=critical,digitalSignature 2>&1"
                " && openssl pkcs12 -export -inkey key.pem -in certificate.pem -out signer.pfx"
                " -passout env:MARROWDENE_SIGN_PASSWORD 2>&1 && echo made");
    ASSERT_TRUE(made.ends_with("made\n")) << made;
  }

  fs::path Folder() const { return folder_; }
  fs::path Certificate() const { return folder_ / "certificate.pem"; }

  struct Signing {
    fs::path pfx;
    fs::path into;  // the folder that the zip, the package and the sums go to
  };

  Packing PackSignedWith(const fs::path& pfx) const {
    return PackSigned({.pfx = pfx, .into = folder_});
  }

  static Packing PackSigned(const Signing& signing) {
    const fs::path& pfx = signing.pfx;
    const fs::path& into = signing.into;
    ::setenv("MARROWDENE_SIGN_PFX", pfx.c_str(), 1);
    const std::string output = Capture(ShellQuoted(MARROWDENE_SOURCE "/tools/package.sh") + " " +
                                       ShellQuoted(MARROWDENE_WINDOWS_BUILD) + " " +
                                       ShellQuoted(into.string()) + " 2>&1; echo \"exit $?\"");
    const std::size_t last = output.rfind("exit ");
    if (last == std::string::npos) return {.exitCode = -1, .output = output};
    return {.exitCode = std::stoi(output.substr(last + 5)), .output = output.substr(0, last)};
  }

  // The packing stopped, said why, and no zip, package or sums remain that could pass for its
  // result.
  void ExpectNoZip(const Packing& packing, const std::string& reason) const {
    EXPECT_NE(packing.exitCode, 0) << packing.output;
    EXPECT_NE(packing.output.find(reason), std::string::npos) << packing.output;
    EXPECT_NE(packing.output.find("no zip was made"), std::string::npos) << packing.output;
    EXPECT_FALSE(fs::exists(folder_ / (PackageName + ".zip")));
    EXPECT_FALSE(fs::exists(folder_ / InstallerName));
    EXPECT_FALSE(fs::exists(folder_ / "SHA256SUMS"));
  }

  // What an earlier packing left in the folder.
  void LeaveAnEarlierZip() const {
    std::ofstream(folder_ / (PackageName + ".zip")) << "an earlier zip";
    std::ofstream(folder_ / InstallerName) << "an earlier package";
    std::ofstream(folder_ / "SHA256SUMS") << "earlier sums";
  }

  // osslsigncode's verdict on the file, against the throwaway certificate.
  std::string Verified(const fs::path& file) const {
    return Capture("osslsigncode verify -CAfile " + ShellQuoted(Certificate().string()) + " -in " +
                   ShellQuoted(file.string()) + " 2>&1; echo \"exit $?\"");
  }

 private:
  fs::path folder_;
};

TEST_F(SignedPackage, CarriesAVerifiableSha256SignatureAndStillRuns) {
  const Packing packing = PackSignedWith(Folder() / "signer.pfx");
  ASSERT_EQ(packing.exitCode, 0) << packing.output;
  const fs::path unpacked = UnpackInto(Folder() / (PackageName + ".zip"), Folder());
  const fs::path exe = unpacked / "Marrowdene.exe";

  const std::string verified = Verified(exe);
  EXPECT_NE(verified.find("Signature verification: ok"), std::string::npos) << verified;
  EXPECT_NE(verified.find("Subject: /CN=Marrowdene test signer"), std::string::npos) << verified;
  EXPECT_NE(verified.find("Message digest algorithm  : SHA256"), std::string::npos) << verified;
  EXPECT_TRUE(verified.ends_with("exit 0\n")) << verified;

  // The signature is all that signing added: without it, the program is the one built.
  const fs::path stripped = Folder() / "stripped.exe";
  Capture("osslsigncode remove-signature -in " + ShellQuoted(exe.string()) + " -out " +
          ShellQuoted(stripped.string()));
  EXPECT_TRUE(ReadFile(stripped) == ReadFile(MarrowdeneExe()));

  // The package is signed with the same certificate, and holds the signed program.
  const fs::path msi = Folder() / InstallerName;
  const std::string packageVerified = Verified(msi);
  EXPECT_NE(packageVerified.find("Signature verification: ok"), std::string::npos)
      << packageVerified;
  EXPECT_NE(packageVerified.find("Subject: /CN=Marrowdene test signer"), std::string::npos)
      << packageVerified;
  EXPECT_TRUE(packageVerified.ends_with("exit 0\n")) << packageVerified;
  const fs::path extracted = Folder() / "extracted";
  Capture("msiextract -C " + ShellQuoted(extracted.string()) + " " + ShellQuoted(msi.string()));
  EXPECT_TRUE(ReadFile(extracted / "Marrowdene" / "Marrowdene.exe") == ReadFile(exe));

  // The sums name the zip, the package and the program as it lies once unpacked beside them.
  const std::string checked = Capture("cd " + ShellQuoted(Folder().string()) +
                                      " && sha256sum -c SHA256SUMS 2>&1; echo \"exit $?\"");
  EXPECT_EQ(checked, PackageName + ".zip: OK\n" + InstallerName + ": OK\n" + PackageName +
                         "/Marrowdene.exe: OK\nexit 0\n");

  ExpectRequest(RunUnpacked(unpacked, "ShutDown"), 1);
}

// Signing times and the package's own codes and dates are fixed: a second signed packing, in
// another folder, gives the same bytes.
TEST_F(SignedPackage, PackingTwiceInTwoFoldersGivesTheSameBytes) {
  ASSERT_EQ(PackSignedWith(Folder() / "signer.pfx").exitCode, 0);
  const fs::path again = ScratchDirectory() / "elsewhere";
  fs::create_directories(again);
  ASSERT_EQ(PackSigned({.pfx = Folder() / "signer.pfx", .into = again}).exitCode, 0);
  for (const std::string& file : {PackageName + ".zip", InstallerName, std::string("SHA256SUMS")}) {
    EXPECT_TRUE(ReadFile(Folder() / file) == ReadFile(again / file)) << file;
  }
}

// Unsigned, the package packed elsewhere is the one the build holds.
TEST_F(Package, PackingAgainElsewhereGivesTheBuildsPackage) {
  const fs::path elsewhere = ScratchDirectory();
  Capture("MARROWDENE_SIGN_PFX= MARROWDENE_SIGN_PASSWORD= " +
          ShellQuoted(MARROWDENE_SOURCE "/tools/package.sh") + " " +
          ShellQuoted(MARROWDENE_WINDOWS_BUILD) + " " + ShellQuoted(elsewhere.string()));
  const fs::path built = fs::path(MARROWDENE_WINDOWS_BUILD) / InstallerName;
  ASSERT_TRUE(fs::exists(built)) << built << " is missing: ./dev test builds it";
  EXPECT_TRUE(ReadFile(elsewhere / InstallerName) == ReadFile(built));
  EXPECT_TRUE(ReadFile(elsewhere / (PackageName + ".zip")) == ReadFile(PackageZip()));
}

TEST_F(SignedPackage, AWrongPasswordStopsThePackingAndLeavesNoZip) {
  LeaveAnEarlierZip();
  ::setenv("MARROWDENE_SIGN_PASSWORD", "not the password", 1);
  ExpectNoZip(PackSignedWith(Folder() / "signer.pfx"), "signing failed");
}

TEST_F(SignedPackage, AnUnreadableCertificateFileStopsThePackingAndLeavesNoZip) {
  LeaveAnEarlierZip();
  ExpectNoZip(PackSignedWith(Folder() / "missing.pfx"), "cannot read the certificate file");
}

}  // namespace
}  // namespace EndToEnd
