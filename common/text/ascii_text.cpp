#include "common/text/ascii_text.h"

#include <cctype>
#include <cstdint>

#include "common/text/carried_text.h"
#include "common/text/case_folding.h"
#include "platform/text/ascii_letters.h"

namespace zorblin {

namespace {

std::string_view AsciiMark(char32_t c) {
  switch (c) {
    case 0x00A0: return " ";                                                  // no-break space
    case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: return "\"";  // « » “ ” „
    case 0x2018: case 0x2019: case 0x201A: return "'";                         // ‘ ’ ‚
    case 0x2013: case 0x2014: return "-";                                     // – —
    case 0x2026: return "...";                                                // …
    default: return "";
  }
}

bool IsCapital(char32_t c) { return FoldCase(c) != c; }

// The spelling's first letter, for what comes before it.
char FirstLetterOf(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  const std::string spelled = platform::AsciiLettersOf(c);
  return spelled.empty() ? '\0' : spelled.front();
}

// Ц is c, not cz, before i, e, y and j.
bool CzShortens(char32_t next) {
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(FirstLetterOf(next))));
  return first == 'i' || first == 'e' || first == 'y' || first == 'j';
}

}  // namespace

std::string AsciiText(std::string_view carried) {
  const std::u32string characters = CarriedCharacters(carried);
  std::string ascii;
  ascii.reserve(characters.size());
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i];
    if (c < 0x80) {
      ascii += static_cast<char>(c);
      continue;
    }
    if (const std::string_view mark = AsciiMark(c); !mark.empty()) {
      ascii += mark;
      continue;
    }
    std::string spelled = platform::AsciiLettersOf(c);
    if (spelled.empty()) {
      ascii += '?';
      continue;
    }
    const char32_t next = i + 1 < characters.size() ? characters[i + 1] : 0;
    if ((c == 0x0426 || c == 0x0446) && CzShortens(next)) spelled.resize(1);
    const bool capitalNear = (i > 0 && IsCapital(characters[i - 1])) || IsCapital(next);
    if (IsCapital(c) && capitalNear) {
      for (char& letter : spelled) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    ascii += spelled;
  }
  return ascii;
}

}  // namespace zorblin
