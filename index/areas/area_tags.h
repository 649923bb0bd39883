#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zorblin {

// The echo tags a tosser's area configuration carries. Tags are kept in
// capitals without trailing blanks, so "echo_a", "ECHO_A" and the FIDONET.NA
// form "ECHO_A " are one tag.
class AreaTags {
 public:
  // The form a tag is kept and compared in.
  static std::string Key(std::string_view tag);

  // Adds a tag; an empty one is ignored.
  void Add(std::string_view tag);
  std::size_t Size() const { return tags_.size(); }
  // Every tag in its kept form, in no particular order.
  const std::unordered_set<std::string>& All() const { return tags_; }

  // "Is this tag linked here?" A list tag of exactly 24 characters may have
  // been cut from a longer one, so it also matches a longer configured tag
  // that starts with it.
  bool Contains(std::string_view tag) const;

 private:
  std::unordered_set<std::string> tags_;
  std::unordered_set<std::string> cutLongTags_;  // first 24 characters of longer tags
};

}  // namespace zorblin
