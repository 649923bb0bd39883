#include "common/tags/tagged_list.h"

#include <algorithm>
#include <vector>

namespace zorblin {

void TaggedList::SetSlot(int n, std::string_view text) {
  slots_.at(static_cast<std::size_t>(n - 1)) = std::string(text.substr(0, std::min(text.size(), kSlotLength)));
}

bool TaggedList::Append(std::string_view tag) {
  if (Full()) return false;
  ++count_;
  SetSlot(count_, tag);
  return true;
}

void TaggedList::SetCount(int count) { count_ = std::clamp(count, 0, kSlots); }

void TaggedList::Clear() {
  for (auto& slot : slots_) slot.clear();
  count_ = 0;
}

void TaggedList::Compact() {
  std::vector<std::string> kept;
  for (int n = 1; n <= count_; ++n) {
    if (Slot(n) != kDeletedMark) kept.push_back(Slot(n));
  }
  Clear();
  for (const auto& tag : kept) Append(tag);
}

}  // namespace zorblin
