#pragma once

// What the shell's tag listing promises for an index the browser has loaded:
// every line one shell word (no blank or control byte, no leading "-", at
// most 24 characters), each once, and every listable tag of the table among
// them.

#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "index/table/echo_tag_list.h"
#include "index/table/index_tags.h"

namespace zorblin::fuzz {

inline void CheckTagListing(std::string_view target, const IndexTags& tags, const EchoTagList& echos) {
  Require(tags.outcome == IndexTags::Outcome::Listed, target, "an index the browser loads is listed");
  Require(tags.lines.empty() || tags.lines.back() == '\n', target, "the listing ends with a line end");
  std::set<std::string, std::less<>> listed;
  std::string_view rest = tags.lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view word = rest.substr(0, end);
    Require(!word.empty() && CompletionWord(word) == word && word.size() <= EchoTagList::kTagLength, target,
            "each listed tag is one shell word of at most 24 characters");
    Require(listed.emplace(word).second, target, "each tag is listed once");
    rest.remove_prefix(end + 1);
  }
  for (int i = 0; i < echos.Count(); ++i) {
    const std::string_view word = CompletionWord(echos.Tag(i));
    Require(word.empty() || listed.contains(word), target, "every tag of the list that is a word is listed");
  }
}

}  // namespace zorblin::fuzz
