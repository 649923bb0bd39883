/*
 * Writes a console as a text file and reads it back. Render gives a header line, a cursor line,
 * then 25 rows of glyphs and 25 rows of hex colours. ExpectGoldenScreen compares that text with
 * the file, or writes the file when it is missing or the update variable is set. ReadGoldenScreen
 * parses the same layout back into a console, so Render and ReadGoldenScreen must change together.
 * GoldenScreenFiles and GoldenScreenName find the files and name them relative to the golden
 * folder.
 */
#include "tests/support/golden_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/console/code_page_437.h"

namespace zorblin::testing {

namespace {

namespace fs = std::filesystem;
using platform::Cell;
using platform::CursorShape;
using platform::TextConsole;

// ReadGoldenScreen requires this exact first line, so changing it makes every existing file
// unreadable.
constexpr std::string_view kHeader = "zorblin screen 80x25";
constexpr std::string_view kScreenExtension = ".screen";

fs::path GoldenFolder() { return fs::path(ZORBLIN_GOLDEN_SCREENS_DIR); }

constexpr std::pair<CursorShape, std::string_view> kShapeNames[] = {
    {CursorShape::Hidden, "hidden"},
    {CursorShape::Thin, "thin"},
    {CursorShape::Underline, "underline"},
    {CursorShape::Large, "large"},
};

// An unlisted shape is written as "hidden", and an unknown name read back also becomes Hidden.
std::string_view ShapeName(CursorShape shape) {
  for (const auto& [value, name] : kShapeNames) {
    if (value == shape) return name;
  }
  return "hidden";
}

// A row's glyphs as UTF-8 between bars, so that trailing blanks survive
// editors; NUL cells are written as blanks, which they show as.
std::string TextRow(const TextConsole& console, int row) {
  std::string text = "|";
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    const Cell cell = console.At(row, column);
    if (cell.character != 0) {
      platform::AppendUtf8(text, cell.character);
    } else {
      // A cell without a Unicode character shows its code page 437 glyph byte, and glyph 0 becomes
      // a blank; for example, glyph 0xC4 becomes U+2500.
      text += platform::Cp437ToUtf8(std::string(1, static_cast<char>(cell.glyph == 0 ? ' ' : cell.glyph)));
    }
  }
  return text + "|";
}

std::string ColourRow(const TextConsole& console, int row) {
  std::string colours;
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    char hex[3];
    // Two uppercase hex digits per cell, so 0x1F gives "1F" and an 80-column row is 160 characters
    // long.
    std::snprintf(hex, sizeof hex, "%02X", console.At(row, column).attr);
    colours += hex;
  }
  return colours;
}

std::string Render(const TextConsole& console) {
  std::string out(kHeader);
  // For example "cursor 3 10 thin", which ReadGoldenScreen parses with sscanf in the same order.
  out += "\ncursor " + std::to_string(console.CursorRow()) + " " + std::to_string(console.CursorColumn()) + " " +
         std::string(ShapeName(console.Cursor().shape)) + "\n";
  for (int row = 1; row <= TextConsole::kRows; ++row) out += TextRow(console, row) + "\n";
  for (int row = 1; row <= TextConsole::kRows; ++row) out += ColourRow(console, row) + "\n";
  return out;
}

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the final newline, so a rendered screen gives exactly 2 + 2 × 25 = 52 lines with
  // no empty last one.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// UTF-8 text of one row back to cells (their colour still to come); nothing
// when it is not 80 characters that fit a cell.
std::optional<std::vector<Cell>> RowGlyphs(std::string_view text) {
  std::vector<Cell> glyphs;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The sequence length comes from the lead byte alone: below 0x80 is 1 byte, below 0xE0 is 2,
    // below 0xF0 is 3, otherwise 4.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return std::nullopt;
    // The mask keeps the lead byte's payload bits. For "é" (C3 A9), the length is 2 and the mask
    // is 0x7F >> 2 = 0x1F, so (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const Cell cell = platform::CellOfCharacter(code, 0);
    // A '?' glyph with no character, for a code point other than '?', means the cell cannot hold
    // it, and the whole row is rejected.
    if (cell.glyph == '?' && code != U'?' && cell.character == 0) return std::nullopt;
    glyphs.push_back(cell);
    i += length;
  }
  // The caller has already stripped the bars, so exactly kColumns cells must remain.
  if (glyphs.size() != TextConsole::kColumns) return std::nullopt;
  return glyphs;
}

}  // namespace

