#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorblin::platform {

// How the code page 437 glyphs of the screen and the line output reach the
// terminal: chosen once at start, below the cell model.
enum class OutputCharset : std::uint8_t {
  Utf8,   // each glyph as its Unicode character
  Cp437,  // each glyph as its own byte, plain ANSI colours, no terminfo needed
  Ascii,  // 7-bit only: line drawing by the alternate character set or + - |
};

// The charset a ZORBLIN_CHARSET value names ("utf-8", "utf8", "cp437",
// "ascii", in any letter case); nullopt for anything else.
std::optional<OutputCharset> CharsetOfName(std::string_view name);

// Whether a TERM names a terminal that shows code page 437 with ANSI colours
// (the BBS terminals and the ANSI.SYS family).
bool IsCodePage437Term(std::string_view term);

// The choice: ZORBLIN_CHARSET when it names a charset; code page 437 for the
// BBS terminals; otherwise the locale's codeset (nl_langinfo(CODESET)):
// UTF-8 stays UTF-8, anything else is ASCII.
OutputCharset ChooseOutputCharset(std::optional<std::string_view> charsetSetting, std::string_view term,
                                  std::string_view localeCodeset);

// The locale's codeset as the environment sets it (LC_ALL, LC_CTYPE, LANG);
// the process's own LC_CTYPE is left as it was.
std::string LocaleCodeset();

}  // namespace zorblin::platform
