#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard/key_decoder.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/console/locale_text.h"

namespace zorblin::platform {

class Environment;

// How the code page 437 glyphs of the screen and the line output reach the
// terminal.
enum class OutputCharset : std::uint8_t {
  Utf8,   // each glyph as its Unicode character
  Cp437,  // each glyph as its own byte, plain ANSI colours, no terminfo needed
  Ascii,  // 7-bit only: line drawing by the alternate character set or + - |
  // The locale's own 8-bit Cyrillic codeset (KOI8-R, KOI8-U, CP1251, CP866):
  // each glyph and letter as its byte there, ASCII where it has none.
  LocaleCodeset,
};

// What draws the full screen.
enum class ScreenDriver : std::uint8_t {
  Curses,     // through the terminfo entry of TERM
  PlainAnsi,  // ANSI.SYS sequences alone: code page 437 terminals often have no terminfo entry
};

// How the terminal sends what is typed beyond ASCII.
enum class InputEncoding : std::uint8_t {
  Utf8,
  CodePage437,    // one byte a character, and the BBS terminals' own key sequences
  LocaleCodeset,  // the single-byte codeset of the locale
};

// The terminal on standard input and output as the environment describes
// it, chosen once at start: every part of the platform that must know which
// terminal it talks to asks the profile, never the environment. It is read
// from TERM, ZORBLIN_CHARSET, COLORTERM, ZORBLIN_COLORS, ESCDELAY, STY and
// the locale's codeset.
struct TerminalProfile {
  // TERM as set, empty when unset: its terminfo entry names the keys and
  // draws the screen.
  std::string term;
  // How long a lone ESC waits, and the dialect: where the keys and the
  // cursor shape differ from xterm's.
  KeyDecoderSettings keys;
  // What typed bytes beyond ASCII are.
  InputEncoding input = InputEncoding::Utf8;
  // The locale's codeset: the input bytes of InputEncoding::LocaleCodeset.
  std::string localeCodeset;
  // The glyphs, in the full screen and in line output.
  OutputCharset charset = OutputCharset::Utf8;
  ScreenDriver screen = ScreenDriver::Curses;
  // How exact the full screen's colours may be (a code page 437 terminal
  // has the eight ANSI colours whatever this says).
  ColourEnvironment colours;
  // SGR colours in line output on a terminal: not where TERM is unset or
  // "dumb".
  bool lineColours = true;
  // Inside GNU screen (STY is set): it erases in its default colours unless
  // told otherwise (defbce), whatever the TERM's entry says of background
  // colour erase (xterm's does).
  bool insideGnuScreen = false;
  // A ZORBLIN_CHARSET value that names no charset and was passed over (the
  // program warns of it); empty otherwise.
  std::string ignoredCharsetSetting;
};

// The profile of the terminal that `environment` describes, with the
// locale's codeset as LocaleCodeset() gives it.
TerminalProfile ChooseTerminalProfile(const Environment& environment, std::string_view localeCodeset);

// The charset a ZORBLIN_CHARSET value names ("utf-8", "utf8", "cp437",
// "ascii", in any letter case); nullopt for anything else.
std::optional<OutputCharset> CharsetOfName(std::string_view name);

// Whether a TERM names a terminal that shows code page 437 with ANSI colours
// (the BBS terminals and the ANSI.SYS family).
bool IsCodePage437Term(std::string_view term);

// The glyphs' charset: ZORBLIN_CHARSET when it names a charset; code page
// 437 for the BBS terminals; otherwise the locale's codeset
// (nl_langinfo(CODESET)): UTF-8 stays UTF-8, an 8-bit Cyrillic codeset is
// shown in its own bytes, anything else is ASCII.
OutputCharset ChooseOutputCharset(std::optional<std::string_view> charsetSetting, std::string_view term,
                                  std::string_view localeCodeset);

}  // namespace zorblin::platform
