// The browser and the setup program in each output charset, end to end:
// UTF-8, code page 437 on a terminal that has no terminfo entry (SyncTERM),
// and ASCII under the C locale, with and without line drawing. The screens
// are read back (code page bytes by the code page table, line drawing by
// libvterm's VT100 set, ASCII as it stands) and compared cell for cell.

#include <gtest/gtest.h>
#include <termios.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/config/config_record.h"
#include "platform/console/code_page_437.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "platform/terminal/glyph_encoder.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

using Grid = std::vector<ScreenCell>;  // row * 80 + column

// How a mode's screen relates to the UTF-8 one.
enum class ReadBack { Same, AsciiWithLineDrawing, Ascii };

struct Mode {
  const char* name;
  std::string term;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  bool codePage437 = false;
  ReadBack readBack = ReadBack::Same;
};

const Mode kUtf8{"utf-8", "xterm-256color", {}, false, ReadBack::Same};
const std::vector<Mode> kOtherModes = {
    {"cp437 on syncterm", "syncterm", {}, true, ReadBack::Same},
    {"ascii under LANG=C", "xterm-256color", {{"LANG", "C"}}, false, ReadBack::AsciiWithLineDrawing},
    {"ascii chosen, no acsc", "sun", {{"ZORBLIN_CHARSET", "ascii"}}, false, ReadBack::Ascii},
};

char32_t FirstCharacter(const std::string& utf8) {
  if (utf8.empty()) return U' ';
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i]) & 0x3F); };
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  if (lead < 0xE0) return (static_cast<char32_t>(lead & 0x1F) << 6) | b(1);
  if (lead < 0xF0) return (static_cast<char32_t>(lead & 0x0F) << 12) | (b(1) << 6) | b(2);
  return (static_cast<char32_t>(lead & 0x07) << 18) | (b(1) << 12) | (b(2) << 6) | b(3);
}

// libvterm's VT100 line drawing set for the names the programs use.
std::string VtLineDrawing(char name) {
  const std::pair<char, const char*> table[] = {{'q', "─"}, {'x', "│"}, {'l', "┌"}, {'k', "┐"}, {'m', "└"}, {'j', "┘"},
                                                {'t', "├"}, {'u', "┤"}, {'w', "┬"}, {'v', "┴"}, {'n', "┼"}, {'a', "▒"}};
  for (const auto& [n, text] : table) {
    if (n == name) return text;
  }
  return "?";
}

// What the UTF-8 screen's cell must look like in the other mode.
std::string Expected(const std::string& utf8Cell, ReadBack readBack) {
  if (readBack == ReadBack::Same) return utf8Cell;
  const auto glyph = platform::UnicodeToCp437(FirstCharacter(utf8Cell));
  if (!glyph) return "(not in the code page: " + utf8Cell + ")";
  const char name = platform::LineDrawingNameOf(*glyph);
  if (readBack == ReadBack::AsciiWithLineDrawing && name != 0) return VtLineDrawing(name);
  return std::string(1, platform::AsciiOf(*glyph));
}

Grid Capture(const VtermSession& s) {
  Grid grid;
  for (int row = 1; row <= s.Rows(); ++row) {
    for (int column = 1; column <= s.Columns(); ++column) grid.push_back(s.Cell(row, column));
  }
  return grid;
}

void ExpectSameScreen(const Grid& utf8, const Grid& other, ReadBack readBack, const std::string& context) {
  ASSERT_EQ(utf8.size(), other.size()) << context;
  int mismatches = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::string wanted = Expected(utf8[i].text, readBack);
    if (other[i].text != wanted && ++mismatches <= 5) {
      ADD_FAILURE() << context << ": row " << i / 80 + 1 << " column " << i % 80 + 1 << " shows \""
                    << other[i].text << "\", wants \"" << wanted << "\" (UTF-8 screen: \"" << utf8[i].text << "\")";
    }
  }
}

// The eight ANSI colours of a code page 437 terminal show the sixteen of the
// UTF-8 screen: a bright foreground as bold on its base colour.
void ExpectSameColours(const Grid& utf8, const Grid& plain, const std::string& context) {
  int mismatches = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const ScreenCell& want = utf8[i];
    const ScreenCell& got = plain[i];
    const bool blank = want.text == " ";
    const bool same = got.background == want.background && got.blink == want.blink &&
                      (blank || (got.foreground + (got.bold ? 8 : 0) == want.foreground && got.foreground < 8));
    if (!same && ++mismatches <= 5) {
      ADD_FAILURE() << context << ": row " << i / 80 + 1 << " column " << i % 80 + 1 << " shows fg "
                    << got.foreground << (got.bold ? " bold" : "") << " bg " << got.background << ", wants fg "
                    << want.foreground << " bg " << want.background;
    }
  }
}

