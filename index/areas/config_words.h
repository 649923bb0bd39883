#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zorblin {

// The first words of a configuration line (at most two: a keyword or base,
// and a tag), separated by blanks (tabs already turned into blanks).
struct LeadingWordsOf {
  std::array<std::string_view, 2> words{};
  std::size_t count = 0;

  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  std::string_view operator[](std::size_t n) const { return words[n]; }
};

// Up to `count` (1 or 2) words. With `quotes`, a word that starts with '"'
// runs to the next '"' and is given without the quotes.
LeadingWordsOf LeadingWords(std::string_view line, std::size_t count, bool quotes = false);

// Keywords of the tossers' configurations are matched in any letter case.
bool SameKeyword(std::string_view word, std::string_view keyword);

}  // namespace zorblin
