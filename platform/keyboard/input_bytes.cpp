#include "platform/keyboard/input_bytes.h"

#include "platform/console/code_page_437.h"
#include "platform/text/codeset_upper_half.h"
#include "platform/text/lower_text.h"

namespace zorblin::platform {

namespace {

std::uint8_t GlyphOf(char32_t character) { return UnicodeToCp437(character).value_or(0); }

std::array<std::uint8_t, 128> Latin1Table() {
  std::array<std::uint8_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = GlyphOf(static_cast<char32_t>(0x80 + i));
  return table;
}

// Bytes 128..255 of a single-byte codeset as glyphs; nullopt when iconv
// does not know the codeset.
std::optional<std::array<std::uint8_t, 128>> TableOfCodeset(const std::string& codeset) {
  const auto upper = CodesetUpperHalf(codeset.c_str());
  if (!upper) return std::nullopt;
  std::array<std::uint8_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = GlyphOf((*upper)[i]);
  return table;
}

}  // namespace

InputBytes CodePage437InputBytes() {
  InputBytes input;
  std::array<std::uint8_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(0x80 + i);
  input.highBytes = table;
  input.deleteIsDel = true;
  input.eightBitMetaLetters = true;
  return input;
}

InputBytes LocaleInputBytes(std::string_view codeset) {
  InputBytes input;
  const std::string lower = LowerText(codeset);
  if (lower == "utf-8" || lower == "utf8") return input;
  if (lower.empty() || lower == "ansi_x3.4-1968" || lower == "ascii" || lower == "us-ascii") {
    input.highBytes = Latin1Table();
    input.utf8First = true;
    return input;
  }
  input.highBytes = TableOfCodeset(std::string(codeset));
  if (!input.highBytes) {
    input.highBytes = Latin1Table();
    input.utf8First = true;
  }
  return input;
}

std::vector<std::pair<std::string, TerminalKey>> BbsKeySequences() {
  return {
      {"\x1b[K", NamedKey(BaseKey::End)},      {"\x1b[V", NamedKey(BaseKey::PageUp)},
      {"\x1b[U", NamedKey(BaseKey::PageDown)}, {"\x1b[@", NamedKey(BaseKey::Insert)},
      {"\x1bOt", NamedKey(BaseKey::F5)},
  };
}

}  // namespace zorblin::platform
