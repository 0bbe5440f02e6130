// Test helper: stands in for Marrowdene.exe and for wevtutil.exe, so that the self-test script's
// verdicts can be tested against exit codes and events a test chooses.
//
// As Marrowdene.exe it reads scripted-runs.txt beside itself, one run a line:
//
//   EXIT EVENT LEVEL ARGUMENTS
//
// and answers a command line whose arguments (up to the self-test's own "Path=...) begin with
// ARGUMENTS, the longest such line first; lines with the same ARGUMENTS answer in turn, the last
// again and again. It ends with EXIT and leaves the Application log's newest event, EVENT with
// LEVEL and EXIT as its seventh insertion string, in application-event.xml beside itself; a run
// with a Message= leaves System event 1074 with that message as its comment in system-event.xml.
// It appends each command line to runs.log.
//
// As wevtutil.exe, in a folder System32 below those files (a stand-in %SystemRoot%), it prints
// application-event.xml for "qe Application" and system-event.xml for "qe System", as
// wevtutil qe ... /f:xml prints an event.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

// The command line after the program's own name.
std::string Arguments() {
  const std::string line = ::GetCommandLineA();
  std::size_t at = 0;
  if (line.starts_with('"')) {
    at = line.find('"', 1);
    at = at == std::string::npos ? line.size() : at + 1;
  } else {
    at = line.find(' ');
    if (at == std::string::npos) at = line.size();
  }
  while (at < line.size() && line[at] == ' ') ++at;
  return line.substr(at);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ScriptedRun {
  unsigned long exitCode = 0;
  unsigned long event = 0;
  int level = 0;
  std::string arguments;
};

std::string EventXml(const ScriptedRun& run) {
  std::ostringstream xml;
  xml << "<Event xmlns='http://schemas.microsoft.com/win/2004/08/events/event'><System>"
      << "<Provider Name='Marrowdene'/><EventID Qualifiers='0'>" << run.event
      << "</EventID><Version>0</Version><Level>" << run.level
      << "</Level><Task>0</Task><Opcode>0</Opcode><Keywords>0x80000000000000</Keywords>"
      << "<TimeCreated SystemTime='2026-12-18T12:00:00.0000000Z'/><EventRecordID>7</EventRecordID>"
      << "<Correlation/><Execution ProcessID='0' ThreadID='0'/><Channel>Application</Channel>"
      << "<Computer>PILOT</Computer><Security UserID='S-1-5-21-1-2-3-500'/></System><EventData>"
      << "<Data>Restart</Data><Data>no Force</Data><Data>none</Data>"
      << "<Data>someone can see the screen (session 1); caller: the interactive user "
         "(its logon SID is the window station&apos;s)</Data>"
      << "<Data>&quot;Restart&quot; from the command line</Data><Data>none</Data><Data>"
      << run.exitCode << "</Data><Data></Data></EventData></Event>\r\n";
  return xml.str();
}

std::string SystemEventXml(const std::string& comment) {
  return "<Event xmlns='http://schemas.microsoft.com/win/2004/08/events/event'><System>"
         "<Provider Name='User32'/><EventID Qualifiers='32768'>1074</EventID><Level>4</Level>"
         "</System><EventData><Data Name='param1'>C:\\Marrowdene.exe (PILOT)</Data>"
         "<Data Name='param6'>" +
         comment + "</Data></EventData></Event>\r\n";
}

// The arguments as the table compares them: without the self-test's own "Path=...".
std::string Compared(const std::string& arguments) {
  return arguments.substr(0, arguments.find(" \"Path="));
}

// The longest ARGUMENTS of the table that the arguments begin with.
std::string MatchedKey(const std::string& compared, const std::vector<ScriptedRun>& runs) {
  std::string key;
  for (const ScriptedRun& run : runs) {
    if (compared.starts_with(run.arguments) && run.arguments.size() >= key.size()) {
      key = run.arguments;
    }
  }
  return key;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int AsProgram(const fs::path& folder) {
  const std::string arguments = Arguments();
  std::vector<ScriptedRun> runs;
  for (const std::string& line : Lines(Read(folder / "scripted-runs.txt"))) {
    ScriptedRun run;
    std::istringstream fields(line);
    if (!(fields >> run.exitCode >> run.event >> run.level)) continue;
    std::getline(fields >> std::ws, run.arguments);
    runs.push_back(run);
  }
  const std::string key = MatchedKey(Compared(arguments), runs);
  // Each earlier run that matched the same line uses one answer up.
  std::size_t earlier = 0;
  for (const std::string& previous : Lines(Read(folder / "runs.log"))) {
    if (MatchedKey(Compared(previous), runs) == key) ++earlier;
  }
  std::ofstream(folder / "runs.log", std::ios::app | std::ios::binary) << arguments << "\r\n";
  const ScriptedRun* answer = nullptr;
  for (const ScriptedRun& run : runs) {
    if (run.arguments != key) continue;
    answer = &run;
    if (earlier == 0) break;
    --earlier;
  }
  if (answer == nullptr) return 2;

  if (answer->event != 0) std::ofstream(folder / "application-event.xml") << EventXml(*answer);
  const std::size_t message = arguments.find("\"Message=");
  if (message != std::string::npos) {
    const std::size_t start = message + std::strlen("\"Message=");
    std::ofstream(folder / "system-event.xml")
        << SystemEventXml(arguments.substr(start, arguments.find('"', start) - start));
  }
  return static_cast<int>(answer->exitCode);
}

int AsWevtutil(const fs::path& root) {
  const std::string arguments = Arguments();
  const char* const file = arguments.starts_with("qe Application") ? "application-event.xml"
                           : arguments.starts_with("qe System")    ? "system-event.xml"
                                                                   : nullptr;
  if (file == nullptr) return 87;
  std::fputs(Read(root / file).c_str(), stdout);
  return 0;
}

}  // namespace

int main() {
  const fs::path own = OwnPath();
  if (_wcsicmp(own.filename().c_str(), L"wevtutil.exe") == 0) {
    return AsWevtutil(own.parent_path().parent_path());
  }
  return AsProgram(own.parent_path());
}
