#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin::testing {

// A header line as the EchoList carries it: the tag at column 1, a title, and
// the short file name as the line's last characters, `length` in all.
inline std::string HeaderLine(std::string_view tag, std::string_view shortName, std::size_t length = 79) {
  std::string line = std::string(tag) + " The echo's title line";
  line.resize(length - shortName.size(), ' ');
  return line + std::string(shortName);
}

// Lines joined with CR LF, the last one ended too.
inline std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// "Entry line 1" .. "Entry line n".
inline std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("Entry line " + std::to_string(i));
  return lines;
}

}  // namespace zorblin::testing
