// The browser on terminals of the 8-bit Cyrillic codesets, in real locales
// built for the test (localedef into a scratch directory, found by LOCPATH):
// a KOI8-R terminal and a CP1251 one, whose bytes are read back in their
// codeset, show the Russian region's list cell for cell as a UTF-8 terminal
// does, letters as themselves; KOI8-R with its own box and block characters,
// CP1251, which has none, with the ASCII forms. Typing Cyrillic there reaches
// the program's fields.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
#include "platform/text/utf8_text.h"
#include "tests/browser_e2e/browser_e2e_support.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {
namespace {

using Grid = std::vector<ScreenCell>;  // row * 80 + column

// The Russian region's echos, descriptions in code page 866 (a tag beyond
// ASCII among them), enough to fill the list's window and more.
std::string RussianRegionList() {
  const std::pair<const char*, const char*> echos[] = {
      {"N5020.SYSOP", "\x91\xA8\xE1\xAE\xAF\xEB \xAC\xAE\xE1\xAA\xAE\xA2\xE1\xAA\xAE\xA3\xAE \xE0\xA5\xA3\xA8\xAE\xAD\xA0"},
      {"RU.BINKD", "\x8E\xA1\xE1\xE3\xA6\xA4\xA5\xAD\xA8\xA5 binkd"},
      {"RU.FREEBSD", "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0 \xAE FreeBSD"},
      {"RU.\x92\x85\x91\x92", "\x92\xA5\xE1\xE2\xAE\xA2\xA0\xEF \xED\xE5\xA0"},
      {"SU.FIDOTECH", "\x92\xA5\xE5\xAD\xA8\xAA\xA0 \x94\xA8\xA4\xAE\xAD\xA5\xE2\xA0"},
      {"SU.GENERAL", "Plain words"},
  };
  std::string list;
  for (const auto& [tag, description] : echos) {
    std::string padded(tag);
    padded.resize(21, ' ');
    list += padded + description + "\r\n";
  }
  for (int i = 0; i < 30; ++i) {
    list += "SU.TALK." + std::to_string(100 + i) + "          \x84\xA5\xAB\xAE \x8D" + std::to_string(i) + "\r\n";
  }
  return list;
}

// A locale of the system's own definitions built into `directory`; its
// name, or nothing where this system cannot build it.
std::optional<std::string> BuildLocale(const std::filesystem::path& directory, const char* charmap) {
  const std::string name = std::string("ru_RU.") + charmap;
  const std::string command = "localedef -i ru_RU -f " + std::string(charmap) + " '" + (directory / name).string() +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  return name;
}

struct Terminal {
  const char* name;
  const char* charmap;  // empty: the UTF-8 terminal
};

class CyrillicTerminals : public ::testing::Test {
 protected:
  CyrillicTerminals() {
    WriteDemoConfig(demo.Path(), 1);
    std::ofstream(demo.Path() / "FIDONET.NA", std::ios::binary) << RussianRegionList();
    std::ofstream(demo.Path() / "ZORBLIN.INI", std::ios::binary) << "[network fidonet]\ncharset = cp866\n";
    std::filesystem::permissions(demo.Path() / "ZORBLIN.INI",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_directory(LocaleDirectory());
  }

  // The session on that terminal; nothing when its locale cannot be built.
  std::optional<SessionOptions> Options(const Terminal& terminal) {
    SessionOptions options;
    options.program = ZORBLIN_BROWSER;
    options.term = "xterm-256color";
    options.workingDirectory = demo.Path();
    if (std::string(terminal.charmap).empty()) return options;
    const auto locale = BuildLocale(LocaleDirectory(), terminal.charmap);
    if (!locale) return std::nullopt;
    options.environment = {{"LOCPATH", LocaleDirectory().string()}, {"LANG", *locale}};
    options.terminalCodeset = terminal.charmap;
    return options;
  }

  std::filesystem::path LocaleDirectory() const { return demo.Path() / "locales"; }

  DemoScratchDirectory demo{"zorblin-cyrillic-XXXXXX"};
};

Grid Capture(const VtermSession& s) {
  Grid grid;
  for (int row = 1; row <= s.Rows(); ++row) {
    for (int column = 1; column <= s.Columns(); ++column) grid.push_back(s.Cell(row, column));
  }
  return grid;
}

// The echo list, then the information window of RU.BINKD; ALT-X ends it.
std::vector<Grid> Screens(VtermSession& s, const std::string& context) {
  std::vector<Grid> screens;
  WaitForList(s);
  screens.push_back(Capture(s));
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_HOME); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_DOWN); });
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ENTER); });
  EXPECT_TRUE(s.WaitForText("FIDONET.NA Information")) << context << "\n" << s.Dump();
  EXPECT_TRUE(s.WaitForText("Обсуждение binkd")) << context << "\n" << s.Dump();
  s.Settle();
  screens.push_back(Capture(s));
  s.Character('n');
  s.Character('x', VTERM_MOD_ALT);
  EXPECT_TRUE(s.WaitForExit()) << context << "\n" << s.Dump();
  return screens;
}

// A box, shade or block glyph of the UTF-8 screen as a terminal without
// them shows it; any other cell as it stands.
std::string AsciiForm(const std::string& utf8Cell) {
  std::size_t at = 0;
  const char32_t character = platform::NextUtf8Character(utf8Cell, at);
  const auto glyph = platform::UnicodeToCp437(character);
  const bool drawing = character >= 0x2500 && character < 0x25A0;
  return glyph && drawing ? std::string(1, platform::AsciiOf(*glyph)) : utf8Cell;
}

