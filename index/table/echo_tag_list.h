#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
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
  // next Append or Clear. (Here, as Append, to be inlined into the loops
  // over a whole index at the start.)
  std::string_view Tag(int index) const {
    if (index < 0 || index >= Count()) return {};
    const auto entry = static_cast<std::size_t>(index);
    const std::size_t begin = entry == 0 ? 0 : ends_[entry - 1];
    return {text_.data() + begin, ends_[entry] - begin};
  }

  // Adds a tag, as it is, as the next entry and returns its index (-1,
  // nothing added, once the list holds the largest int of entries).
  int Append(std::string_view tag) {
    // Indexes are ints: a list that long (far beyond any memory) takes no more.
    if (ends_.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return -1;
    const std::size_t end = Used() + tag.size();
    if (end > text_.size()) Grow(end);
    if (!tag.empty()) std::memcpy(text_.data() + Used(), tag.data(), tag.size());
    ends_.push_back(end);
    return LastIndex();
  }
  // Every tag with `suffix` after it, as a list of its own.
  EchoTagList WithSuffix(char suffix) const;
  // The first `count` entries (all there are, when fewer) as a list of
  // their own.
  EchoTagList Head(int count) const;
  // Room for `count` entries of `averageLength` characters, before a load
  // whose size is known.
  void Reserve(std::size_t count, std::size_t averageLength = kTagLength);
  void Clear();
  // Keeps the first `count` entries and drops the rest (the echos appended
  // after the load, before they are appended anew); a count at or past the
  // end changes nothing.
  void Truncate(int count);

 private:
  // The characters the entries use, text_[0 .. Used()); the rest is room.
  std::size_t Used() const { return ends_.empty() ? 0 : ends_.back(); }
  // Room for at least `size` characters, the table doubling as it grows.
  void Grow(std::size_t size);

  std::vector<char> text_;
  std::vector<std::size_t> ends_;  // entry i is text_[ends_[i-1] .. ends_[i])
};

}  // namespace zorblin
