/*
 * Reads the area lines of an AREAS.BBS into tags, each with the zones and links named after it,
 * through ReadWithinLimits so that every failure becomes the result's problem.
 */
#include "index/areas/areas_bbs.h"

#include "common/text/text_helpers.h"
#include "index/areas/area_text_file.h"
#include "index/areas/config_words.h"

namespace zorblin {

AreaRead ReadAreasBbs(const std::filesystem::path& path, const AreaReadLimits& limits) {
  return ReadWithinLimits(limits, [&](AreaReadBudget& budget, AreaTags& tags) {
    AreaTextFile file(path, budget);
    if (!file.AtEnd()) file.ReadLine();  // the origin line
    while (!file.AtEnd()) {
      const std::string_view line = WithoutOuterBlanks(file.ReadLine());
      if (line.empty() || line.front() == ';') continue;
      const auto words = LeadingWords(line, 2);
      // The links after the tag tell the area's network.
      if (words.size() != 2) continue;
      const std::string_view links = RestAfter(line, words[1]);
      // Example: "C:\MSG\ECHO ECHO_A 2:5020/100 200" gives tag ECHO_A with zone 2 and links
      // 2:5020/100 and 2:5020/200.
      AddAreaTag(tags, words[1], file, budget, ZonesOfAddresses(links), LinkAddresses(links));
    }
  });
}

}  // namespace zorblin
