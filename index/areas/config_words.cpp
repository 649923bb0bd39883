#include "index/areas/config_words.h"

#include <algorithm>

namespace zorblin {

LeadingWordsOf LeadingWords(std::string_view line, std::size_t count, bool quotes) {
  LeadingWordsOf words;
  count = std::min(count, words.words.size());
  std::size_t at = 0;
  while (words.size() < count) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    if (quotes && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      words.words[words.count++] = line.substr(at + 1, end - at - 1);
      at = end == line.size() ? end : end + 1;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.words[words.count++] = line.substr(at, end - at);
    at = end;
  }
  return words;
}

bool SameKeyword(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && std::equal(word.begin(), word.end(), keyword.begin(), [](char a, char b) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(a) == lower(b);
         });
}

}  // namespace zorblin