class CharsetEndToEnd : public ::testing::Test {
 protected:
  CharsetEndToEnd() {
    platform::MapEnvironment environment;
    ConfigRecord config;
    SetConfigDefaults(config);
    config.sysopName = "Demo Sysop";
    config.ownAddress = {1, 234, 56, 0};
    config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "DEMOPASS"};
    config.hubCount = 1;
    WriteConfig(platform::FileSystem(demo.Path(), environment), config);
  }

  SessionOptions Options(const Mode& mode, const char* program) const {
    SessionOptions options;
    options.program = program;
    options.term = mode.term;
    options.workingDirectory = demo.Path();
    options.environment = mode.environment;
    options.codePage437 = mode.codePage437;
    return options;
  }

  // The echo list, an information window and the tagged echos window; then
  // ALT-X, which must end the program with 0.
  std::vector<Grid> BrowserScreens(const Mode& mode) const {
    std::vector<Grid> screens;
    VtermSession s(Options(mode, ZORBLIN_BROWSER));
    WaitForList(s);
    screens.push_back(Capture(s));
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
    EXPECT_TRUE(s.WaitForText("Information")) << mode.name << "\n" << s.Dump();
    s.Settle();
    screens.push_back(Capture(s));
    PressAndSettle(s, [&] { s.Character('n'); });
    PressAndSettle(s, [&] { s.Character(' '); });
    PressAndSettle(s, [&] { s.Character('?'); });
    EXPECT_TRUE(s.WaitForRowText(3, "Tagged Echos")) << mode.name << "\n" << s.Dump();
    s.Settle();
    screens.push_back(Capture(s));
    s.Character('x', VTERM_MOD_ALT);
    EXPECT_TRUE(s.WaitForExit()) << mode.name << "\n" << s.Dump();
    EXPECT_TRUE(s.Exit() && s.Exit()->exited && s.Exit()->code == 0) << mode.name;
    return screens;
  }

  Grid SetupMainMenu(const Mode& mode) const {
    VtermSession s(Options(mode, ZORBLIN_SETUP));
    EXPECT_TRUE(s.WaitForText("Config Options")) << mode.name << "\n" << s.Dump();
    s.Settle();
    Grid screen = Capture(s);
    s.Key(VTERM_KEY_ESCAPE);
    EXPECT_TRUE(s.WaitForExit()) << mode.name << "\n" << s.Dump();
    return screen;
  }

  DemoScratchDirectory demo{"zorblin-charset-XXXXXX"};
};

TEST_F(CharsetEndToEnd, EveryCharsetShowsTheUtf8ScreensCellForCell) {
  const std::vector<Grid> utf8 = BrowserScreens(kUtf8);
  const Grid utf8Setup = SetupMainMenu(kUtf8);
  ASSERT_EQ(utf8.size(), 3U);
  const char* names[] = {"echo list", "information window", "tagged echos window"};
  for (const Mode& mode : kOtherModes) {
    const std::vector<Grid> screens = BrowserScreens(mode);
    ASSERT_EQ(screens.size(), utf8.size()) << mode.name;
    for (std::size_t i = 0; i < screens.size(); ++i) {
      ExpectSameScreen(utf8[i], screens[i], mode.readBack, std::string(mode.name) + ", " + names[i]);
      if (mode.codePage437) ExpectSameColours(utf8[i], screens[i], std::string(mode.name) + ", " + names[i]);
    }
    ExpectSameScreen(utf8Setup, SetupMainMenu(mode), mode.readBack, std::string(mode.name) + ", setup main menu");
  }
}

