#include "common/text/carried_text.h"

#include <algorithm>

#include "common/fido/chrs_kludge.h"
#include "platform/console/code_page_437.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string CarriedText(const platform::TextDecoder& decoder, std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  switch (decoder.Charset()) {
    case platform::TextCharset::Cp437:
    case platform::TextCharset::Auto:
      return platform::IsUtf8BeyondAscii(bytes) ? decoder.ToUtf8(bytes) : std::string(bytes);
    default: return decoder.ToUtf8(bytes);
  }
}

bool IsCarriedUtf8(std::string_view text) { return platform::IsUtf8BeyondAscii(text); }

std::string CarriedTextAsUtf8(std::string_view text) {
  return IsCarriedUtf8(text) ? std::string(text) : platform::Cp437ToUtf8(text);
}

std::u32string CarriedCharacters(std::string_view text) {
  std::u32string characters;
  if (IsCarriedUtf8(text)) {
    std::size_t position = 0;
    while (position < text.size()) characters += platform::NextUtf8Character(text, position);
    return characters;
  }
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    characters += byte < 0x80 ? char32_t{byte} : platform::Cp437ToUnicode(byte);
  }
  return characters;
}

std::string CarriedTextOfCharacters(std::u32string_view characters) {
  std::string bytes;
  bool everyOneHasAGlyph = true;
  for (const char32_t c : characters) {
    const auto glyph = platform::UnicodeToCp437(c);
    if (!glyph) {
      everyOneHasAGlyph = false;
      break;
    }
    bytes += static_cast<char>(*glyph);
  }
  // Code page 437 bytes that would read as UTF-8 go as UTF-8, so that
  // nothing takes them for other characters.
  if (everyOneHasAGlyph && !IsCarriedUtf8(bytes)) return bytes;
  return platform::Utf8Of(characters);
}

std::string_view CutCarried(std::string_view text, std::size_t count) {
  return IsCarriedUtf8(text) ? platform::Utf8Prefix(text, count) : text.substr(0, std::min(count, text.size()));
}

platform::TextCharset CharsetOfText(std::string_view declared, platform::TextCharset fallback,
                                    std::string_view text) {
  if (const auto named = CharsetOfKludge(declared); named && !declared.empty()) return *named;
  return platform::ResolveTextCharset(fallback, text, platform::TextCharset::Cp437);
}

}  // namespace zorblin
