#pragma once

#include <string_view>
#include <vector>

namespace zorblin {

// The first `count` words of a configuration line, separated by blanks
// (tabs already turned into blanks). With `quotes`, a word that starts with
// '"' runs to the next '"' and is given without the quotes.
std::vector<std::string_view> LeadingWords(std::string_view line, std::size_t count, bool quotes = false);

// The line without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view line);

// Keywords of the tossers' configurations are matched in any letter case.
bool SameKeyword(std::string_view word, std::string_view keyword);

}  // namespace zorblin
