#include "platform/console/locale_text.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>

#include "platform/console/code_page_437.h"
#include "platform/text/ascii_letters.h"
#include "platform/text/codeset_upper_half.h"
#include "platform/text/lower_text.h"
#include "platform/text/utf8_text.h"

namespace zorblin::platform {

namespace {

// The names glibc and the other systems give the Cyrillic 8-bit codesets.
constexpr std::array<std::string_view, 10> kCyrillicCodesets = {
    "koi8-r", "koi8r", "koi8-u", "koi8u", "cp1251", "windows-1251", "cp866", "ibm866", "ibm-866", "866"};

bool IsControl(char32_t character) {
  return (character < 0x20 && character != U'\t' && character != U'\n') || (character >= 0x7F && character < 0xA0);
}

}  // namespace

std::string LocaleCodeset() {
  // Looked up and put back: the programs' own byte handling (upper case of
  // tags) must not start to follow a single-byte locale's letters.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  std::string result = codeset != nullptr ? codeset : "";
  std::setlocale(LC_CTYPE, previous.c_str());
  return result;
}

bool IsCyrillicCodeset(std::string_view codeset) {
  return std::ranges::find(kCyrillicCodesets, LowerText(codeset)) != kCyrillicCodesets.end();
}

LocaleTextEncoder::LocaleTextEncoder(std::string_view codeset) {
  const std::string lower = LowerText(codeset);
  if (lower == "utf-8" || lower == "utf8") {
    kind_ = Kind::Utf8;
    return;
  }
  if (!IsCyrillicCodeset(lower)) return;
  const auto upper = CodesetUpperHalf(std::string(codeset).c_str());
  if (!upper) return;
  kind_ = Kind::Codeset;
  for (std::size_t i = 0; i < upper->size(); ++i) {
    // 0x9B is CSI to a terminal that reads 8-bit controls (the Linux console
    // outside UTF-8): KOI8's ⌡ is written as '?'.
    if ((*upper)[i] == 0 || IsControl((*upper)[i]) || i + 0x80 == 0x9B) continue;
    bytes_.emplace_back((*upper)[i], static_cast<char>(0x80 + i));
  }
  std::ranges::sort(bytes_);
}

std::string LocaleTextEncoder::FromUtf8(std::string_view utf8) const {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[position]);
    if (byte < 0x80 && !IsControl(byte)) {
      out += static_cast<char>(byte);
      ++position;
      continue;
    }
    Append(out, NextUtf8Character(utf8, position));
  }
  return out;
}

void LocaleTextEncoder::Append(std::string& out, char32_t character) const {
  if (IsControl(character)) {
    out += '?';
    return;
  }
  switch (kind_) {
    case Kind::Utf8: AppendUtf8(out, character); return;
    case Kind::Codeset: {
      const auto found = std::ranges::lower_bound(bytes_, character, {}, &std::pair<char32_t, char>::first);
      if (found != bytes_.end() && found->first == character) {
        out += found->second;
        return;
      }
      break;
    }
    case Kind::Ascii: break;
  }
  const std::string spelled = AsciiLettersOf(character);
  out += spelled.empty() ? std::string("?") : spelled;
}

}  // namespace zorblin::platform
