#include "platform/keyboard/input_bytes.h"

#include "platform/console/code_page_437.h"
#include "platform/text/codeset_upper_half.h"
#include "platform/text/lower_text.h"

namespace zorblin::platform {

namespace {

std::array<char32_t, 128> Latin1Table() {
  std::array<char32_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char32_t>(0x80 + i);
  return table;
}

}  // namespace

InputBytes CodePage437InputBytes() {
  InputBytes input;
  std::array<char32_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = Cp437ToUnicode(static_cast<std::uint8_t>(0x80 + i));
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
  input.highBytes = CodesetUpperHalf(std::string(codeset).c_str());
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
