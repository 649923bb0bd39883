/*
 * Reads CrashMail prefs line by line, collecting echo tags with their zones and EXPORT links, the
 * AKA addresses and the netmail areas. An AREA line opens a pending echo that later EXPORT lines
 * add links to; it is committed when the next area line starts or the file ends. The addresses and
 * netmail areas are gathered outside the budgeted lambda and moved into the result only when the
 * read succeeded.
 */
#include "index/areas/crashmail_prefs.h"

#include <optional>
#include <string>

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"
#include "index/areas/area_text_file.h"
#include "index/areas/config_words.h"
#include "index/areas/netmail_area.h"

namespace zorblin {

namespace {

bool IsAreaStart(std::string_view keyword) {
  return SameKeyword(keyword, "AREA") || SameKeyword(keyword, "NETMAIL") || SameKeyword(keyword, "LOCALAREA");
}

// The bad area and the templates new areas are made from carry no echo.
bool IsSpecialArea(std::string_view tag) {
  const std::string key = AreaTags::Key(tag);
  // Key folds the case first, so "bad" and "Default_Foo" are special too.
  return key == "BAD" || key == "DEFAULT" || key.starts_with("DEFAULT_");
}

}  // namespace

AreaRead ReadCrashmailPrefs(const std::filesystem::path& path, const AreaReadLimits& limits) {
  TosserAddresses addresses;
  std::optional<NetmailPlace> netmail;
  std::vector<ZoneNetmail> zoneNetmail;
  AreaRead read = ReadWithinLimits(limits, [&](AreaReadBudget& budget, AreaTags& tags) {
    AreaTextFile file(path, budget);
    std::optional<std::string> pending;  // the echo area whose lines are being read
    std::vector<std::uint16_t> pendingZones;  // of its AKA, which follows the tag
    std::vector<FidoAddress> pendingLinks;    // of its EXPORT lines
    const auto commit = [&] {
      if (pending) AddAreaTag(tags, *pending, file, budget, pendingZones, pendingLinks);
      pending.reset();
      pendingLinks.clear();
    };
    while (!file.AtEnd()) {
      const std::string_view line = WithoutOuterBlanks(file.ReadLine());
      if (line.empty() || line.front() == ';') continue;
      const auto words = LeadingWords(line, 2, true);
      if (IsAreaStart(words[0])) {
        // Any area start, echo or not, closes the pending echo first, so EXPORT lines after a
        // NETMAIL line are not credited to the AREA before it.
        commit();
        // Only the first netmail area declared is kept here; the zoned list below takes all of
        // them.
        if (!netmail) netmail = CrashmailNetmailArea(line);
        if (auto zoned = CrashmailNetmailZone(line)) zoneNetmail.push_back(std::move(*zoned));
        // Only an AREA line with a tag opens an echo; NETMAIL and LOCALAREA lines and the BAD and
        // DEFAULT templates never do.
        if (SameKeyword(words[0], "AREA") && words.size() == 2 && !IsSpecialArea(words[1])) {
          pending = std::string(words[1]);
          pendingZones = ZonesOfAddresses(RestAfter(line, words[1]));
        }
      } else if (SameKeyword(words[0], "EXPORT") && pending) {
        for (const FidoAddress& link : LinkAddresses(RestAfter(line, words[0]))) pendingLinks.push_back(link);
      } else if (SameKeyword(words[0], "UNCONFIRMED")) {
        // The echo is dropped, not committed; the links gathered so far are cleared by the next
        // commit, and later EXPORT lines are ignored.
        pending.reset();
      } else if (SameKeyword(words[0], "AKA") && words.size() == 2) {
        // AKA lines count wherever they stand; one that does not parse adds nothing.
        if (const auto aka = ParseFidoAddress(words[1])) addresses.akas.push_back(*aka);
      }
    }
    // Commits the last echo, which no following area line closed.
    commit();
  });
  // On failure the addresses and netmail areas are dropped along with the tags.
  if (read.Ok()) {
    read.addresses = std::move(addresses);
    read.netmail = std::move(netmail);
    read.zoneNetmail = std::move(zoneNetmail);
  }
  return read;
}

}  // namespace zorblin
