#include "index/table/echo_tag_list.h"

#include <algorithm>

namespace zorblin {

bool EchoTagList::Store(int index, std::string_view tag) {
  if (index < 0 || index >= kCapacity) return false;
  tags_[static_cast<std::size_t>(index)] = std::string(tag.substr(0, std::min(tag.size(), kTagLength)));
  return true;
}

void EchoTagList::SetCount(int count) { count_ = std::clamp(count, 0, kCapacity); }

void EchoTagList::Clear() {
  for (auto& tag : tags_) tag.clear();
  count_ = 0;
}

}  // namespace zorblin
