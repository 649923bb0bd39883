#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"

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

// The text of `line` after `word`, a view into it.
std::string_view RestAfter(std::string_view line, std::string_view word);

// The zones of the words of `text` that are addresses ("21:1/100",
// "2:250/12.3@fidonet"), each once; an address without a zone adds none.
std::vector<std::uint16_t> ZonesOfAddresses(std::string_view text);

// The links a line of `text` names: every word that is an address, the
// short forms of AREAS.BBS and fidoconfig read against the address before
// them ("2:5020/100 200 /300" is 2:5020/100, 2:5020/200, 2:5020/300); a
// leading mark of the link's rights ("!", "%", "@", "&") is passed by.
// Option words ("-d", "-b") are no links; the word after an option named in
// `valueOptions` ("-a" and its AKA) is its value, and a quoted text is
// passed by whole.
std::vector<FidoAddress> LinkAddresses(std::string_view text, std::span<const std::string_view> valueOptions = {});

// Keywords of the tossers' configurations are matched in any letter case.
bool SameKeyword(std::string_view word, std::string_view keyword);

}  // namespace zorblin
