#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "index/table/echo_tag_list.h"

namespace zorblin {

// The tags of the hubs' lists, numbered in the order they were added, found
// again as the list compares tags: letters in any case, trailing blanks
// ignored. Built to be asked once for every tag of an index of 100,000
// echos at each start: most tags are turned away by one bit of a filter
// after a glance at their length, head and tail; the rest are hashed eight
// letters at a time, nothing copied, and looked up in a table of a power of
// two slots. The tags are held as views:
// they must outlive the table.
class OfferedTagTable {
 public:
  // Room for `count` tags without growing.
  explicit OfferedTagTable(std::size_t count);

  // The number of the tag equal to `tag` that is held already, or none after
  // holding `tag` under the next number.
  std::optional<std::uint32_t> FindOrAdd(std::string_view tag);
  // The number of the tag equal to `tag`; none when no such tag is held.
  std::optional<std::uint32_t> Find(std::string_view tag) const;
  // Sets held[n] for each tag n held that `index` holds among its first
  // `count` entries: one pass over a whole index, each entry glanced at here.
  void MarkHeldIn(const EchoTagList& index, int count, std::vector<bool>& held) const;
  std::size_t Size() const { return tags_.size(); }

 private:
  // A tag's number + 1 (0: a free slot) and the high half of its hash, so
  // that most slots are told apart without reading a tag.
  struct Slot {
    std::uint32_t held = 0;
    std::uint32_t check = 0;
  };

  std::size_t SlotOf(std::string_view tag, std::uint64_t hash) const;
  void Grow();

  // One bit for each 16-bit part of a hash held: most of the index's tags
  // are known to be no offer at one look into 8 KB.
  std::bitset<65536> filter_;
  // The same for a cheaper look at a tag's length, head and tail, taken
  // before its whole hash.
  std::bitset<65536> glance_;
  std::vector<std::string_view> tags_;  // without trailing blanks
  std::vector<std::uint64_t> hashes_;
  std::vector<Slot> slots_;  // at most a quarter taken: a search mostly ends at its first slot
};

}  // namespace zorblin
