#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorblin {

// The browser's echo index: up to 1200 tags of at most 24 characters. Entry i
// is line i of FIDONET.NA or record i of ZORBLIN.SDB, so a list index is also
// a line or record number. Only tags are held; everything else is read again
// from the file by number.
class EchoTagList {
 public:
  static constexpr int kCapacity = 1200;
  static constexpr std::size_t kTagLength = 24;

  // Entries 0 .. LastIndex() form the list; an empty list has LastIndex() -1.
  int Count() const { return count_; }
  int LastIndex() const { return count_ - 1; }
  bool Empty() const { return count_ == 0; }

  // The tag at `index` (0 .. kCapacity-1); entries past the list are empty.
  const std::string& Tag(int index) const { return tags_.at(static_cast<std::size_t>(index)); }

  // Stores a tag (cut to 24 characters) at `index`; false, and nothing
  // written, when the index lies outside the table.
  bool Store(int index, std::string_view tag);
  // Sets how many entries form the list (clamped to 0 .. kCapacity).
  void SetCount(int count);
  void Clear();

 private:
  std::array<std::string, kCapacity> tags_{};
  int count_ = 0;
};

// The line written under a loader's progress line when the file held more
// echos than the table.
inline constexpr std::string_view kTableFullLine = "Only the first 1200 echos are listed.";

}  // namespace zorblin
