#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorblin {

// The small letter of a capital in the scripts the lists are written in:
// ASCII, Latin-1 (À to Þ) and Cyrillic (Ѐ to Я, Ґ); any other character as
// it is.
char32_t FoldCase(char32_t character);

// UTF-8 text with every character folded.
std::string FoldedText(std::string_view utf8);

// Whether UTF-8 `text` holds `wanted` without regard to letter case.
bool ContainsIgnoringCase(std::string_view text, std::string_view wanted);

// One UTF-8 text looked for in many without regard to letter case, as a
// search over a whole database does: the wanted text is folded once, and
// each text is folded into a buffer kept from one to the next.
class CaseFreeFinder {
 public:
  explicit CaseFreeFinder(std::string_view wanted);
  bool FoundIn(std::string_view utf8);
  // Whether the bytes of a text in any charset the lists use hold the
  // wanted text, where that is told without converting them: an ASCII
  // wanted text is found among ASCII bytes alone (no letter beyond ASCII
  // folds into one), and one beyond ASCII is never in ASCII text. None
  // when the text has to be converted first.
  std::optional<bool> FoundWithoutConverting(std::string_view bytes) const;

 private:
  std::string wanted_;
  bool wantedIsAscii_;
  std::string folded_;
};

}  // namespace zorblin
