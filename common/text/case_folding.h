#pragma once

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

}  // namespace zorblin
