#include "browser/glyph_text.h"

#include <gtest/gtest.h>

#include "platform/console/text_console.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using platform::TextConsole;

// A 4 x 2 window at the top left; the rest of the screen stays blank.
std::string Written(std::string_view text) {
  TextConsole console;
  console.SetWindow({.left = 1, .top = 1, .right = 4, .bottom = 2});
  WriteGlyphs(console, text);
  return testing::RowBytes(console, 1, 1, 4) + "|" + testing::RowBytes(console, 2, 1, 4);
}

TEST(WriteGlyphs, ControlBytesTakeACellAndWrapAndScrollLikeText) {
  struct Case {
    std::string_view text;
    std::string expected;
  };
  const Case cases[] = {
      {"ab", "ab  |    "},
      {"a\rb\n", "a\rb\n|    "},
      {"\a\b", "\a\b  |    "},
      {"abc\rde", "abc\r|de  "},            // a control byte in the last column wraps
      {"abcdefg\n", "efg\n|    "},          // in the last cell it scrolls the window, as a glyph does
      {"abcdefgh\rx", "efgh|\rx  "},
      {"abcdefg\r\n", "efg\r|\n   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Written(c.text), c.expected);
  }
}

}  // namespace
}  // namespace zorblin
