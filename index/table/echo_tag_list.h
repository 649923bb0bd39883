#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

// The browser's echo index: its tags, as many as the index holds. Entry i is
// line i of FIDONET.NA or record i of ZORBLIN.SDB, so a list index is also a
// line or record number; echos added after the load (those a hub offers)
// follow the loaded ones. Only tags are held, back to back in one block with
// the end of each, so a large list costs little more than its text;
// everything else is read again from the file by number.
class EchoTagList {
 public:
  // The longest tag of an index: FIDONET.NA and the database cut theirs to
  // it. A tag a hub offers is kept whole, as the hub must be sent it.
  static constexpr std::size_t kTagLength = 24;

  // Entries 0 .. LastIndex() form the list; an empty list has LastIndex() -1.
  int Count() const { return static_cast<int>(ends_.size()); }
  int LastIndex() const { return Count() - 1; }
  bool Empty() const { return ends_.empty(); }

  // The tag at `index`; empty outside the list. The view lasts until the
  // next Append or Clear.
  std::string_view Tag(int index) const;

  // Adds a tag, as it is, as the next entry and returns its index (-1,
  // nothing added, once the list holds the largest int of entries).
  int Append(std::string_view tag);
  // Room for `count` entries of `averageLength` characters, before a load
  // whose size is known.
  void Reserve(std::size_t count, std::size_t averageLength = kTagLength);
  void Clear();
  // Keeps the first `count` entries and drops the rest (the echos appended
  // after the load, before they are appended anew); a count at or past the
  // end changes nothing.
  void Truncate(int count);

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // entry i is text_[ends_[i-1] .. ends_[i])
};

}  // namespace zorblin