void ExpectGoldenScreen(const TextConsole& console, const std::string& name) {
  const fs::path file = GoldenFolder() / (name + std::string(kScreenExtension));
  const std::string shown = Render(console);
  // Any value counts, even an empty one.
  const bool update = std::getenv("ZORBLIN_UPDATE_GOLDEN") != nullptr;
  // A missing file is written and the check fails. With the update variable set, the file is
  // rewritten even when it matches, and the check passes.
  if (!fs::exists(file) || update) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << shown;
    if (!update) ADD_FAILURE() << "new golden screen written, review and commit it: " << file;
    return;
  }
  const std::string golden = ReadWhole(file);
  if (golden == shown) return;
  const auto want = Lines(golden);
  const auto got = Lines(shown);
  std::string differences;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) differences += "line " + std::to_string(i + 1) + "\n  golden: " + w + "\n  shown:  " + g + "\n";
  }
  ADD_FAILURE() << "screen differs from golden " << name << " (ZORBLIN_UPDATE_GOLDEN=1 rewrites it)\n"
                << differences;
}

std::vector<fs::path> GoldenScreenFiles() {
  std::vector<fs::path> files;
  if (!fs::is_directory(GoldenFolder())) return files;
  // The search is recursive, so subfolders such as browser/ are included. Sorting keeps the order
  // stable whatever the file system returns.
  for (const auto& entry : fs::recursive_directory_iterator(GoldenFolder())) {
    if (entry.is_regular_file() && entry.path().extension() == kScreenExtension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string GoldenScreenName(const fs::path& file) {
  // For example, <folder>/browser/echo_list.screen becomes "browser/echo_list", with forward
  // slashes on every platform.
  fs::path name = file.lexically_relative(GoldenFolder());
  name.replace_extension();
  return name.generic_string();
}

std::optional<TextConsole> ReadGoldenScreen(const fs::path& file) {
  const auto lines = Lines(ReadWhole(file));
  constexpr std::size_t kLines = 2 + 2 * TextConsole::kRows;
  if (lines.size() != kLines || lines[0] != kHeader) return std::nullopt;
  TextConsole console;
  int cursorRow = 0;
  int cursorColumn = 0;
  char shapeName[16] = {};
  // The width %15s leaves room for the terminator in the 16-byte buffer.
  if (std::sscanf(lines[1].c_str(), "cursor %d %d %15s", &cursorRow, &cursorColumn, shapeName) != 3) {
    return std::nullopt;
  }
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    // Row r's text is at lines[1 + r] (lines[2] for row 1), and its colours are 25 lines further
    // down (lines[27] for row 1).
    const std::string& text = lines[1 + static_cast<std::size_t>(row)];
    const std::string& colours = lines[1 + TextConsole::kRows + static_cast<std::size_t>(row)];
    if (text.size() < 2 || text.front() != '|' || text.back() != '|') return std::nullopt;
    const auto glyphs = RowGlyphs(std::string_view(text).substr(1, text.size() - 2));
    if (!glyphs || colours.size() != 2 * TextConsole::kColumns) return std::nullopt;
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const auto index = static_cast<std::size_t>(column - 1);
      // A pair that is not hex makes std::stoi throw instead of yielding nullopt.
      const auto attr = static_cast<std::uint8_t>(std::stoi(colours.substr(2 * index, 2), nullptr, 16));
      Cell cell = (*glyphs)[index];
      cell.attr = attr;
      console.Put(row, column, cell);
    }
  }
  // GotoXY takes the column first, then the row.
  console.GotoXY(cursorColumn, cursorRow);
  CursorShape shape = CursorShape::Hidden;
  for (const auto& [value, name] : kShapeNames) {
    if (name == shapeName) shape = value;
  }
  console.SetCursorStyle({shape, 0, 0});
  return console;
}

}  // namespace zorblin::testing
