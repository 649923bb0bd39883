/*
 * Reads an entry's lines for the viewer and writes a shown entry to its .NFO file, framed by the
 * heading, separators and program line from elist_rules.
 */
#include "index/elist/elist_entry.h"

#include "index/elist/elist_rules.h"
#include "index/elist/nfo_output.h"

namespace zorblin {

std::vector<std::string> ReadEntryLines(platform::TextReader& elist) {
  std::vector<std::string> lines;
  for (;;) {
    // The limit is tested before each read, so the table holds at most kEntryLineLimit lines plus
    // the cut line, and the rest of the entry stays unread.
    if (lines.size() == kEntryLineLimit) {
      lines.emplace_back(kEntryCutLine);
      return lines;
    }
    const std::string_view line = elist.ReadLine(kEntryLineWidth);
    lines.emplace_back(line);
    if (EndsEntry(line) || elist.AtEnd()) return lines;
  }
}

void WriteEntryNfo(const platform::FileSystem& files, const EListEntry& entry) {
  NfoOutput output = NfoOutput::CreateFile(files, NfoFileName(entry.nfoName));
  output.Line(NfoHeadingLine(entry.tag));
  output.Line(kSeparatorLine);
  for (const auto& line : entry.lines) output.Line(line);
  output.Line(kSeparatorLine);
  output.Line(NfoProgramLine(entry.nfoName));
  output.Close();
}

}  // namespace zorblin