void ExpectCellForCell(const Grid& utf8, const Grid& shown, bool asciiFrames, const std::string& context) {
  ASSERT_EQ(utf8.size(), shown.size()) << context;
  int mismatches = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::string wanted = asciiFrames ? AsciiForm(utf8[i].text) : utf8[i].text;
    const bool same = shown[i].text == wanted && shown[i].foreground == utf8[i].foreground &&
                      shown[i].background == utf8[i].background;
    if (!same && ++mismatches <= 5) {
      ADD_FAILURE() << context << ": row " << i / 80 + 1 << " column " << i % 80 + 1 << " shows \"" << shown[i].text
                    << "\" fg " << shown[i].foreground << " bg " << shown[i].background << ", wants \"" << wanted
                    << "\" fg " << utf8[i].foreground << " bg " << utf8[i].background;
    }
  }
}

std::string RowOf(const Grid& grid, int row) {
  std::string text;
  for (int column = 0; column < 80; ++column) text += grid[static_cast<std::size_t>((row - 1) * 80 + column)].text;
  return text;
}

TEST_F(CyrillicTerminals, KoiAndWindowsTerminalsShowTheListAsUtf8DoesInTheirOwnBytes) {
  const Terminal utf8Terminal{"UTF-8", ""};
  std::vector<Grid> utf8;
  {
    VtermSession s(*Options(utf8Terminal));
    utf8 = Screens(s, "UTF-8");
  }
  ASSERT_EQ(utf8.size(), 2U);
  // The reference itself: the tag beyond ASCII as '?', the description's
  // letters as written.
  ASSERT_NE(RowOf(utf8[0], 7).find("║RU.????  "), std::string::npos) << RowOf(utf8[0], 7);
  std::string window;
  for (int row = 1; row <= 25; ++row) window += RowOf(utf8[1], row);
  ASSERT_NE(window.find("Обсуждение binkd"), std::string::npos) << window;

  struct Case {
    Terminal terminal;
    bool asciiFrames;
    const char* frameCorner;  // the list window's top left corner, as sent
  };
  const Case cases[] = {
      {{"KOI8-R", "KOI8-R"}, false, "\xA5"},
      {{"CP1251", "CP1251"}, true, "+"},
  };
  for (const Case& c : cases) {
    const auto options = Options(c.terminal);
    if (!options) GTEST_SKIP() << "localedef cannot build ru_RU." << c.terminal.charmap;
    VtermSession s(*options);
    const std::vector<Grid> screens = Screens(s, c.terminal.name);
    ASSERT_EQ(screens.size(), utf8.size()) << c.terminal.name;
    ExpectCellForCell(utf8[0], screens[0], c.asciiFrames, std::string(c.terminal.name) + ", echo list");
    ExpectCellForCell(utf8[1], screens[1], c.asciiFrames, std::string(c.terminal.name) + ", information window");
    // Every byte went out in the codeset: none of UTF-8's box drawing, and
    // the frame's corner in the codeset's own form.
    const std::string& output = s.TerminalOutput();
    for (const char* utf8Prefix : {"\xE2\x94", "\xE2\x95", "\xE2\x96"}) {
      EXPECT_EQ(output.find(utf8Prefix), std::string::npos) << c.terminal.name << ": UTF-8 box drawing sent";
    }
    EXPECT_NE(output.find(c.frameCorner), std::string::npos) << c.terminal.name;
  }
}

TEST_F(CyrillicTerminals, CyrillicTypedOnAKoiTerminalReachesTheSearchField) {
  const auto options = Options({"KOI8-R", "KOI8-R"});
  if (!options) GTEST_SKIP() << "localedef cannot build ru_RU.KOI8-R";
  VtermSession s(*options);
  WaitForList(s);
  PressAndSettle(s, [&] { s.Character('s', VTERM_MOD_ALT); });
  ASSERT_TRUE(s.WaitForText("Enter Search String:")) << s.Dump();
  // "Тест" in KOI8-R.
  PressAndSettle(s, [&] { s.SendBytes("\xF4\xC5\xD3\xD4"); });
  EXPECT_TRUE(s.WaitForText("Тест")) << s.Dump();
  PressAndSettle(s, [&] { s.Key(VTERM_KEY_ESCAPE); });
  WaitForList(s);
  s.Character('x', VTERM_MOD_ALT);
  ASSERT_TRUE(s.WaitForExit()) << s.Dump();
  EXPECT_EQ(s.Exit()->code, 0);
}

// The tag listing for the shell's completion, into a pipe: the locale's
// bytes, read in the list's code page 866.
TEST_F(CyrillicTerminals, TheTagListingIsWrittenInTheLocalesCodeset) {
  const std::pair<Terminal, std::string> cases[] = {
      {{"UTF-8", ""}, "RU.BINKD\nRU.FREEBSD\nRU.ТЕСТ\n"},
      {{"KOI8-R", "KOI8-R"}, "RU.BINKD\nRU.FREEBSD\nRU.\xF4\xE5\xF3\xF4\n"},
      {{"CP1251", "CP1251"}, "RU.BINKD\nRU.FREEBSD\nRU.\xD2\xC5\xD1\xD2\n"},
  };
  for (const auto& [terminal, listed] : cases) {
    auto options = Options(terminal);
    if (!options) GTEST_SKIP() << "localedef cannot build ru_RU." << terminal.charmap;
    options->arguments = {"--list-tags", "ru."};
    options->standardOutputToPipe = true;
    VtermSession s(*options);
    ASSERT_TRUE(s.WaitForExit()) << terminal.name;
    EXPECT_EQ(s.Exit()->code, 0) << terminal.name;
    EXPECT_EQ(s.StandardOutput(), listed) << terminal.name;
  }
}

}  // namespace
}  // namespace zorblin::e2e
