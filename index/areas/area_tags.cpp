/*
 * Keeps echo tags in one upper-case form and, per tag, the zones and links its lines named, then
 * answers by tag, by network or by linked node. Add merges a tag declared twice, so its zones and
 * links accumulate, each kept once.
 */
#include "index/areas/area_tags.h"

#include <algorithm>

#include "common/text/text_helpers.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

std::string AreaTags::Key(std::string_view tag) {
  return UpperText(WithoutTrailingWhiteSpace(tag));
}

void AreaTags::Add(std::string_view tag, const std::vector<std::uint16_t>& zones,
                   const std::vector<FidoAddress>& links) {
  std::string key = Key(tag);
  if (key.empty()) return;
  // A tag longer than kTagLength is also kept by its prefix, so a list tag cut to that length
  // still matches it in Contains.
  if (key.size() > EchoTagList::kTagLength) cutLongTags_.insert(key.substr(0, EchoTagList::kTagLength));
  if (!zones.empty()) {
    std::vector<std::uint16_t>& known = zones_[key];
    for (const std::uint16_t zone : zones) {
      // A linear search keeps each zone once, in first-seen order.
      if (std::find(known.begin(), known.end(), zone) == known.end()) known.push_back(zone);
    }
  }
  if (!links.empty()) {
    std::vector<FidoAddress>& known = links_[key];
    for (const FidoAddress& link : links) {
      if (std::find(known.begin(), known.end(), link) == known.end()) known.push_back(link);
    }
  }
  tags_.insert(std::move(key));
}

std::vector<std::string> AreaTags::LinkedWith(const FidoAddress& node) const {
  std::vector<std::string> tags;
  for (const auto& [tag, links] : links_) {
    if (std::find(links.begin(), links.end(), node) != links.end()) tags.push_back(tag);
  }
  // Sorted because links_ is unordered and the result must not depend on hashing.
  std::sort(tags.begin(), tags.end());
  return tags;
}

bool AreaTags::ContainsIn(std::string_view tag, const std::function<bool(std::uint16_t)>& zoneFits) const {
  if (!Contains(tag)) return false;
  const auto known = zones_.find(Key(tag));
  // A tag whose lines named no address fits every network.
  if (known == zones_.end()) return true;
  return std::any_of(known->second.begin(), known->second.end(), zoneFits);
}

bool AreaTags::Contains(std::string_view tag) const {
  const std::string key = Key(tag);
  if (tags_.contains(key)) return true;
  // The prefix set is consulted only for a key of exactly kTagLength; a shorter key must match in
  // full.
  return key.size() == EchoTagList::kTagLength && cutLongTags_.contains(key);
}

}  // namespace zorblin
