#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <optional>

#include "common/config/hub_origin.h"
#include "common/config/netmail_place.h"
#include "index/areas/area_tags.h"

namespace zorblin {

// Bounds that keep a huge or hostile configuration from costing the browser
// noticeable time or memory at start-up.
struct AreaReadLimits {
  std::uint64_t maxBytes = 64u << 20;  // all files read, includes counted
  std::size_t maxAreas = 250'000;
  std::size_t maxLineLength = 4096;    // the rest of a longer line is skipped
  int maxIncludeDepth = 8;
  int maxFiles = 64;
};

// What reading one area configuration gave: its tags, or why it could not
// be used (then the tags are to be ignored).
struct AreaRead {
  AreaTags tags;
  // The file areas a tick processor reading the same file carries
  // (fidoconfig's FileArea lines); empty for the formats without them.
  AreaTags fileTags;
  // The own addresses the file declares, where its format has them.
  TosserAddresses addresses;
  // The netmail area it declares, where its format has one; the first counts.
  std::optional<NetmailPlace> netmail;
  // Every netmail area declared with its own address, in the file's order.
  std::vector<ZoneNetmail> zoneNetmail;
  std::string problem;  // empty when the file was read
  // Said of a file that was read all the same: the first over-long line,
  // whose rest was skipped.
  std::string warning;
  bool Ok() const { return problem.empty(); }
};

}  // namespace zorblin
