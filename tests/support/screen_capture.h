#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/session.h"
#include "platform/console/text_console.h"
#include "platform/doubles/test_machine.h"

namespace zorblin::testing {

// A region of the screen as UTF-8 text, one line per row joined by "\n",
// trailing blanks of each row removed (rows and columns inclusive, 1-based).
std::string ScreenText(const platform::TextConsole& console, int top = 1, int left = 1, int bottom = 25,
                       int right = 80);

// One row's glyph bytes from `left` to `right`, unconverted.
std::string RowBytes(const platform::TextConsole& console, int row, int left = 1, int right = 80);

// The colour bytes of a row segment as two hex digits per cell, e.g. "1F1F07".
std::string RowColours(const platform::TextConsole& console, int row, int left, int right);

// True when every cell of the segment has the colour byte.
bool SegmentHasColour(const platform::TextConsole& console, int row, int left, int right, std::uint8_t attr);

// A folder of the published sample files (shared/realdata beside the
// repository, or the directory named by ZORBLIN_REALDATA_DIR); nothing when
// this machine does not have them, and the test then skips.
std::optional<std::filesystem::path> RealDataPath(const std::string& relative);

// A session on a machine of test doubles in a scratch directory.
struct TestSession {
  TestSession() : session(test.machine) {}
  platform::TestMachine test;
  Session session;
};

}  // namespace zorblin::testing
