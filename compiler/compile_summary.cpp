#include "compiler/compile_summary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "compiler/database_writer.h"
#include "compiler/summary_entry.h"
#include "index/summary/summary_record.h"
#include "platform/exit/program_exit.h"
#include "platform/files/text_reader.h"

namespace zorblin {

namespace {

// The newest summary file (by modification time); none when the directory
// holds none or cannot be searched at all (an unmapped drive).
std::optional<platform::FoundFile> FindSummaryFile(const platform::FileSystem& files, std::string_view pattern) {
  try {
    return files.FindNewest(pattern);
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
}

platform::TextReader OpenSummaryFile(Session& session, const platform::FoundFile& found,
                                     const std::string& fullName) {
  try {
    return platform::TextReader(platform::File::Open(found.path, platform::File::Mode::Read, fullName));
  } catch (const platform::DosError&) {
    FatalNotFound(session, fullName);
  }
}

// One line of the summary kept past the reading of the next.
class LineCopy {
 public:
  void Take(std::string_view line) {
    size_ = std::min(line.size(), bytes_.size());
    std::copy_n(line.data(), size_, bytes_.data());
  }
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kSummaryLineLength> bytes_{};
  std::size_t size_ = 0;
};

// The lines of one group of the summary: the line it starts with (a
// separator, or whatever stands there), then its lines up to its "LAST
// CHANGED" line, the next separator or the end of the text. Of those only
// the first three are kept: the tag, the description and the moderator line.
struct EntryLines {
  std::uint64_t firstLine = 0;  // counted from 1
  bool separated = false;       // starts with a separator line
  bool lastChanged = false;     // ends with its "LAST CHANGED" line
  bool blank = true;            // nothing but blanks in it
  LineCopy first;               // the line it starts with
  std::size_t count = 0;        // lines between the first and the last
  std::array<LineCopy, 3> kept;
};

bool IsBlank(std::string_view line) {
  return line.empty() || (line.front() == ' ' && line.find_first_not_of(' ') == std::string_view::npos);
}

// A line drawn of one character, as a separator of another make would be:
// it stands where the separator belongs and is read as one.
bool IsRuleLine(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const char c = line[first];
  return (c == '-' || c == '=' || c == '_' || c == '*') && line.find_first_not_of(std::string{c, ' '}) == std::string_view::npos;
}

// Reads the summary group by group. Every separator starts a group, so an
// entry that lacks a line never takes the next one's.
class SummaryGroups {
 public:
  explicit SummaryGroups(platform::TextReader& summary) : summary_(summary) {}

  // True when no line follows the group just read.
  bool AtEnd() { return !separatorWaiting_ && summary_.AtEnd(); }

  void Read(EntryLines& group) {
    group.separated = group.lastChanged = false;
    group.blank = true;
    group.count = 0;
    if (separatorWaiting_) {
      separatorWaiting_ = false;
      group.firstLine = separatorLine_;
      group.separated = true;
      group.blank = false;
      group.first.Take({});
    } else {
      // At the end of the text the missing lines read as empty.
      const std::string_view first = NextLine();
      group.firstLine = lineNumber_;
      group.separated = IsSeparatorLine(first);
      group.blank = IsBlank(first);
      group.first.Take(group.separated ? std::string_view() : first);  // a separator's text is never used
    }
    while (!summary_.AtEnd()) {
      const std::string_view line = NextLine();
      if (IsSeparatorLine(line)) {
        separatorWaiting_ = true;
        separatorLine_ = lineNumber_;
        return;
      }
      if (IsLastChangedLine(line)) {
        group.lastChanged = true;
        group.blank = false;
        return;
      }
      if (group.count < group.kept.size()) group.kept[group.count].Take(line);
      ++group.count;
      group.blank = group.blank && IsBlank(line);
    }
  }

 private:
  std::string_view NextLine() {
    ++lineNumber_;
    return summary_.ReadLine(kSummaryLineLength);
  }

  platform::TextReader& summary_;
  std::uint64_t lineNumber_ = 0;
  bool separatorWaiting_ = false;
  std::uint64_t separatorLine_ = 0;
};

// The tag, description and moderator lines of a group.
struct PlacedLines {
  std::string_view tag, description, moderator;
  bool hasTag = false, hasDescription = false, hasModerator = false;
};

// Three lines or more after the first stand in their order. With fewer, a
// line that begins with "Moderator" is the moderator line and those before
// it the tag and the description, so a missing line leaves its own field
// empty and no other (a lone line set in by blanks is the description). The first line is passed over as the separator, unless
// the entry ends at its "LAST CHANGED" line and that first line is text: then
// only the separator is missing and the line is the tag.
PlacedLines PlaceLines(const EntryLines& group) {
  // The whole entry, as nearly all are: its first three lines in order.
  if (group.separated && group.count >= group.kept.size()) {
    return {group.kept[0].View(), group.kept[1].View(), group.kept[2].View(), true, true, true};
  }
  const bool firstIsTag = !group.separated && group.lastChanged && !IsRuleLine(group.first.View());
  const std::size_t all = group.count + (firstIsTag ? 1 : 0);  // lines that hold fields
  std::array<std::string_view, 4> lines;
  std::size_t held = 0;
  if (firstIsTag) lines[held++] = group.first.View();
  for (std::size_t i = 0; i < std::min(group.count, group.kept.size()); ++i) lines[held++] = group.kept[i].View();

  PlacedLines placed;
  std::size_t moderatorAt = 2;
  if (all < 3) {
    moderatorAt = all;  // none
    for (std::size_t i = 0; i < all; ++i) {
      if (IsModeratorLine(lines[i])) {
        moderatorAt = i;
        break;
      }
    }
  }
  // One line before the moderator line: the description when it is set in
  // by blanks as descriptions are, else the tag.
  if (moderatorAt == 1 && lines[0].starts_with(' ')) {
    placed.description = lines[0], placed.hasDescription = true;
  } else if (moderatorAt > 0 && all > 0) {
    placed.tag = lines[0], placed.hasTag = true;
  }
  if (moderatorAt > 1 && all > 1) placed.description = lines[1], placed.hasDescription = true;
  if (moderatorAt < all) placed.moderator = lines[moderatorAt], placed.hasModerator = true;
  return placed;
}

// "ELIST612.SUM, line 16: AMIGA_NEWS: no moderator line" for an entry that
// lacks lines; nothing for a whole one. The text after the last entry (no
// "LAST CHANGED" line, no moderator line, nothing after it) is no entry.
std::string MalformedEntryReport(const std::string& fileName, const EntryLines& group, const PlacedLines& placed,
                                 std::string_view tag, bool endedText) {
  if (endedText && !group.lastChanged && !placed.hasModerator) return {};
  std::string missing;
  const auto lacks = [&missing](bool present, std::string_view what) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += "no ";
    missing += what;
  };
  lacks(group.separated, "separator line");
  lacks(placed.hasTag, "tag line");
  lacks(placed.hasDescription, "description line");
  lacks(placed.hasModerator, "moderator line");
  lacks(group.lastChanged, "LAST CHANGED line");
  if (missing.empty()) return {};
  std::string shownTag(WithoutTrailingBlanks(tag));
  if (shownTag.empty()) shownTag = "(no tag)";
  return fileName + ", line " + std::to_string(group.firstLine) + ": " + shownTag + ": " + missing;
}

}  // namespace

void CompileSummary(Session& session) {
  auto& console = session.console;
  const platform::FileSystem& files = session.machine.files;

  const std::string pattern = session.config.elistPath + std::string(kSummaryFilePattern);
  const std::optional<platform::FoundFile> found = FindSummaryFile(files, pattern);
  if (!found) FatalNotFound(session, pattern);
  const std::string fullName = session.config.elistPath + found->name;
  platform::TextReader summary = OpenSummaryFile(session, *found, fullName);

  SummaryDatabaseWriter database(files);

  console.WriteLine("Compiling " + fullName + " to " + std::string(kSummaryDatabaseName));
  console.Write("Working...");

  // The per-line work copies nothing to the heap: the lines an entry is
  // made of wait in fixed buffers (the reader's view of a line lasts only
  // until the next line is read), and the record is encoded from views.
  std::uint16_t entries = 0;
  SummaryGroups groups(summary);
  EntryLines group;
  SummaryRecordBytes record;
  std::vector<std::string> reports;
  while (!groups.AtEnd()) {
    ShowSpinner(session, entries);
    groups.Read(group);
    const bool endedText = groups.AtEnd();
    // Blank lines between two entries are no entry; at the end of the text
    // they are the text after the last entry, written as its record.
    if (group.blank && !endedText) continue;
    ++entries;

    const PlacedLines placed = PlaceLines(group);
    const SummaryEntryFields fields = ReadSummaryEntry(placed.tag, placed.description, placed.moderator);
    EncodeSummaryRecord(fields.tag, fields.description, fields.moderator, fields.moderatorAddress, record);
    database.Append(record);
    std::string report = MalformedEntryReport(fullName, group, placed, fields.tag, endedText);
    if (!report.empty()) reports.push_back(std::move(report));
  }
  summary.Close();
  database.Commit();

  console.WriteLine();
  console.WriteLine(found->name + " has been compiled.");
  // Told after the progress line is done, so the two never share a line.
  for (const std::string& report : reports) session.machine.terminal.WriteStandardErrorLine(report);
}

}  // namespace zorblin
