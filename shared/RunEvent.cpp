/*
 * Turns the report and outcome of a run into one event: an Id, a level that follows from the Id,
 * and ten strings in a fixed order. ComposeRunEvent chooses the Id and lets one helper word each
 * part of the report. The helpers for words and entries walk the same vector of sources, so both
 * name the sources in the order of the list. WriteRunEvent hands the finished event to the writer.
 */
#include "shared/RunEvent.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "shared/ShutdownRule.h"

namespace Quennick {
namespace {

constexpr std::string_view CommandLineSource = "the command line";

// The command line first, then each parameter file in the order read: the order of the list.
struct TSource {
  // Name and Entries only refer to text and data held elsewhere, for a file in the report's
  // ParamFiles. A TSource is therefore good only while the report lives and that vector does not
  // grow.
  std::string_view Name;
  const TEntrySummary& Entries;
};

std::vector<TSource> Sources(const TRunReport& report) {
  std::vector<TSource> sources = {{.Name = CommandLineSource, .Entries = report.CommandLine}};
  for (const TParamFileReport& file : report.ParamFiles) {
    sources.push_back({.Name = file.Name, .Entries = file.Entries});
  }
  return sources;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    // The test is on the joined text, not on the position, so empty parts at the front leave no
    // separator behind.
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

std::string CallText(const TRunReport& report) {
  switch (report.Call) {
    case TRequestCall::None:
      return "none";
    case TRequestCall::ExitWindows: {
      constexpr std::array<std::string_view, 3> kinds = {"EWX_LOGOFF", "EWX_SHUTDOWN",
                                                         "EWX_REBOOT"};
      // The low two bits choose the kind and 4 adds force: flags of 6 read "EWX_REBOOT | EWX_FORCE
      // (6)". The two bits can also give 3, one past the table, hence the check on its size.
      const unsigned kind = report.ExitWindowsFlags & 0x3U;
      std::string text = "ExitWindowsEx with ";
      text += kind < kinds.size() ? kinds[kind] : "unknown";
      if ((report.ExitWindowsFlags & 0x4U) != 0) text += " | EWX_FORCE";
      return text + " (" + std::to_string(report.ExitWindowsFlags) + "), reason Other (Planned)";
    }
    case TRequestCall::SystemShutdown:
      return std::string("InitiateSystemShutdownEx for this machine, no message, no delay, ") +
             (report.Reboot ? "restart" : "no restart") + ", " +
             (report.ForceAppsClosed ? "programs closed by force" : "programs asked to close") +
             ", reason Other (Planned)";
  }
  // Reached only by a value that is none of the enumerators, as every case above returns.
  return "none";
}

// Where each word was first found, in the order the program asks for them.
std::string WordsText(const std::vector<TSource>& sources) {
  std::vector<std::string> found;
  for (std::size_t word = 0; word < ReportedWords.size(); ++word) {
    for (const TSource& source : sources) {
      // The first source that has the word is named and the search for it ends: "Force" on the
      // command line and in a file is told as from the command line only.
      if (source.Entries.HasWord[word]) {
        std::string text = "\"";
        text.append(ReportedWords[word]).append("\" from ").append(source.Name);
        found.push_back(std::move(text));
        break;
      }
    }
  }
  return found.empty() ? "no word" : Join(found, "; ");
}

std::string CountText(std::size_t count, std::string_view one, std::string_view many) {
  std::string text = std::to_string(count);
  return text.append(" ").append(count == 1 ? one : many);
}

std::string FilesText(const TRunReport& report) {
  std::vector<std::string> files;
  for (const TParamFileReport& file : report.ParamFiles) {
    std::string text = file.Name + ": ";
    if (!file.Found) {
      text += "not found";
    } else {
      // Entries are counted as the lines come in, so a file that failed part of the way still
      // tells how many it gave until then.
      text += file.Read ? "read, " : "found, but not read to its end, ";
      text += CountText(file.Entries.Count, "entry", "entries");
    }
    files.push_back(std::move(text));
  }
  return files.empty() ? "none looked for" : Join(files, "; ");
}

std::string EntriesText(const std::vector<TSource>& sources, LeadByteTest isLeadByte) {
  std::vector<std::string> parts;
  std::size_t left = 0;
  for (const TSource& source : sources) {
    std::vector<std::string> entries;
    for (const TListedEntry& entry : source.Entries.Listed) {
      entries.push_back(VisibleEntry(entry, isLeadByte));
    }
    // Cannot wrap, since AddItem lists no more entries than it counts. The listed places are
    // shared by all sources: after 3 entries on the command line, a file of 30 has 17 listed and
    // adds 13 here. A file that comes after that has nothing listed and no part of its own, but
    // its entries still count as left out.
    left += source.Entries.Count - source.Entries.Listed.size();
    if (!entries.empty()) parts.push_back(std::string(source.Name) + ": " + Join(entries, ", "));
  }
  std::string text = parts.empty() ? "none" : Join(parts, "; ");
  if (left > 0) text += "; and " + CountText(left, "more entry", "more entries") + " not listed";
  return text;
}

std::string BoxText(TParameterBox box) {
  switch (box) {
    case TParameterBox::NotNeeded:
      return "not needed";
    case TParameterBox::Answered:
      return "shown and answered";
    case TParameterBox::NoOneToSee:
      return "not shown, as nobody can see the screen";
    case TParameterBox::NotShown:
      return "the system failed to show it";
  }
  return "not needed";
}

std::string ControlName(unsigned char c) {
  if (c == '\t') return "<tab>";
  // The longest name, such as "<0x1F>", takes six characters and the closing zero, as an unsigned
  // char has at most two hex digits.
  char name[8];
  std::snprintf(name, sizeof name, "<0x%02X>", c);
  return name;
}

}  // namespace

// Quotes an entry so that bytes which would not show can be read. It first settles how much of the
// head to show, then which blanks end the entry, then spells the text byte by byte, and last tells
// how many bytes were cut off.
std::string VisibleEntry(const TListedEntry& entry, LeadByteTest isLeadByte) {
  const std::string_view head = entry.Head;
  std::size_t end = 0;
  while (end < head.size() && end < ListedEntryBytes) {
    const std::size_t width = isLeadByte(static_cast<unsigned char>(head[end])) ? 2 : 1;
    // A two-byte character is shown whole or not at all: with a lead byte at offset 63 the cut
    // falls at 63, not 64.
    if (end + width > ListedEntryBytes) break;
    end += width;
  }
  // A lead byte that is the head's last byte counts as two and carries end one past the text; this
  // brings it back.
  end = std::min(end, head.size());
  const std::string_view shown = head.substr(0, end);
  std::size_t blanksFrom = shown.size();
  // Blanks are spelled out only where the entry's true end is shown: "Force" with two blanks after
  // it gives "Force<blank><blank>". At a cut, the last blanks shown may well stand in the middle
  // of the entry.
  if (end == entry.Size) {
    while (blanksFrom > 0 && shown[blanksFrom - 1] == ' ') --blanksFrom;
  }

  std::string visible = "\"";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    if (i >= blanksFrom) {
      visible += "<blank>";
    } else if (c < 0x20 || c == 0x7F) {
      visible += ControlName(c);
    } else {
      visible += static_cast<char>(c);
      // The second byte of a two-byte character is never taken for a control character.
      if (isLeadByte(c) && i + 1 < shown.size()) visible += shown[++i];
    }
  }
  visible += "\"";
  if (end < entry.Size)
    visible += "... (" + CountText(entry.Size - end, "more byte", "more bytes") + ")";
  return visible;
}

TRunEvent ComposeRunEvent(const TRunReport& report, const TRunOutcome& outcome,
                          LeadByteTest isLeadByte) {
  TRunEvent event;
  if (!outcome.Action.empty()) {
    if (outcome.ExitCode == 0) {
      event.Id = RequestAcceptedEvent;
    } else if (report.Call == TRequestCall::None && outcome.ExitCode == LogoffNotSupported) {
      event.Id = LogoffRefusedEvent;
    } else {
      event.Id = RequestRefusedEvent;
    }
  } else {
    // Without an action there was no request to judge, so the exit code plays no part in the Id;
    // only a box that the system failed to show sets this run apart.
    event.Id = report.Box == TParameterBox::NotShown ? BoxNotShownEvent : NoWordEvent;
  }
  event.Level = event.Id == RequestAcceptedEvent ? TEventLevel::Information : TEventLevel::Error;

  const std::vector<TSource> sources = Sources(report);
  // The strings carry no names, only places, so adding or moving one shifts the meaning of those
  // after it.
  event.Strings = {
      outcome.Action.empty() ? "none" : std::string(outcome.Action),
      outcome.Force ? "Force" : "no Force",
      CallText(report),
      report.Setting.empty() ? "unknown" : report.Setting,
      WordsText(sources),
      FilesText(report),
      std::to_string(outcome.ExitCode),
      outcome.SystemText,
      EntriesText(sources, isLeadByte),
      BoxText(report.Box),
  };
  return event;
}

void WriteRunEvent(TEventWriter& writer, const TRunEvent& event) {
  // Nothing to do about a failure: the Application log is the only place it could be told.
  static_cast<void>(writer.Write(event));
}

}  // namespace Quennick
