/*
 * Tests how the terminal profile is chosen from the environment and the locale's codeset.
 * ChooseOutputCharset decides the glyph set: an explicit setting first, then a BBS-style TERM,
 * then the codeset. ChooseTerminalProfile takes a MapEnvironment test double and derives from that
 * one charset choice the screen driver and input encoding. It adds the key dialect, line colours,
 * the raw colour strings, escape-delay settings and GNU screen detection. Each table row names
 * itself in failure messages.
 */
#include "platform/terminal/terminal_profile.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/doubles/map_environment.h"

namespace zorblin::platform {
namespace {

struct ChoiceCase {
  // nullopt means the setting is unset; an empty string is a setting that is present but empty,
  // and the table expects both to behave alike.
  std::optional<std::string> setting;
  std::string term;
  std::string codeset;
  OutputCharset expected;
};

// The rows show that only exact BBS names give Cp437 without a setting. UTF-8 and utf8 give Utf8,
// the listed Cyrillic codesets give LocaleCodeset, and any other codeset, including ISO-8859-5 and
// an empty one, falls to Ascii.
TEST(OutputCharset, SettingThenBbsTermThenTheLocaleDecide) {
  const std::vector<ChoiceCase> cases = {
      // The setting wins over everything, in any letter case.
      {"cp437", "xterm-256color", "UTF-8", OutputCharset::Cp437},
      {"ASCII", "syncterm", "UTF-8", OutputCharset::Ascii},
      {"utf8", "syncterm", "ANSI_X3.4-1968", OutputCharset::Utf8},
      {"Utf-8", "xterm", "ISO-8859-1", OutputCharset::Utf8},
      // Unknown or empty: as if unset.
      {"latin1", "xterm", "UTF-8", OutputCharset::Utf8},
      {"", "syncterm", "UTF-8", OutputCharset::Cp437},
      // The code page 437 terminals, whatever the locale.
      {std::nullopt, "syncterm", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "ansi-bbs", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "pcansi", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "pcansi-25", "ANSI_X3.4-1968", OutputCharset::Cp437},
      {std::nullopt, "ansi", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "ansi.sys", "UTF-8", OutputCharset::Cp437},
      // Look-alike names are not.
      {std::nullopt, "ansi-generic", "UTF-8", OutputCharset::Utf8},
      {std::nullopt, "xterm-ansi", "UTF-8", OutputCharset::Utf8},
      // The locale's codeset.
      {std::nullopt, "xterm-256color", "UTF-8", OutputCharset::Utf8},
      {std::nullopt, "xterm-256color", "utf8", OutputCharset::Utf8},
      {std::nullopt, "linux", "ANSI_X3.4-1968", OutputCharset::Ascii},
      {std::nullopt, "vt100", "ISO-8859-15", OutputCharset::Ascii},
      {std::nullopt, "", "", OutputCharset::Ascii},
      // The 8-bit Cyrillic codesets are shown in their own bytes, by any of
      // their names; a setting or a BBS terminal still decides first.
      {std::nullopt, "xterm", "KOI8-R", OutputCharset::LocaleCodeset},
      {std::nullopt, "linux", "koi8-u", OutputCharset::LocaleCodeset},
      {std::nullopt, "xterm", "CP1251", OutputCharset::LocaleCodeset},
      {std::nullopt, "xterm", "WINDOWS-1251", OutputCharset::LocaleCodeset},
      {std::nullopt, "xterm", "IBM866", OutputCharset::LocaleCodeset},
      {std::nullopt, "xterm", "ISO-8859-5", OutputCharset::Ascii},
      {std::nullopt, "syncterm", "KOI8-R", OutputCharset::Cp437},
      {"ascii", "xterm", "KOI8-R", OutputCharset::Ascii},
  };
  for (const auto& c : cases) {
    // The view points into the case's own string, which outlives the call because cases lives for
    // the whole loop.
    const std::optional<std::string_view> setting =
        c.setting ? std::optional<std::string_view>(*c.setting) : std::nullopt;
    EXPECT_EQ(ChooseOutputCharset(setting, c.term, c.codeset), c.expected)
        << (c.setting ? *c.setting : "(unset)") << " / " << c.term << " / " << c.codeset;
  }
}

struct ProfileCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string codeset;
  OutputCharset charset;
  ScreenDriver screen;
  InputEncoding input;
  TerminalDialect dialect;
  bool lineColours;
  // The expected ignoredCharsetSetting; empty means nothing was ignored.
  std::string ignoredSetting;
};

// The rows show that Cp437 output brings PlainAnsi and CodePage437 input, while other charsets go
// through Curses. Utf8 output reads Utf8 input; Ascii and LocaleCodeset read the locale codeset.
// TERM linux gives the LinuxConsole dialect, rxvt Rxvt, and anything else Xterm. A missing or dumb
// TERM turns off line colours. An unknown charset setting is passed over and recorded, but an
// empty one is not.
TEST(TerminalProfile, OneChoiceGivesGlyphsScreenInputAndColours) {
  using enum OutputCharset;
  const std::vector<ProfileCase> cases = {
      {"an xterm in a UTF-8 locale", {{"TERM", "xterm-256color"}}, "UTF-8", Utf8, ScreenDriver::Curses,
       InputEncoding::Utf8, TerminalDialect::Xterm, true, ""},
      {"a BBS terminal: its bytes both ways, no curses", {{"TERM", "syncterm"}}, "UTF-8", Cp437,
       ScreenDriver::PlainAnsi, InputEncoding::CodePage437, TerminalDialect::Xterm, true, ""},
      {"code page 437 asked for on an xterm", {{"TERM", "xterm"}, {"ZORBLIN_CHARSET", "CP437"}}, "UTF-8", Cp437,
       ScreenDriver::PlainAnsi, InputEncoding::CodePage437, TerminalDialect::Xterm, true, ""},
      {"the Linux console in the C locale", {{"TERM", "linux"}}, "ANSI_X3.4-1968", Ascii, ScreenDriver::Curses,
       InputEncoding::LocaleCodeset, TerminalDialect::LinuxConsole, true, ""},
      {"an xterm in a KOI8-R locale: its bytes both ways, through curses", {{"TERM", "xterm"}}, "KOI8-R",
       LocaleCodeset, ScreenDriver::Curses, InputEncoding::LocaleCodeset, TerminalDialect::Xterm, true, ""},
      {"rxvt", {{"TERM", "rxvt-unicode-256color"}}, "UTF-8", Utf8, ScreenDriver::Curses, InputEncoding::Utf8,
       TerminalDialect::Rxvt, true, ""},
      {"no TERM: no colours in line output", {}, "UTF-8", Utf8, ScreenDriver::Curses, InputEncoding::Utf8,
       TerminalDialect::Xterm, false, ""},
      {"a dumb terminal", {{"TERM", "dumb"}}, "UTF-8", Utf8, ScreenDriver::Curses, InputEncoding::Utf8,
       TerminalDialect::Xterm, false, ""},
      {"an unknown charset is passed over and told", {{"TERM", "xterm"}, {"ZORBLIN_CHARSET", "latin1"}}, "UTF-8",
       Utf8, ScreenDriver::Curses, InputEncoding::Utf8, TerminalDialect::Xterm, true, "latin1"},
      {"an empty charset setting is as if unset", {{"TERM", "syncterm"}, {"ZORBLIN_CHARSET", ""}}, "UTF-8", Cp437,
       ScreenDriver::PlainAnsi, InputEncoding::CodePage437, TerminalDialect::Xterm, true, ""},
  };
  for (const auto& c : cases) {
    MapEnvironment environment;
    // Only the row's variables exist in the environment, so anything unlisted reads as unset.
    for (const auto& [name, value] : c.environment) environment.Set(name, value);
    const TerminalProfile profile = ChooseTerminalProfile(environment, c.codeset);
    const auto term = c.environment.find("TERM");
    // A missing TERM must come out as an empty term.
    EXPECT_EQ(profile.term, term != c.environment.end() ? term->second : "") << c.name;
    EXPECT_EQ(profile.charset, c.charset) << c.name;
    EXPECT_EQ(profile.screen, c.screen) << c.name;
    EXPECT_EQ(profile.input, c.input) << c.name;
    EXPECT_EQ(profile.localeCodeset, c.codeset) << c.name;
    EXPECT_EQ(profile.keys.dialect, c.dialect) << c.name;
    EXPECT_EQ(profile.lineColours, c.lineColours) << c.name;
    EXPECT_EQ(profile.ignoredCharsetSetting, c.ignoredSetting) << c.name;
  }
}

// The colour strings are kept raw for ColourDepthOf, and the key settings must equal what
// KeyDecoderSettingsFor builds from TERM and ESCDELAY; for example, "150" becomes an escape delay
// of 150 ms.
TEST(TerminalProfile, ColoursAndEscapeDelayComeFromTheSameEnvironment) {
  MapEnvironment environment;
  environment.Set("TERM", "tmux-256color");
  environment.Set("COLORTERM", "truecolor");
  environment.Set("ZORBLIN_COLORS", "terminal");
  environment.Set("ESCDELAY", "150");
  const TerminalProfile profile = ChooseTerminalProfile(environment, "UTF-8");
  EXPECT_EQ(profile.colours.colorterm, "truecolor");
  EXPECT_EQ(profile.colours.choice, "terminal");
  EXPECT_EQ(profile.colours.term, "tmux-256color");
  EXPECT_EQ(profile.keys, KeyDecoderSettingsFor("tmux-256color", "150"));
  EXPECT_EQ(profile.keys.escapeDelayMs, 150);

  // An empty environment leaves the colour strings empty, gives the key settings for an empty TERM
  // with no delay setting, and reports no GNU screen.
  const TerminalProfile bare = ChooseTerminalProfile(MapEnvironment(), "UTF-8");
  EXPECT_EQ(bare.colours.colorterm, "");
  EXPECT_EQ(bare.colours.choice, "");
  EXPECT_EQ(bare.keys, KeyDecoderSettingsFor("", std::nullopt));
  EXPECT_FALSE(bare.insideGnuScreen);
}

// GNU screen names its session in STY; with TERM=xterm set inside it the
// entry's background colour erase is not screen's.
TEST(TerminalProfile, GnuScreenIsKnownByTheSessionItNames) {
  MapEnvironment environment;
  environment.Set("TERM", "xterm");
  environment.Set("STY", "1234.pts-0.host");
  // STY alone marks the session as inside GNU screen, even though TERM says xterm.
  EXPECT_TRUE(ChooseTerminalProfile(environment, "UTF-8").insideGnuScreen);
}

}  // namespace
}  // namespace zorblin::platform
