// The browser and the setup program in each output charset, end to end:
// UTF-8, code page 437 on a terminal that has no terminfo entry (SyncTERM),
// and ASCII under the C locale, with and without line drawing. The screens
// are read back (code page bytes by the code page table, line drawing by
// libvterm's VT100 set, ASCII as it stands) and compared cell for cell.
// Also the colours each charset draws with, and what -DISPLAY writes on a
// terminal and into a pipe.

#include <gtest/gtest.h>
#include <termios.h>

#include <array>
#include <fstream>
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
  // The terminal tells its palette, the VGA's: the PC colours are drawn as
  // they are, as a code page 437 terminal draws them (a terminal that tells
  // none gets pairs that read on the common palettes instead).
  bool tellsVgaPalette = false;
};

const Mode kUtf8{"utf-8", "xterm-256color", {}, false, ReadBack::Same, true};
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

// `lastCellUnwritten`: the code page 437 terminals scroll when their bottom
// right cell is written, so that cell is left as the screen was cleared.
void ExpectSameScreen(const Grid& utf8, const Grid& other, ReadBack readBack, const std::string& context,
                      bool lastCellUnwritten = false) {
  ASSERT_EQ(utf8.size(), other.size()) << context;
  int mismatches = 0;
  const std::size_t compared = lastCellUnwritten ? utf8.size() - 1 : utf8.size();
  for (std::size_t i = 0; i < compared; ++i) {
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
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {  // not the bottom right cell (see above)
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
    if (mode.tellsVgaPalette) {
      options.xtermPalette = true;
      options.initialPalette = std::array<std::uint32_t, 16>{
          0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
          0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
    }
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

// A BBS terminal's 8-bit meta key sends Alt-S as 0xF3 and Alt-X as 0xF8:
// where keys are commands they are those Alt keys, in a text field the code
// page 437 characters typed.
TEST_F(CharsetEndToEnd, OnTheCodePage437ScreenTheLettersRowsAreAltKeysWhereKeysAreCommands) {
  VtermSession s(Options(kOtherModes[0], ZORBLIN_BROWSER));
  WaitForList(s);
  PressAndSettle(s, [&] { s.SendBytes("\xF3"); });
  ASSERT_TRUE(s.WaitForText("Enter Search String:")) << s.Dump();
  PressAndSettle(s, [&] { s.SendBytes("Ren\x82\xF8"); });
  ASSERT_TRUE(s.WaitForText("Ren\xC3\xA9\xC2\xB0")) << s.Dump();  // é and °, not Alt-X
  EXPECT_TRUE(s.Running());
  PressAndSettle(s, [&] { s.SendBytes("\x1b"); });
  ASSERT_TRUE(s.WaitUntil([&] { return s.ScreenText().find("Enter Search String:") == std::string::npos; }))
      << s.Dump();
  WaitForList(s);
  s.SendBytes("\xF8");
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  ASSERT_TRUE(s.Exit()->exited);
  EXPECT_EQ(s.Exit()->code, 0);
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

// On 80 x 23 the code page 437 screen leaves out the same rows of
// background as the curses one: the list and the information window whole.
TEST_F(CharsetEndToEnd, CodePage437ScreensLeaveOutTheSameRowsOnA23RowTerminal) {
  const auto screens = [&](const Mode& mode) {
    SessionOptions options = Options(mode, ZORBLIN_BROWSER);
    options.rows = 23;
    VtermSession s(options);
    std::vector<Grid> shown;
    // (The status line's last "!" stands in the bottom right cell.)
    EXPECT_TRUE(s.WaitForText("Available Echos")) << mode.name << "\n" << s.Dump();
    EXPECT_TRUE(s.WaitForText("ESC - EXIT")) << mode.name << "\n" << s.Dump();
    s.Settle();
    shown.push_back(Capture(s));
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
    EXPECT_TRUE(s.WaitForText("Information")) << mode.name << "\n" << s.Dump();
    s.Settle();
    shown.push_back(Capture(s));
    PressAndSettle(s, [&] { s.Character('n'); });
    s.Character('x', VTERM_MOD_ALT);
    EXPECT_TRUE(s.WaitForExit()) << mode.name << "\n" << s.Dump();
    return shown;
  };
  const std::vector<Grid> utf8 = screens(kUtf8);
  const std::vector<Grid> cp437 = screens(kOtherModes[0]);
  ASSERT_EQ(utf8.size(), cp437.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    ExpectSameScreen(utf8[i], cp437[i], ReadBack::Same, "80 x 23, screen " + std::to_string(i + 1), true);
    ExpectSameColours(utf8[i], cp437[i], "80 x 23, screen " + std::to_string(i + 1));
  }
}

// A terminal that says it takes direct colours gets the VGA's exact ones in
// ASCII as in UTF-8; a code page 437 terminal only ever the eight ANSI
// colours, whatever COLORTERM says.
TEST_F(CharsetEndToEnd, ExactColoursExceptOnCodePage437Terminals) {
  for (const Mode* mode : {&kOtherModes[1], &kOtherModes[0]}) {
    SessionOptions options = Options(*mode, ZORBLIN_BROWSER);
    options.environment.emplace_back("COLORTERM", "truecolor");
    options.environment.emplace_back("ZORBLIN_COLORS", std::nullopt);
    VtermSession s(options);
    WaitForList(s);
    const Grid screen = Capture(s);
    s.Character('x', VTERM_MOD_ALT);
    ASSERT_TRUE(s.WaitForExit()) << mode->name << "\n" << s.Dump();
    const std::string& output = s.TerminalOutput();
    const bool direct = !mode->codePage437;
    EXPECT_EQ(output.find("38;2;") != std::string::npos, direct) << mode->name;
    EXPECT_EQ(output.find("48;2;") != std::string::npos, direct) << mode->name;
    EXPECT_EQ(output.find("8;5;"), std::string::npos) << mode->name;
    int wrong = 0;
    for (std::size_t i = 0; i < screen.size(); ++i) {
      const ScreenCell& cell = screen[i];
      const bool isDirect = (cell.background & 0x1000000) != 0 && (cell.foreground & 0x1000000) != 0;
      const bool isPlain = cell.background >= 0 && cell.background < 8 && cell.foreground >= 0 && cell.foreground < 8;
      if ((direct ? isDirect : isPlain) || ++wrong > 3) continue;
      ADD_FAILURE() << mode->name << ": row " << i / 80 + 1 << " column " << i % 80 + 1 << " fg " << std::hex
                    << cell.foreground << " bg " << cell.background;
    }
  }
}

// -DISPLAY on a terminal shows the entry's glyphs in the terminal's
// encoding, as the banners are shown; into a pipe the entry goes byte for
// byte as the .NFO file holds it.
TEST_F(CharsetEndToEnd, DisplayShowsTheEntryInTheTerminalsEncodingAndPipesItsBytes) {
  // Box lines, an e with an acute accent, a tab and an escape sequence.
  const std::string entry = "  \xC9\xCD\xCD\xBB Ren\x82's echo\r\n  col\tumn \x1b[2J\r\nLAST CHANGED 1\r\n";
  {
    std::ofstream elist(demo.Path() / "ELIST612.TXT", std::ios::binary | std::ios::trunc);
    elist << "EchoList\r\n\r\nBOXES Box lines and accents " << std::string(41, '.') << " BOX_LINE\r\n" << entry;
  }
  const std::string separator(55, '=');
  const std::string text = "\r\nEList information for: BOXES\r\n" + separator + "\r\n" + entry + separator + "\r\n";

  SessionOptions toPipe = Options(kUtf8, ZORBLIN_BROWSER);
  toPipe.arguments = {"boxes", "-DISPLAY"};
  toPipe.standardOutputToPipe = true;
  {
    VtermSession s(toPipe);
    ASSERT_TRUE(s.WaitForExit()) << s.Dump();
    EXPECT_EQ(s.Exit()->code, 5);
    EXPECT_EQ(s.StandardOutput(), text);
  }
  SessionOptions toFile = Options(kUtf8, ZORBLIN_BROWSER);
  toFile.arguments = {"boxes"};
  {
    VtermSession s(toFile);
    ASSERT_TRUE(s.WaitForExit()) << s.Dump();
    EXPECT_EQ(s.Exit()->code, 5);
  }
  EXPECT_EQ(demo.Read("BOX_LINE.NFO"), text + "BOX_LINE.NFO: product of Zorblin 1.0.\r\n");

  struct Case {
    const Mode* mode;
    const char* boxLine;    // as the screen shows it
    const char* escapeLine;
    const char* sent;       // the box and the accent as the terminal received them
  };
  const Case cases[] = {
      {&kUtf8, "  ╔══╗ René's echo", "umn ←[2J", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97 Ren\xC3\xA9"},
      {&kOtherModes[0], "  ╔══╗ René's echo", "umn <[2J", "\xC9\xCD\xCD\xBB Ren\x82"},
      {&kOtherModes[1], "  +--+ Rene's echo", "umn <[2J", "+--+ Rene"},
  };
  for (const auto& c : cases) {
    SessionOptions options = Options(*c.mode, ZORBLIN_BROWSER);
    options.arguments = {"boxes", "-DISPLAY"};
    options.holdTerminalOpen = true;  // the program writes and ends at once
    VtermSession s(options);
    ASSERT_TRUE(s.WaitForExit()) << c.mode->name << "\n" << s.Dump();
    EXPECT_EQ(s.Exit()->code, 5) << c.mode->name;
    const std::string screen = s.ScreenText();
    EXPECT_NE(screen.find("EList information for: BOXES"), std::string::npos) << c.mode->name << "\n" << s.Dump();
    EXPECT_NE(screen.find(c.boxLine), std::string::npos) << c.mode->name << "\n" << s.Dump();
    EXPECT_NE(screen.find(c.escapeLine), std::string::npos) << c.mode->name << "\n" << s.Dump();
    const std::string& output = s.TerminalOutput();
    EXPECT_NE(output.find(c.sent), std::string::npos) << c.mode->name;
    // The entry's escape sequence never reaches the terminal as one.
    EXPECT_EQ(output.find("\x1b[2J"), std::string::npos) << c.mode->name;
    if (c.mode == &kOtherModes[1]) {
      for (std::size_t i = 0; i < output.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(output[i]), 0x80) << "byte " << i << " under LANG=C";
      }
    }
  }
}

}  // namespace
}  // namespace zorblin::e2e

namespace zorblin::e2e {
namespace {

// "Общий разговор" and "Программирование" in code page 866.
const std::string kTalkCp866 = "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0";
const std::string kCodingCp866 = "\x8F\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xA8\xE0\xAE\xA2\xA0\xAD\xA8\xA5";

struct CyrillicMode {
  Mode mode;
  std::string talk;  // the description as the terminal shows it
};

// A list of the Russian region in code page 866, named so in ZORBLIN.INI:
// its descriptions as written on a UTF-8 terminal, '?' on a code page 437
// one, transliterated on a 7-bit one; every other cell of the screen as
// each terminal shows the UTF-8 screen's.
TEST_F(CharsetEndToEnd, ACyrillicListShowsOnEachTerminalAsItCan) {
  {
    std::ofstream list(demo.Path() / "FIDONET.NA", std::ios::binary | std::ios::trunc);
    list << "RU.TALK              " << kTalkCp866 << "\r\n"
         << "SU.CODING            " << kCodingCp866 << "\r\n"
         << "SU.GENERAL           Plain words\r\n"
         << "RU.\x8F\xE0\xA8\xA2\xA5\xE2           A tag beyond ASCII\r\n";
    std::ofstream ini(demo.Path() / "ZORBLIN.INI", std::ios::binary | std::ios::trunc);
    ini << "[network fidonet]\ncharset = cp866\n";
  }
  std::filesystem::permissions(demo.Path() / "ZORBLIN.INI", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write);
  const std::vector<CyrillicMode> modes = {
      {kUtf8, "Общий разговор"},
      {kOtherModes[0], "????? ????????"},
      {kOtherModes[1], "Obsij razgovor"},
  };
  std::optional<Grid> utf8;
  for (const CyrillicMode& c : modes) {
    VtermSession s(Options(c.mode, ZORBLIN_BROWSER));
    WaitForList(s);
    // A tag's bytes beyond ASCII are sent as they stand, but not shown as
    // code page 437 glyphs of a list that is not.
    EXPECT_NE(s.ScreenText().find("RU.??????"), std::string::npos) << c.mode.name << "\n" << s.Dump();
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
    PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
    ASSERT_TRUE(s.WaitForText("FIDONET.NA Information")) << c.mode.name << "\n" << s.Dump();
    ASSERT_TRUE(s.WaitForText(c.talk)) << c.mode.name << "\n" << s.Dump();
    s.Settle();
    const Grid screen = Capture(s);
    if (!utf8) {
      utf8 = screen;
    } else {
      // Cells of the description aside, the screen is the UTF-8 one as this
      // terminal shows it.
      Grid expected = *utf8;
      Grid shown = screen;
      const std::size_t at = s.ScreenText().find(c.talk);
      ASSERT_NE(at, std::string::npos);
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const char32_t character = FirstCharacter(expected[i].text);
        if (character >= 0x0400 && character <= 0x04FF) {
          expected[i].text = " ";
          shown[i].text = " ";
        }
      }
      ExpectSameScreen(expected, shown, c.mode.readBack, c.mode.name, c.mode.codePage437);
    }
    s.Character('n');
    s.Character('x', VTERM_MOD_ALT);
    EXPECT_TRUE(s.WaitForExit()) << c.mode.name << "\n" << s.Dump();
  }
}

// -DISPLAY of an entry written in code page 866, the network's charset: a
// terminal shows its letters as the screen would (box lines, which code page
// 866 shares, too), a pipe gets the bytes as they stand.
TEST_F(CharsetEndToEnd, DisplayOfACodePage866EntryFollowsTheNetworksCharset) {
  const std::string entry = "  \xC9\xCD\xBB " + kTalkCp866 + "\r\nLAST CHANGED 1\r\n";
  {
    std::ofstream elist(demo.Path() / "ELIST612.TXT", std::ios::binary | std::ios::trunc);
    elist << "EchoList\r\n\r\nRU.TALK General talk in Rus " << std::string(41, '.') << " RU_TALK\r\n" << entry;
    std::ofstream ini(demo.Path() / "ZORBLIN.INI", std::ios::binary | std::ios::trunc);
    ini << "[network fidonet]\ncharset = cp866\n";
  }
  std::filesystem::permissions(demo.Path() / "ZORBLIN.INI", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write);
  SessionOptions toPipe = Options(kUtf8, ZORBLIN_BROWSER);
  toPipe.arguments = {"ru.talk", "-DISPLAY"};
  toPipe.standardOutputToPipe = true;
  {
    VtermSession s(toPipe);
    ASSERT_TRUE(s.WaitForExit()) << s.Dump();
    EXPECT_EQ(s.Exit()->code, 5);
    EXPECT_NE(s.StandardOutput().find(entry), std::string::npos);
  }
  const std::pair<const Mode*, std::string> cases[] = {
      {&kUtf8, "  ╔═╗ Общий разговор"},
      {&kOtherModes[0], "  ╔═╗ ????? ????????"},
      {&kOtherModes[1], "  +-+ Obsij razgovor"},
  };
  for (const auto& [mode, shown] : cases) {
    SessionOptions options = Options(*mode, ZORBLIN_BROWSER);
    options.arguments = {"ru.talk", "-DISPLAY"};
    options.holdTerminalOpen = true;
    VtermSession s(options);
    ASSERT_TRUE(s.WaitForExit()) << mode->name << "\n" << s.Dump();
    EXPECT_EQ(s.Exit()->code, 5) << mode->name;
    EXPECT_NE(s.ScreenText().find(shown), std::string::npos) << mode->name << "\n" << s.Dump();
  }
}

}  // namespace
}  // namespace zorblin::e2e
