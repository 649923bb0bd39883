#include "common/text/case_folding.h"

#include "platform/console/code_page_437.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;  // À..Þ, not ×
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;                  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;                  // Ѐ..Џ (Ё, Є, І, Ї, Ў)
  if (c == 0x0490) return 0x0491;                                     // Ґ
  return c;
}

std::string FoldedText(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  std::size_t position = 0;
  while (position < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[position]);
    if (byte < 0x80) {
      folded += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
      ++position;
      continue;
    }
    platform::AppendUtf8(folded, FoldCase(platform::NextUtf8Character(utf8, position)));
  }
  return folded;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view wanted) {
  return FoldedText(text).find(FoldedText(wanted)) != std::string::npos;
}

}  // namespace zorblin
