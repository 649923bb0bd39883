#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorblin {

inline constexpr std::string_view kDeletedMark = "->DELETED<-";

// The echos chosen for the AreaFix request: 50 slots numbered 1 to 50;
// slots 1 to Count() are the list. A slot holds what its request line sends:
// a tag as the index or a hub gives it ("+" comes with the line), "-" and a
// tag, or a robot command.
class TaggedList {
 public:
  static constexpr int kSlots = 50;
  // A hub's tag is sent whole, so a slot holds the longest text the
  // programs handle, not the 24 characters of an index tag.
  static constexpr std::size_t kSlotLength = 255;

  int Count() const { return count_; }
  bool Full() const { return count_ >= kSlots; }
  // Slot n, 1-based; n must be 1..50.
  const std::string& Slot(int n) const { return slots_.at(static_cast<std::size_t>(n - 1)); }
  void SetSlot(int n, std::string_view text);
  // Appends a tag (cut to kSlotLength characters); false, and nothing
  // written, when all 50 slots are used.
  bool Append(std::string_view tag);
  // Sets the count (clamped to 0..50); the slots keep their texts.
  void SetCount(int count);
  // ClearTaggedList: every slot empty, count 0.
  void Clear();
  // CompactTaggedList: drops the slots holding the deleted mark, keeping the
  // order of the others.
  void Compact();

 private:
  std::array<std::string, kSlots> slots_{};
  int count_ = 0;
};

}  // namespace zorblin
