#include "common/fido/chrs_kludge.h"

#include <array>

#include "common/text/text_helpers.h"
#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

using platform::TextCharset;

struct KludgeName {
  std::string_view name;
  TextCharset charset;
};

// The identifiers as writers really put them, the obsolete ones too.
constexpr std::array<KludgeName, 17> kKludgeNames = {{
    {"cp437", TextCharset::Cp437},   {"ibmpc", TextCharset::Cp437},      {"ascii", TextCharset::Cp437},
    {"cp850", TextCharset::Cp850},   {"cp866", TextCharset::Cp866},      {"+7_fido", TextCharset::Cp866},
    {"+7", TextCharset::Cp866},      {"cp-866", TextCharset::Cp866},     {"ibm866", TextCharset::Cp866},
    {"cp1251", TextCharset::Cp1251}, {"koi8-r", TextCharset::Koi8R},     {"koi8r", TextCharset::Koi8R},
    {"latin-1", TextCharset::Latin1}, {"iso-8859-1", TextCharset::Latin1}, {"utf-8", TextCharset::Utf8},
    {"utf8", TextCharset::Utf8},     {"windows-1251", TextCharset::Cp1251},
}};

}  // namespace

std::optional<TextCharset> CharsetOfKludge(std::string_view value) {
  value = WithoutLeadingBlanks(value);
  const std::string name = platform::LowerText(value.substr(0, value.find_first_of(" \t")));
  for (const auto& entry : kKludgeNames) {
    if (entry.name == name) return entry.charset;
  }
  return std::nullopt;
}

std::optional<std::string> ChrsKludgeLine(TextCharset charset) {
  switch (charset) {
    case TextCharset::Cp437: return "\x01" "CHRS: CP437 2";
    case TextCharset::Cp850: return "\x01" "CHRS: CP850 2";
    case TextCharset::Cp866: return "\x01" "CHRS: CP866 2";
    case TextCharset::Cp1251: return "\x01" "CHRS: CP1251 2";
    case TextCharset::Koi8R: return "\x01" "CHRS: KOI8-R 2";
    case TextCharset::Latin1: return "\x01" "CHRS: LATIN-1 2";
    case TextCharset::Utf8: return "\x01" "CHRS: UTF-8 4";
    case TextCharset::Auto: break;
  }
  return std::nullopt;
}

}  // namespace zorblin
