#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

// The echo tags a tosser's area configuration carries. Tags are kept in
// capitals without trailing blanks, so "echo_a", "ECHO_A" and the FIDONET.NA
// form "ECHO_A " are one tag.
class AreaTags {
 public:
  // The form a tag is kept and compared in.
  static std::string Key(std::string_view tag);

  // Adds a tag; an empty one is ignored. `zones` are those of the addresses
  // the area's line names (its own AKA, its links), where it names any.
  // `links` are the nodes the area's line (or its EXPORT lines) names as
  // its links, where it names any.
  void Add(std::string_view tag, const std::vector<std::uint16_t>& zones = {},
           const std::vector<FidoAddress>& links = {});
  std::size_t Size() const { return tags_.size(); }
  // Every tag in its kept form, in no particular order.
  const std::unordered_set<std::string>& All() const { return tags_; }

  // "Is this tag linked here?" A list tag of exactly 24 characters may have
  // been cut from a longer one, so it also matches a longer configured tag
  // that starts with it.
  bool Contains(std::string_view tag) const;
  // The same for one network: an area whose line names addresses counts
  // only when one of their zones fits; an area that names none, wherever.
  bool ContainsIn(std::string_view tag, const std::function<bool(std::uint16_t)>& zoneFits) const;
  // Whether any area's line names its links: only then can the links of
  // one node be told.
  bool HasLinks() const { return !links_.empty(); }
  // The tags whose links include `node`, in their kept form, sorted.
  std::vector<std::string> LinkedWith(const FidoAddress& node) const;

 private:
  std::unordered_set<std::string> tags_;
  std::unordered_set<std::string> cutLongTags_;  // first 24 characters of longer tags
  // Only areas whose line names addresses; most files of one network name
  // none that matter, and then this stays small.
  std::unordered_map<std::string, std::vector<std::uint16_t>> zones_;
  // The links of the areas that name any.
  std::unordered_map<std::string, std::vector<FidoAddress>> links_;
};

}  // namespace zorblin
