#include "platform/console/text_charset.h"

#include <stdexcept>

#include "platform/console/code_page_437.h"
#include "platform/text/codeset_upper_half.h"
#include "platform/text/lower_text.h"
#include "platform/text/utf8_text.h"

namespace zorblin::platform {

namespace {

struct CharsetName {
  std::string_view name;
  TextCharset charset;
};

// The first name of each charset is the one written; the rest are read.
constexpr std::array<CharsetName, 18> kNames = {{
    {"cp437", TextCharset::Cp437},   {"cp850", TextCharset::Cp850},    {"cp866", TextCharset::Cp866},
    {"cp1251", TextCharset::Cp1251}, {"koi8-r", TextCharset::Koi8R},   {"latin-1", TextCharset::Latin1},
    {"utf-8", TextCharset::Utf8},    {"auto", TextCharset::Auto},      {"ibm437", TextCharset::Cp437},
    {"ibm850", TextCharset::Cp850},  {"ibm866", TextCharset::Cp866},   {"windows-1251", TextCharset::Cp1251},
    {"koi8r", TextCharset::Koi8R},   {"latin1", TextCharset::Latin1},  {"iso-8859-1", TextCharset::Latin1},
    {"iso8859-1", TextCharset::Latin1}, {"utf8", TextCharset::Utf8},   {"cp-866", TextCharset::Cp866},
}};

// The system converter's name of each code page.
const char* ConverterName(TextCharset charset) {
  switch (charset) {
    case TextCharset::Cp850: return "IBM850";
    case TextCharset::Cp866: return "IBM866";
    case TextCharset::Cp1251: return "CP1251";
    case TextCharset::Koi8R: return "KOI8-R";
    case TextCharset::Latin1: return "ISO-8859-1";
    default: return nullptr;
  }
}

// Bytes 128..255 of a code page through the system converter; a byte it
// will not convert to exactly one character stays U+FFFD.
void FillUpperHalf(std::array<char32_t, 256>& table, const char* converterName) {
  const auto upper = CodesetUpperHalf(converterName);
  if (!upper) throw std::runtime_error(std::string("the system has no converter for ") + converterName);
  for (std::size_t i = 0; i < upper->size(); ++i) {
    table[0x80 + i] = (*upper)[i] != 0 ? (*upper)[i] : kReplacementCharacter;
  }
}

}  // namespace

std::optional<TextCharset> TextCharsetNamed(std::string_view name) {
  const std::string lower = LowerText(name);
  for (const auto& entry : kNames) {
    if (entry.name == lower) return entry.charset;
  }
  return std::nullopt;
}

std::string_view TextCharsetName(TextCharset charset) {
  for (const auto& entry : kNames) {
    if (entry.charset == charset) return entry.name;
  }
  return "auto";
}

TextCharset ResolveTextCharset(TextCharset chosen, std::string_view text, TextCharset fallback) {
  if (chosen != TextCharset::Auto) return chosen;
  if (IsUtf8BeyondAscii(text)) return TextCharset::Utf8;
  return fallback == TextCharset::Auto ? TextCharset::Cp437 : fallback;
}

TextDecoder::TextDecoder(TextCharset charset) : charset_(charset == TextCharset::Auto ? TextCharset::Cp437 : charset) {
  for (std::size_t i = 0; i < table_.size(); ++i) table_[i] = Cp437ToUnicode(static_cast<std::uint8_t>(i));
  if (charset_ == TextCharset::Utf8) {
    for (std::size_t i = 0x80; i < table_.size(); ++i) table_[i] = kReplacementCharacter;
  } else if (const char* name = ConverterName(charset_)) {
    FillUpperHalf(table_, name);
  }
}

std::string TextDecoder::ToUtf8(std::string_view bytes) const {
  std::string out;
  if (charset_ != TextCharset::Utf8) {
    // Measured, then written in place: a list of a hundred thousand
    // descriptions is converted at start and kept.
    std::size_t size = 0;
    for (const char c : bytes) {
      const auto code = static_cast<std::uint32_t>(table_[static_cast<std::uint8_t>(c)]);
      size += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }
    out.resize(size);
    std::size_t length = 0;
    for (const char c : bytes) {
      const auto code = static_cast<std::uint32_t>(table_[static_cast<std::uint8_t>(c)]);
      if (code < 0x80) {
        out[length++] = static_cast<char>(code);
      } else if (code < 0x800) {
        out[length++] = static_cast<char>(0xC0 | (code >> 6));
        out[length++] = static_cast<char>(0x80 | (code & 0x3F));
      } else if (code < 0x10000) {
        out[length++] = static_cast<char>(0xE0 | (code >> 12));
        out[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[length++] = static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out[length++] = static_cast<char>(0xF0 | (code >> 18));
        out[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[length++] = static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    return out;
  }
  out.reserve(bytes.size() * 2);
  std::size_t position = 0;
  while (position < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[position]);
    if (byte < 0x80) {
      AppendUtf8(out, table_[byte]);
      ++position;
      continue;
    }
    AppendUtf8(out, NextUtf8Character(bytes, position));
  }
  return out;
}

}  // namespace zorblin::platform
