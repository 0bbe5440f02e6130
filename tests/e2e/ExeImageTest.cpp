// The built file itself: a small GUI program that needs nothing but Windows' own DLLs beside it,
// declares the platform's exploit mitigations, carries a stack protector, and is the same bytes
// wherever and whenever it is built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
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

// Each DLL the program imports, in lower case, with the functions it imports from it.
std::map<std::string, std::set<std::string>> Imports(const std::string& headers) {
  std::map<std::string, std::set<std::string>> imports;
  std::set<std::string>* functions = nullptr;
  for (const std::string& line : Lines(headers)) {
    const std::size_t at = line.find("DLL Name: ");
    if (at != std::string::npos) {
      std::string dll = line.substr(at + 10);
      std::transform(dll.begin(), dll.end(), dll.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      functions = &imports[dll];
      continue;
    }
    // "\tVMA\t HINT  NAME" within a DLL's block; the next table's heading ends the block.
    std::istringstream entry(line);
    std::string vma;
    std::string hint;
    std::string name;
    if (functions != nullptr && line.starts_with("\t") && entry >> vma >> hint >> name &&
        std::all_of(hint.begin(), hint.end(), [](unsigned char c) { return std::isdigit(c); })) {
      functions->insert(name);
    } else if (!line.empty() && !line.starts_with("\t") && !line.starts_with(" ")) {
      functions = nullptr;
    }
  }
  return imports;
}

TEST(ExeImage, IsAGuiProgramImportingOnlySystemDlls) {
  const std::string headers = Objdump("-p");
  ASSERT_FALSE(headers.empty()) << "objdump could not read " << MarrowdeneExe();
  EXPECT_NE(headers.find("(Windows GUI)"), std::string::npos) << "no console window may open";

  const std::set<std::string> systemDlls = {"advapi32.dll", "gdi32.dll", "kernel32.dll",
                                            "msvcrt.dll", "user32.dll"};
  const auto imported = Imports(headers);
  EXPECT_TRUE(imported.contains("advapi32.dll") && imported.contains("user32.dll"));
  for (const auto& [dll, functions] : imported) {
    EXPECT_TRUE(systemDlls.contains(dll)) << dll << " would have to be shipped beside the program";
  }
}

// Every function the program imports, by DLL. Windows resolves some exports of these DLLs by
// forwarding them to another DLL while it loads the program, before the program's first
// instruction has set the DLL search order: a forward to a DLL outside the KnownDLLs is looked for
// in the program's folder first, where anyone who can write there can plant it. advapi32's
// CryptoAPI and SystemFunction036 (RtlGenRandom) are such forwards (to cryptsp.dll and
// cryptbase.dll); what is listed here is imported from these DLLs themselves or forwarded to the
// KnownDLLs, to ntdll, or through API sets to kernelbase (see docs/checking-a-release.md). A
// function that is not listed fails this test until it has been checked the same way and added.
TEST(ExeImage, ImportsOnlyTheFunctionsCheckedForForwards) {
  const std::map<std::string, std::set<std::string>> allowed = {
      {"advapi32.dll",
       {"AbortSystemShutdownA", "AdjustTokenPrivileges", "DeregisterEventSource", "GetAce",
        "GetLengthSid", "GetSecurityInfo", "GetTokenInformation", "InitiateSystemShutdownExW",
        "IsValidSid", "LookupPrivilegeValueA", "OpenProcessToken", "RegCloseKey", "RegOpenKeyExW",
        "RegQueryInfoKeyW", "RegQueryValueExW", "RegisterEventSourceA", "ReportEventW"}},
      {"gdi32.dll", {"CreateFontA", "DeleteObject", "GetDeviceCaps"}},
      {"kernel32.dll",
       {"AddVectoredExceptionHandler",
        "AttachConsole",
        "CloseHandle",
        "CreateEventA",
        "CreateFileW",
        "CreateSemaphoreA",
        "CreateToolhelp32Snapshot",
        "DeleteCriticalSection",
        "DuplicateHandle",
        "EnterCriticalSection",
        "FormatMessageW",
        "FreeConsole",
        "FreeLibrary",
        "GetACP",
        "GetCommandLineW",
        "GetCurrentProcess",
        "GetCurrentProcessId",
        "GetCurrentThread",
        "GetCurrentThreadId",
        "GetFileInformationByHandle",
        "GetFileType",
        "GetHandleInformation",
        "GetLastError",
        "GetModuleFileNameW",
        "GetModuleHandleA",
        "GetModuleHandleW",
        "GetProcAddress",
        "GetProcessAffinityMask",
        "GetStartupInfoA",
        "GetSystemDirectoryW",
        "GetSystemTimeAsFileTime",
        "GetThreadContext",
        "GetThreadPriority",
        "GetTickCount64",
        "InitializeCriticalSection",
        "IsDBCSLeadByteEx",
        "IsDebuggerPresent",
        "IsProcessorFeaturePresent",
        "LeaveCriticalSection",
        "LoadLibraryExW",
        "LocalFree",
        "MulDiv",
        "MultiByteToWideChar",
        "OpenProcess",
        "OutputDebugStringA",
        "Process32FirstW",
        "Process32NextW",
        "ProcessIdToSessionId",
        "RaiseException",
        "ReadFile",
        "ReleaseSemaphore",
        "RemoveVectoredExceptionHandler",
        "ResetEvent",
        "ResumeThread",
        "RtlCaptureContext",
        "RtlLookupFunctionEntry",
        "RtlUnwindEx",
        "RtlVirtualUnwind",
        "SetEvent",
        "SetLastError",
        "SetProcessAffinityMask",
        "SetThreadContext",
        "SetThreadPriority",
        "SetUnhandledExceptionFilter",
        "Sleep",
        "SuspendThread",
        "TerminateProcess",
        "TlsAlloc",
        "TlsGetValue",
        "TlsSetValue",
        "TryEnterCriticalSection",
        "VirtualProtect",
        "VirtualQuery",
        "WaitForMultipleObjects",
        "WaitForSingleObject",
        "WideCharToMultiByte",
        "WriteConsoleW",
        "__C_specific_handler"}},
      {"msvcrt.dll",
       {"___lc_codepage_func",
        "___mb_cur_max_func",
        "__getmainargs",
        "__initenv",
        "__iob_func",
        "__set_app_type",
        "__setusermatherr",
        "_acmdln",
        "_amsg_exit",
        "_beginthreadex",
        "_cexit",
        "_commode",
        "_endthreadex",
        "_errno",
        "_fmode",
        "_initterm",
        "_onexit",
        "_setjmp",
        "_strdup",
        "_ultoa",
        "abort",
        "calloc",
        "exit",
        "fprintf",
        "fputc",
        "fputs",
        "free",
        "fwrite",
        "localeconv",
        "longjmp",
        "malloc",
        "memchr",
        "memcmp",
        "memcpy",
        "memmove",
        "memset",
        "printf",
        "realloc",
        "signal",
        "strcmp",
        "strerror",
        "strlen",
        "strncmp",
        "vfprintf",
        "wcslen"}},
      {"user32.dll",
       {"AdjustWindowRectEx",
        "CreateWindowExA",
        "DefWindowProcA",
        "DestroyWindow",
        "DispatchMessageA",
        "ExitWindowsEx",
        "GetDC",
        "GetMessageA",
        "GetProcessWindowStation",
        "GetSystemMetrics",
        "GetUserObjectInformationA",
        "GetWindowLongPtrA",
        "IsDialogMessageA",
        "LoadCursorA",
        "LoadIconA",
        "MessageBoxW",
        "PostQuitMessage",
        "RegisterClassA",
        "ReleaseDC",
        "SendMessageA",
        "SetWindowLongPtrA",
        "SetWindowTextA",
        "ShowWindow",
        "TranslateMessage"}},
  };
  const std::string headers = Objdump("-p");
  const auto imported = Imports(headers);
  ASSERT_TRUE(imported.contains("advapi32.dll") && !imported.at("advapi32.dll").empty())
      << "no imports read from:\n"
      << headers;
  for (const auto& [dll, functions] : imported) {
    const auto list = allowed.find(dll);
    for (const std::string& function : functions) {
      EXPECT_TRUE(list != allowed.end() && list->second.contains(function))
          << dll << "!" << function << " is not on the list: check where Windows resolves it";
    }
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

// Compiled code still checks the canary before it returns, and a failed check ends the process
// through our own handler, one way on every Windows: `mov ecx, 2; int 29h`,
// __fastfail(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE), where the processor feature is there, else
// TerminateProcess with 0xC0000409, the code a fast fail gives. GCC's libssp, whose handler prints
// the message below, is not linked.
TEST(ExeImage, FunctionsCheckTheCanaryAndFailFast) {
  const std::vector<std::string> code = Lines(Objdump("-d"));
  ASSERT_FALSE(code.empty()) << "objdump could not read " << MarrowdeneExe();
  const auto addressOf = [](const std::string& line) {
    return std::stoull(line.substr(0, line.find(':')), nullptr, 16);
  };
  std::size_t fastFail = 0;
  std::map<unsigned long long, int> callsTo;
  for (std::size_t i = 0; i + 1 < code.size(); ++i) {
    if (code[i].find("mov    $0x2,%ecx") != std::string::npos &&
        code[i + 1].find("int    $0x29") != std::string::npos) {
      fastFail = i;
    }
    if (const std::size_t call = code[i].find("call   0x"); call != std::string::npos) {
      ++callsTo[std::stoull(code[i].substr(call + 7), nullptr, 16)];
    }
  }
  ASSERT_NE(fastFail, 0u) << "no fast fail in the program";
  // The handler: the function that the checks call, which begins shortly before the fast fail.
  // Every function with a local array or a local whose address is taken checks; there are dozens.
  const unsigned long long fastFailAddress = addressOf(code[fastFail]);
  unsigned long long handler = 0;
  for (const auto& [address, calls] : callsTo) {
    if (address <= fastFailAddress && calls >= 20) handler = address;
  }
  EXPECT_LT(fastFailAddress - handler, 64u)
      << "no function called by 20 checks leads to the fast fail: built without "
         "-fstack-protector-strong?";
  // Right after it, the other way, for a Windows without the fast fail.
  bool terminates = false;
  for (std::size_t i = fastFail; i < std::min(fastFail + 8, code.size()); ++i) {
    terminates = terminates || code[i].find("mov    $0xc0000409,%edx") != std::string::npos;
  }
  EXPECT_TRUE(terminates) << "no STATUS_STACK_BUFFER_OVERRUN beside the fast fail";

  const std::string bytes = ReadFile(MarrowdeneExe());
  EXPECT_EQ(bytes.find("*** stack smashing detected ***"), std::string::npos) << "libssp is linked";
}

// The header names a load configuration whose DependentLoadFlags are LOAD_LIBRARY_SEARCH_SYSTEM32
// (0x800): Windows 10 and later load the DLLs the program imports from System32 alone, before the
// program's first instruction. ld links the structure; a step after the link enters it.
TEST(ExeImage, LoadsItsDllsFromSystem32Alone) {
  unsigned long long imageBase = 0;
  unsigned long long rva = 0;
  unsigned long long size = 0;
  for (const std::string& line : Lines(Objdump("-p"))) {
    std::istringstream fields(line);
    std::string word;
    std::string index;
    if (line.starts_with("ImageBase")) imageBase = std::stoull(line.substr(9), nullptr, 16);
    if (line.find("Load Configuration Directory") != std::string::npos &&
        fields >> word >> index >> std::hex >> rva >> size) {
      break;
    }
  }
  ASSERT_NE(rva, 0u) << "no load-configuration directory in the header";
  // Size reaches past DependentLoadFlags (a WORD at 0x4e), and the structure says so itself.
  ASSERT_GE(size, 0x50u);
  const auto bytesAt = [&](unsigned long long offset, int count) {
    std::ostringstream range;
    range << std::hex << "-s --start-address=0x" << imageBase + rva + offset << " --stop-address=0x"
          << imageBase + rva + offset + static_cast<unsigned>(count);
    const std::vector<std::string> dump = Lines(Objdump(range.str()));
    std::istringstream last(dump.empty() ? std::string() : dump.back());
    std::string address;
    std::string hex;
    last >> address >> hex;
    return hex;
  };
  char sizeBytes[32];
  std::snprintf(sizeBytes, sizeof sizeBytes, "%02llx%02llx%02llx%02llx", size & 0xff,
                (size >> 8) & 0xff, (size >> 16) & 0xff, (size >> 24) & 0xff);
  EXPECT_EQ(bytesAt(0, 4), sizeBytes) << "the structure's own Size, little-endian";
  EXPECT_EQ(bytesAt(0x4e, 2), "0008") << "DependentLoadFlags, little-endian 0x0800";
}

// A fleet copies the program to every machine, and an admin reads its size before it goes there:
// it stays within 256 KB, as built for release (without symbols).
TEST(ExeImage, FitsIn256KB) {
  EXPECT_LE(fs::file_size(MarrowdeneExe()), std::uintmax_t{256} * 1024)
      << "see where the bytes went in Marrowdene.map, beside the program";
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
// preset the tests' build used and its compilers' heap on huge pages, as ./dev builds it.
TEST(ExeImage, RebuildsToTheSameBytesInAnotherFolder) {
  const fs::path copy =
      fs::temp_directory_path() / ("marrowdene-rebuild-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::create_directories(copy);
  const std::string output = Capture(
      "tar -C " + ShellQuoted(MARROWDENE_SOURCE) +
      " --exclude=./build --exclude=./.git -cf - . | tar -C " + ShellQuoted(copy.string()) +
      " -xf - && cd " + ShellQuoted(copy.string()) + " && " + ShellQuoted(MARROWDENE_CMAKE) +
      " --preset windows -DMARROWDENE_TEST_HELPERS=OFF && GLIBC_TUNABLES=glibc.malloc.hugetlb=1 " +
      ShellQuoted(MARROWDENE_CMAKE) + " --build --preset windows --target Marrowdene 2>&1");
  const fs::path rebuilt = copy / "build/windows/Marrowdene.exe";
  ASSERT_TRUE(fs::exists(rebuilt)) << output;
  EXPECT_TRUE(ReadFile(rebuilt) == ReadFile(MarrowdeneExe()))
      << "the rebuild in " << copy << " differs: compare them with cmp -l";
  if (!HasFailure()) fs::remove_all(copy);
}

}  // namespace
}  // namespace EndToEnd
