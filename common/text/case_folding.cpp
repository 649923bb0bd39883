#include "common/text/case_folding.h"

#include <algorithm>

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

namespace {

void AppendFolded(std::string& folded, std::string_view utf8) {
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
}

}  // namespace

std::string FoldedText(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  AppendFolded(folded, utf8);
  return folded;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view wanted) {
  return CaseFreeFinder(wanted).FoundIn(text);
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

CaseFreeFinder::CaseFreeFinder(std::string_view wanted)
    : wanted_(FoldedText(wanted)), wantedIsAscii_(IsAscii(wanted_)) {}

bool CaseFreeFinder::FoundIn(std::string_view utf8) {
  if (const std::optional<bool> found = FoundWithoutConverting(utf8)) return *found;
  folded_.clear();
  AppendFolded(folded_, utf8);
  return std::string_view(folded_).find(wanted_) != std::string_view::npos;
}

std::optional<bool> CaseFreeFinder::FoundWithoutConverting(std::string_view bytes) const {
  if (wantedIsAscii_) {
    return std::search(bytes.begin(), bytes.end(), wanted_.begin(), wanted_.end(),
                       [](char a, char b) { return AsciiLower(a) == b; }) != bytes.end();
  }
  if (IsAscii(bytes)) return false;
  return std::nullopt;
}

}  // namespace zorblin
