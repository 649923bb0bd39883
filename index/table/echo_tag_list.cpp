#include "index/table/echo_tag_list.h"

#include <algorithm>
#include <limits>

namespace zorblin {

std::string_view EchoTagList::Tag(int index) const {
  if (index < 0 || index >= Count()) return {};
  const auto entry = static_cast<std::size_t>(index);
  const std::size_t begin = entry == 0 ? 0 : ends_[entry - 1];
  return std::string_view(text_).substr(begin, ends_[entry] - begin);
}

int EchoTagList::Append(std::string_view tag) {
  // Indexes are ints: a list that long (far beyond any memory) takes no more.
  if (ends_.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
  text_.append(tag);
  ends_.push_back(text_.size());
  return LastIndex();
}

void EchoTagList::Reserve(std::size_t count, std::size_t averageLength) {
  ends_.reserve(count);
  text_.reserve(count * std::min(averageLength, kTagLength));
}

void EchoTagList::Clear() {
  text_.clear();
  ends_.clear();
}

void EchoTagList::Truncate(int count) {
  if (count < 0) count = 0;
  if (count >= Count()) return;
  const auto kept = static_cast<std::size_t>(count);
  text_.resize(kept == 0 ? 0 : ends_[kept - 1]);
  ends_.resize(kept);
}

}  // namespace zorblin
