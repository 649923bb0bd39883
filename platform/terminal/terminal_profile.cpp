/*
 * Builds the terminal profile once, from TERM, ZORBLIN_CHARSET, ESCDELAY, COLORTERM,
 * ZORBLIN_COLORS, STY and the locale's codeset. ChooseOutputCharset picks the glyph charset: a
 * named setting first, then the code page 437 TERM list, then the locale's codeset. The input
 * encoding and the screen driver both follow from that charset alone.
 */
#include "platform/terminal/terminal_profile.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/environment/environment.h"
#include "platform/text/lower_text.h"

namespace zorblin::platform {

namespace {

// TERM values of terminals that draw code page 437 and take ANSI.SYS-style
// colours: SyncTERM ("syncterm"), the BBS entries ("ansi-bbs", used by
// NetRunner and others), terminfo's PC entries ("ansi", "ansi-m", "pcansi",
// "pcansi-m", "pcansi-25"..., "ansi.sys", "ansi.sysk", "nansi.sys", "ansisys").
constexpr std::array<std::string_view, 6> kExactTerms = {"ansi", "ansi-m", "ansi-bbs", "ansisys", "ansi-bbs-m",
                                                         "nansisys"};
// Matched against the start of the lowercased TERM, so "pcansi-25" or "SyncTERM-..." count;
// kExactTerms must equal the whole lowercased TERM.
constexpr std::array<std::string_view, 4> kTermPrefixes = {"syncterm", "pcansi", "ansi.sys", "nansi.sys"};

// A value outside the enum falls through to Utf8, as Utf8 itself does.
InputEncoding InputEncodingOf(OutputCharset charset) {
  // What is typed comes in the terminal's encoding: code page 437 from the
  // BBS terminals, the locale's codeset where ASCII is sent to it.
  switch (charset) {
    case OutputCharset::Cp437: return InputEncoding::CodePage437;
    case OutputCharset::Ascii:
    case OutputCharset::LocaleCodeset: return InputEncoding::LocaleCodeset;
    case OutputCharset::Utf8: break;
  }
  return InputEncoding::Utf8;
}

}  // namespace

TerminalProfile ChooseTerminalProfile(const Environment& environment, std::string_view localeCodeset) {
  const std::optional<std::string> term = environment.Get("TERM");
  const std::optional<std::string> charsetSetting = environment.Get("ZORBLIN_CHARSET");

  TerminalProfile profile;
  profile.term = term.value_or("");
  profile.keys = KeyDecoderSettingsFor(profile.term, environment.Get("ESCDELAY"));
  profile.localeCodeset = localeCodeset;
  profile.charset = ChooseOutputCharset(charsetSetting, profile.term, localeCodeset);
  // A non-empty setting that names no charset was already passed over by ChooseOutputCharset,
  // which then went on to TERM and the locale; it is kept only for the warning. An empty setting
  // is neither used nor reported.
  if (charsetSetting && !charsetSetting->empty() && !CharsetOfName(*charsetSetting)) {
    profile.ignoredCharsetSetting = *charsetSetting;
  }
  profile.input = InputEncodingOf(profile.charset);
  // PlainAnsi follows from the charset however it was chosen, so ZORBLIN_CHARSET=cp437 on any TERM
  // also drops curses.
  profile.screen = profile.charset == OutputCharset::Cp437 ? ScreenDriver::PlainAnsi : ScreenDriver::Curses;
  profile.colours = ColourEnvironment{environment.Get("COLORTERM").value_or(""),
                                      environment.Get("ZORBLIN_COLORS").value_or(""), profile.term};
  // Compared exactly, unlike the lowercased charset checks: "DUMB" keeps colours.
  profile.lineColours = term.has_value() && *term != "dumb";
  // STY counts when set at all, even to an empty value.
  profile.insideGnuScreen = environment.Get("STY").has_value();
  return profile;
}

std::optional<OutputCharset> CharsetOfName(std::string_view name) {
  // "UTF8" gives Utf8 and "CP437" gives Cp437; "latin1" gives nullopt.
  const std::string lower = LowerText(name);
  if (lower == "utf-8" || lower == "utf8") return OutputCharset::Utf8;
  if (lower == "cp437") return OutputCharset::Cp437;
  if (lower == "ascii") return OutputCharset::Ascii;
  return std::nullopt;
}

bool IsCodePage437Term(std::string_view term) {
  const std::string lower = LowerText(term);
  if (std::ranges::find(kExactTerms, lower) != kExactTerms.end()) return true;
  // "PCANSI-25" lowercases to "pcansi-25", which is not an exact entry but starts with "pcansi".
  return std::ranges::any_of(kTermPrefixes, [&](std::string_view prefix) { return lower.starts_with(prefix); });
}

OutputCharset ChooseOutputCharset(std::optional<std::string_view> charsetSetting, std::string_view term,
                                  std::string_view localeCodeset) {
  if (charsetSetting) {
    if (const auto named = CharsetOfName(*charsetSetting)) return *named;
  }
  // With no usable setting, TERM "ansi-bbs" gives Cp437 whatever the locale says. Otherwise,
  // locale "UTF-8" gives Utf8, and locale "ISO-8859-1" gives Ascii unless IsCyrillicCodeset
  // accepts it.
  if (IsCodePage437Term(term)) return OutputCharset::Cp437;
  const std::string codeset = LowerText(localeCodeset);
  if (codeset == "utf-8" || codeset == "utf8") return OutputCharset::Utf8;
  return IsCyrillicCodeset(codeset) ? OutputCharset::LocaleCodeset : OutputCharset::Ascii;
}

}  // namespace zorblin::platform
