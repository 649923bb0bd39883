/*
 * Reads what a TextConsole holds for tests: a region as UTF-8 text, raw glyph bytes, hex colour
 * bytes, and whether a segment has one colour. It also locates the folder of published sample
 * files. Rows and columns are 1-based and inclusive.
 */
#include "tests/support/screen_capture.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/console/code_page_437.h"

namespace zorblin::testing {

std::string ScreenText(const platform::TextConsole& console, int top, int left, int bottom, int right) {
  std::string text;
  for (int row = top; row <= bottom; ++row) {
    // Cells are trimmed from the right while they have no Unicode character and their glyph is a
    // blank or NUL. An all-blank row becomes an empty line but still gets its "\n".
    int last = right;
    while (last >= left && console.At(row, last).character == 0 &&
           (console.At(row, last).glyph == ' ' || console.At(row, last).glyph == 0)) {
      --last;
    }
    for (int column = left; column <= last; ++column) {
      const platform::Cell cell = console.At(row, column);
      platform::AppendUtf8(text, cell.character != 0 ? cell.character : platform::Cp437ToUnicode(cell.glyph));
    }
    if (row < bottom) text += '\n';
  }
  return text;
}

std::string RowBytes(const platform::TextConsole& console, int row, int left, int right) {
  std::string bytes;
  for (int column = left; column <= right; ++column) {
    // Only the glyph byte is taken; a cell's Unicode character is ignored here.
    bytes += static_cast<char>(console.At(row, column).glyph);
  }
  return bytes;
}

std::string RowColours(const platform::TextConsole& console, int row, int left, int right) {
  std::string colours;
  for (int column = left; column <= right; ++column) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", console.At(row, column).attr);
    colours += hex;
  }
  return colours;
}

// An empty segment (left > right) returns true.
bool SegmentHasColour(const platform::TextConsole& console, int row, int left, int right, std::uint8_t attr) {
  for (int column = left; column <= right; ++column) {
    if (console.At(row, column).attr != attr) return false;
  }
  return true;
}

std::optional<std::filesystem::path> RealDataPath(const std::string& relative) {
  std::vector<std::filesystem::path> candidates;
  // The environment variable is tried before the built-in folder, and the first base that contains
  // `relative` wins.
  if (const char* named = std::getenv("ZORBLIN_REALDATA_DIR")) candidates.emplace_back(named);
  candidates.emplace_back(ZORBLIN_REALDATA_DIR);
  for (const auto& base : candidates) {
    // With the error_code overload, an unreadable path counts as absent instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists(base / relative, ignored)) return base / relative;
  }
  return std::nullopt;
}

}  // namespace zorblin::testing
