/*
 * Checks TextConsole as an 80-by-25 grid of cells: wrap and scroll inside the current window,
 * teletype control bytes, placed writes that keep the cursor, the PC attribute byte, the spinner,
 * echo to a ConsoleListener, and UTF-8 text at one cell per character. WhereX and WhereY are
 * relative to the window, while RowBytes and At take the screen row first, then columns.
 */
#include "platform/console/text_console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console/console_listener.h"
#include "tests/support/screen_capture.h"

namespace zorblin::platform {
namespace {

using testing::RowBytes;

TEST(TextConsole, TwoThousandCharactersScrollTheScreenByOneLine) {
  TextConsole console;
  // 2000 bytes are exactly 25 rows of 80, and the last one wraps past the bottom, so the whole
  // screen scrolls up one row.
  console.Write(std::string(2000, '\xB1'));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(RowBytes(console, row), std::string(80, '\xB1')) << row;
  EXPECT_EQ(RowBytes(console, 25), std::string(80, ' '));
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 25);
}

TEST(TextConsole, TextWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  TextConsole console;
  // 1999 dots fill every cell but the last, so nothing scrolls.
  console.Write(std::string(80 * 25 - 1, '.'));
  console.SetWindow({6, 4, 10, 5});  // 5 columns, 2 rows
  console.SetTextAttr(0x1F);
  console.ClearScreen();
  // The window has ten cells, so K wraps past its bottom and scrolls only the window, leaving
  // FGHIJ above KL.
  console.Write("ABCDEFGHIJKL");
  EXPECT_EQ(RowBytes(console, 4, 5, 11), ".FGHIJ.");
  EXPECT_EQ(RowBytes(console, 5, 5, 11), ".KL   .");
  EXPECT_EQ(console.At(5, 6).attr, 0x1F);
  EXPECT_EQ(console.At(3, 6).glyph, '.');
  EXPECT_EQ(console.WhereX(), 3);
  EXPECT_EQ(console.WhereY(), 2);
}

TEST(TextConsole, TeletypeControlsMoveTheCursor) {
  TextConsole console;
  // X overwrites c and Y overwrites a, and the LF keeps column 2 for Z.
  console.Write("abc\bX\rY\nZ");
  EXPECT_EQ(RowBytes(console, 1, 1, 3), "YbX");
  EXPECT_EQ(RowBytes(console, 2, 1, 3), " Z ");
  console.WriteLine();
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 3);
}

TEST(TextConsole, WriteAtNeitherMovesTheCursorNorWraps) {
  TextConsole console;
  console.SetWindow({6, 4, 25, 20});
  console.GotoXY(3, 2);
  // Window column 1, row 17 is screen column 6, row 20, and the window's 20 columns take 20 of the
  // 25 digits.
  console.WriteAt(1, 17, "1234567890123456789012345");
  EXPECT_EQ(RowBytes(console, 20, 6, 26), "12345678901234567890 ");
  EXPECT_EQ(console.WhereX(), 3);
  EXPECT_EQ(console.WhereY(), 2);
}

TEST(TextConsole, GotoOutsideTheWindowIsIgnoredAndClearToLineEndStopsAtItsEdge) {
  TextConsole console;
  console.Write(std::string(80, '#'));
  console.SetWindow({2, 1, 9, 3});
  // The window is 8 columns wide, so column 9 lies outside it.
  console.GotoXY(9, 1);
  EXPECT_EQ(console.WhereX(), 1);
  console.GotoXY(4, 1);
  console.ClearToLineEnd();
  EXPECT_EQ(RowBytes(console, 1, 1, 11), "####     ##");
}

TEST(TextConsole, SpinnerReplacesTheCellLeftOfTheCursor) {
  TextConsole console;
  console.Write("Working...");
  // Both steps overwrite column 10, the cell left of the cursor at 11.
  console.StepSpinner('|');
  console.StepSpinner('/');
  EXPECT_EQ(RowBytes(console, 1, 1, 11), "Working../ ");
  EXPECT_EQ(console.WhereX(), 11);
}

TEST(TextConsole, TextColourAndBackgroundCombineAsOnThePc) {
  TextConsole console;
  console.SetTextAttr(0x07);
  console.SetTextBackground(1);
  console.SetTextColor(14);
  // Background 1 goes in bits 4 to 6 and colour 14 in the low nibble: 0x10 | 0x0E = 0x1E.
  EXPECT_EQ(console.TextAttr(), 0x1E);
  console.SetTextColor(28);  // blinking light red
  // 28 is 16 + 12, so the blink bit 0x80 and foreground 0x0C sit over background 0x10, giving
  // 0x9C.
  EXPECT_EQ(console.TextAttr(), 0x9C);
}

struct RecordingListener final : ConsoleListener {
  void LineText(std::string_view bytes, std::uint8_t) override { text += bytes; }
  void LineCleared() override { text += "<clear>"; }
  void LineSpinner(std::uint8_t glyph) override { text += "<" + std::string(1, static_cast<char>(glyph)) + ">"; }
  void FullScreenChanged(bool on) override { text += on ? "<full>" : "<line>"; }
  void Bell() override { text += "<bell>"; }
  std::string text;
};

TEST(TextConsole, OnlyLineModeOutputIsEchoedToTheListener) {
  TextConsole console;
  RecordingListener listener;
  console.SetListener(&listener);
  console.WriteLine("banner");
  console.StepSpinner('-');
  console.EnterFullScreen();
  console.Write("screen text\a");
  console.ClearScreen();
  console.LeaveFullScreen();
  console.Write("bye");
  // Text written in full screen is not echoed and neither is the clear, but the bell still is.
  EXPECT_EQ(listener.text, "banner\r\n<->" "<full><bell><line>bye");
}

}  // namespace
}  // namespace zorblin::platform

namespace zorblin::platform {
namespace {

TEST(TextConsole, TextOfAnyCharsetTakesOneCellACharacter) {
  TextConsole console;
  console.SetTextAttr(0x1F);
  console.WriteText("Эхо: Café ░ \u263A\u0301中");
  const std::string expected = "???: Caf\x82 \xB0 \x01??";
  EXPECT_EQ(RowBytes(console, 1).substr(0, expected.size()), expected);
  // A character without a glyph shows '?', but its cell keeps the character, which ScreenText
  // gives back.
  EXPECT_EQ(console.At(1, 1), (Cell{'?', 0x1F, U'Э'}));
  EXPECT_EQ(console.At(1, 3), (Cell{'?', 0x1F, U'о'}));
  // Letters code page 437 has are its glyphs, as code page 437 text makes them.
  EXPECT_EQ(console.At(1, 9), (Cell{0x82, 0x1F}));
  // A combining accent and a wide character fit no cell of their own.
  EXPECT_EQ(console.At(1, 14), (Cell{'?', 0x1F}));
  EXPECT_EQ(console.At(1, 15), (Cell{'?', 0x1F}));
  EXPECT_EQ(console.WhereX(), 16);
  EXPECT_EQ(testing::ScreenText(console, 1, 1, 1, 80), "Эхо: Café ░ ☺??");
}

TEST(TextConsole, TextWrittenAtAPlaceIsCutAtTheWindowEdge) {
  TextConsole console;
  console.SetWindow({1, 1, 10, 3});
  console.WriteTextAt(7, 2, "Привет");
  // Window columns 7 to 10 take four letters, and the rest is cut.
  EXPECT_EQ(testing::ScreenText(console, 2, 1, 2, 80), "      Прив");
  EXPECT_EQ(console.WhereX(), 1);
}

}  // namespace
}  // namespace zorblin::platform