TEST_F(CharsetEndToEnd, SyncTermWithoutTerminfoEntryGetsCodePageBytesAndItsKeys) {
  SessionOptions options = Options(kOtherModes[0], ZORBLIN_BROWSER);
  // No terminfo entry can be found for it, whatever the machine has.
  options.environment.emplace_back("TERMINFO", demo.Path().string());
  options.environment.emplace_back("TERMINFO_DIRS", demo.Path().string());
  VtermSession s(options);
  WaitForList(s);
  EXPECT_NE(s.RowText(4).find("AC/DC_FANS"), std::string::npos) << s.Dump();
  // SyncTERM's End (ESC [ K) and Home (ESC [ H).
  PressAndSettle(s, [&] { s.SendBytes("\x1b[K"); });
  EXPECT_EQ(s.RowText(4).find("AC/DC_FANS"), std::string::npos) << s.Dump();
  PressAndSettle(s, [&] { s.SendBytes("\x1b[H"); });
  EXPECT_NE(s.RowText(4).find("AC/DC_FANS"), std::string::npos) << s.Dump();
  s.SendBytes("\x1bx");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  ASSERT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);
  const std::string& output = s.TerminalOutput();
  // The glyphs went out as code page bytes (the double line, 0xCD), never
  // in their UTF-8 forms (box drawing and blocks start E2 94..E2 96).
  EXPECT_NE(output.find('\xCD'), std::string::npos);
  for (const char* utf8Prefix : {"\xE2\x94", "\xE2\x95", "\xE2\x96"}) {
    EXPECT_EQ(output.find(utf8Prefix), std::string::npos) << "UTF-8 box drawing sent";
  }
  // The terminal modes as found, the screen cleared, the cursor shown, the
  // banner below.
  const termios modes = s.TerminalModes();
  EXPECT_NE(modes.c_lflag & ECHO, 0U);
  EXPECT_NE(modes.c_lflag & ICANON, 0U);
  EXPECT_NE(modes.c_lflag & ISIG, 0U);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_EQ(s.RowText(1).substr(0, 11), "Zorblin 1.0") << s.Dump();
}

TEST_F(CharsetEndToEnd, UnderTheCLocaleNoByteAbove127IsEverSent) {
  VtermSession s(Options(kOtherModes[1], ZORBLIN_BROWSER));
  WaitForList(s);
  PressAndSettle(s, [&] { s.Key(FunctionKey(1)); });
  ASSERT_TRUE(s.WaitForText("Zorblin Online Help")) << s.Dump();
  PressAndSettle(s, [&] { s.Character('q'); });
  PressAndSettle(s, [&] { s.Character(' '); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Quitting Zorblin!")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  ASSERT_TRUE(s.WaitForText("Would you like To AreaFix these echos?")) << s.Dump();
  s.Character('n');
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  ASSERT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);
  const std::string& output = s.TerminalOutput();
  ASSERT_GT(output.size(), 1000U);
  for (std::size_t i = 0; i < output.size(); ++i) {
    ASSERT_LT(static_cast<unsigned char>(output[i]), 0x80) << "byte " << i << " of the output";
  }
}

TEST_F(CharsetEndToEnd, TypedTextIsStoredAsCodePage437WhateverTheTerminalSends) {
  struct Typed {
    const Mode* mode;
    const char* bytes;  // "Ren" and an e with an acute accent
  };
  const Typed cases[] = {
      {&kOtherModes[0], "Ren\x82"},          // SyncTERM: the code page byte
      {&kOtherModes[1], "Ren\xE9"},          // LANG=C on an ISO-8859-1 terminal
      {&kOtherModes[1], "Ren\xC3\xA9"},      // LANG=C on a UTF-8 terminal
      {&kUtf8, "Ren\xC3\xA9"},
  };
  for (const auto& typed : cases) {
    VtermSession s(Options(*typed.mode, ZORBLIN_SETUP));
    ASSERT_TRUE(s.WaitForText("Config Options")) << s.Dump();
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });  // System Info
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });  // Your Name
    ASSERT_TRUE(s.WaitForText("Enter your name")) << s.Dump();
    PressAndSettle(s, [&] { s.SendBytes(std::string(typed.bytes) + "\r"); });
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
    ASSERT_TRUE(s.WaitForText("Do you wish to save this configuration?")) << s.Dump();
    PressAndSettle(s, [&] { s.Character('y'); });
    s.Character('y');
    ASSERT_TRUE(s.WaitForExit()) << s.Dump();
    platform::MapEnvironment environment;
    ConfigRecord config;
    ReadConfig(platform::FileSystem(demo.Path(), environment), config);
    EXPECT_EQ(config.sysopName, "Ren\x82") << typed.mode->name << ": " << typed.bytes + 3;
  }
}

}  // namespace
}  // namespace zorblin::e2e
