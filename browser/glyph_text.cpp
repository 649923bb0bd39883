#include "browser/glyph_text.h"

#include <cstdint>
#include <string>

#include "common/text/carried_text.h"
#include "platform/console/control_bytes.h"
#include "platform/console/text_console.h"

namespace zorblin {

namespace {

bool IsTeletypeControl(std::uint8_t byte) {
  return byte == platform::kBell || byte == platform::kBackspace || byte == platform::kLineFeed ||
         byte == platform::kCarriageReturn;
}

}  // namespace

void WriteGlyphs(platform::TextConsole& console, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (!IsTeletypeControl(byte)) continue;
    console.Write(text.substr(start, i - start));
    // A blank takes the cell (and does the wrapping and scrolling); the
    // glyph then goes into the cell the blank landed in, one row higher
    // when writing it scrolled the window.
    const int row = console.CursorRow();
    const int column = console.CursorColumn();
    const platform::Rect window = console.Window();
    const bool scrolls = console.WhereX() == window.Width() && console.WhereY() == window.Height();
    console.Write(" ");
    console.Put(scrolls ? row - 1 : row, column, platform::Cell{byte, console.TextAttr()});
    start = i + 1;
  }
  console.Write(text.substr(start));
}

void WriteCarriedText(platform::TextConsole& console, std::string_view text) {
  if (IsCarriedUtf8(text)) {
    console.WriteText(text);
  } else {
    WriteGlyphs(console, text);
  }
}

void WriteCarriedTextAt(platform::TextConsole& console, int x, int y, std::string_view text) {
  if (IsCarriedUtf8(text)) {
    console.WriteTextAt(x, y, text);
  } else {
    console.WriteAt(x, y, text);
  }
}

}  // namespace zorblin
