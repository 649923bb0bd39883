#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/text_reader.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// The viewer holds an entry's lines cut to the window's width. The table
// grows with the entry up to kEntryLineLimit lines; a longer entry is cut
// there, and a last line says so.
inline constexpr std::size_t kEntryLineWidth = 76;
inline constexpr std::size_t kEntryLineLimit = 1000;
inline constexpr std::string_view kEntryCutLine = "[Entry cut after 1000 lines]";

// One echo's entry as the viewer shows it.
struct EListEntry {
  std::string tag;                 // the tag looked for
  std::string nfoName;             // base name of its .NFO file
  std::vector<std::string> lines;  // never empty
};

// Reads the lines after the header up to and including the first that ends
// the entry, or to the end of the text; at least one line (empty when the
// header was the text's last line).
std::vector<std::string> ReadEntryLines(platform::TextReader& elist);

// Writes "<nfoName>.NFO" in the current directory, replacing a file of that
// name: the heading, a separator, the lines, a separator and the program
// line, each ended with CR LF.
void WriteEntryNfo(const platform::FileSystem& files, const EListEntry& entry);

}  // namespace zorblin
