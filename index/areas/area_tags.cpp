#include "index/areas/area_tags.h"

#include <algorithm>

#include "common/text/text_helpers.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

std::string AreaTags::Key(std::string_view tag) {
  return UpperText(WithoutTrailingWhiteSpace(tag));
}

void AreaTags::Add(std::string_view tag, const std::vector<std::uint16_t>& zones) {
  std::string key = Key(tag);
  if (key.empty()) return;
  if (key.size() > EchoTagList::kTagLength) cutLongTags_.insert(key.substr(0, EchoTagList::kTagLength));
  if (!zones.empty()) {
    std::vector<std::uint16_t>& known = zones_[key];
    for (const std::uint16_t zone : zones) {
      if (std::find(known.begin(), known.end(), zone) == known.end()) known.push_back(zone);
    }
  }
  tags_.insert(std::move(key));
}

bool AreaTags::ContainsIn(std::string_view tag, const std::function<bool(std::uint16_t)>& zoneFits) const {
  if (!Contains(tag)) return false;
  const auto known = zones_.find(Key(tag));
  if (known == zones_.end()) return true;
  return std::any_of(known->second.begin(), known->second.end(), zoneFits);
}

bool AreaTags::Contains(std::string_view tag) const {
  const std::string key = Key(tag);
  if (tags_.contains(key)) return true;
  return key.size() == EchoTagList::kTagLength && cutLongTags_.contains(key);
}

}  // namespace zorblin
