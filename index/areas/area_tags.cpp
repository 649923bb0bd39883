#include "index/areas/area_tags.h"

#include "common/text/text_helpers.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

std::string AreaTags::Key(std::string_view tag) {
  return UpperText(WithoutTrailingWhiteSpace(tag));
}

void AreaTags::Add(std::string_view tag) {
  std::string key = Key(tag);
  if (key.empty()) return;
  if (key.size() > EchoTagList::kTagLength) cutLongTags_.insert(key.substr(0, EchoTagList::kTagLength));
  tags_.insert(std::move(key));
}

bool AreaTags::Contains(std::string_view tag) const {
  const std::string key = Key(tag);
  if (tags_.contains(key)) return true;
  return key.size() == EchoTagList::kTagLength && cutLongTags_.contains(key);
}

}  // namespace zorblin
