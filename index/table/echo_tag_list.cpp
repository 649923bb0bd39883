/*
 * Holds the out-of-line parts of the tag list: growing the character block, copying the list with
 * a suffix or cut to its head, and reserving, clearing or truncating entries. Each keeps text_ and
 * ends_ in step.
 */
#include "index/table/echo_tag_list.h"

#include <algorithm>
#include <cstddef>

namespace zorblin {

// Resizes rather than reserves, so Append can memcpy straight into text_. Doubling keeps a long
// run of appends cheap: needing 100 characters in a 64-character table grows it to 128.
void EchoTagList::Grow(std::size_t size) { text_.resize(std::max(size, text_.size() * 2)); }

EchoTagList EchoTagList::WithSuffix(char suffix) const {
  EchoTagList with;
  with.text_.resize(Used() + ends_.size());
  with.ends_.resize(ends_.size());
  std::size_t from = 0;
  char* to = with.text_.data();
  for (std::size_t entry = 0; entry < ends_.size(); ++entry) {
    const std::size_t length = ends_[entry] - from;
    std::copy_n(text_.data() + from, length, to);
    to[length] = suffix;
    to += length + 1;
    from = ends_[entry];
    // Each earlier entry gained one suffix character, so ends {3, 7} become {4, 9}.
    with.ends_[entry] = ends_[entry] + entry + 1;
  }
  return with;
}

void EchoTagList::Reserve(std::size_t count, std::size_t averageLength) {
  ends_.reserve(count);
  // Only reserved: the room is cleared as the entries come (Grow), so the
  // first of them are in before a large list's whole room is touched.
  text_.reserve(std::max(text_.size(), count * std::min(averageLength, kTagLength)));
}

void EchoTagList::Clear() {
  text_.clear();
  ends_.clear();
}

EchoTagList EchoTagList::Head(int count) const {
  EchoTagList head;
  const int kept = std::clamp(count, 0, Count());
  head.ends_.assign(ends_.begin(), ends_.begin() + kept);
  const std::size_t used = head.Used();
  // Used() reads head's own ends_, so the copy stops at the last kept entry's end.
  head.text_.assign(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(used));
  return head;
}

void EchoTagList::Truncate(int count) {
  if (count < 0) count = 0;
  if (count >= Count()) return;
  // Only ends_ shrinks; the next Append writes over the dropped characters from Used() on.
  ends_.resize(static_cast<std::size_t>(count));
}

}  // namespace zorblin
