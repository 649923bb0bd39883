#include "index/table/echo_tag_list.h"

#include <algorithm>

namespace zorblin {

EchoTagList::EchoTagList(const EchoTagList& other) {
  Grow(other.Used());
  if (other.Used() > 0) std::copy_n(other.text_.get(), other.Used(), text_.get());
  ends_ = other.ends_;
}

EchoTagList& EchoTagList::operator=(const EchoTagList& other) {
  if (this != &other) *this = EchoTagList(other);
  return *this;
}

void EchoTagList::Grow(std::size_t size) {
  const std::size_t room = std::max(size, room_ * 2);
  if (room == 0) return;
  std::unique_ptr<char[]> grown(new char[room]);
  if (Used() > 0) std::copy_n(text_.get(), Used(), grown.get());
  text_ = std::move(grown);
  room_ = room;
}

EchoTagList EchoTagList::WithSuffix(char suffix) const {
  EchoTagList with;
  with.Grow(Used() + ends_.size());
  with.ends_.resize(ends_.size());
  std::size_t from = 0;
  char* to = with.text_.get();
  for (std::size_t entry = 0; entry < ends_.size(); ++entry) {
    const std::size_t length = ends_[entry] - from;
    std::copy_n(text_.get() + from, length, to);
    to[length] = suffix;
    to += length + 1;
    from = ends_[entry];
    with.ends_[entry] = static_cast<std::uint32_t>(ends_[entry] + entry + 1);
  }
  return with;
}

void EchoTagList::Reserve(std::size_t count, std::size_t averageLength) {
  ends_.reserve(count);
  const std::size_t room = count * std::min(averageLength, kTagLength);
  if (room > room_) Grow(room);
}

void EchoTagList::Clear() {
  text_.reset();
  room_ = 0;
  ends_.clear();
}

void EchoTagList::Truncate(int count) {
  if (count < 0) count = 0;
  if (count >= Count()) return;
  ends_.resize(static_cast<std::size_t>(count));
}

}  // namespace zorblin
