#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "areafix/request_journal.h"
#include "common/fido/fido_address.h"
#include "platform/clock/clock.h"

namespace zorblin {

// The days a request may go unanswered before the report names it.
inline constexpr int kDefaultDriftDays = 7;

// The tags (in capitals) the sysop's tosser carries with `hub` as a link;
// none when its area configuration names no links to compare with.
using TosserLinksOf = std::function<std::optional<std::vector<std::string>>(const FidoAddress& hub)>;

// A request line that has had no answer for longer than the report allows.
struct UnansweredLine {
  std::string text;  // "+ECHO_D"
  std::uint32_t serial = 0;
  platform::DateTime written;
  int days = 0;  // since it was written
};

// Where the three places an echo's state lives no longer agree for one hub:
// what the hub says is linked (its latest %QUERY answer, brought up to date
// by the link and unlink outcomes read after it), what the tosser carries
// with the hub as a link, and what the sysop asked for.
struct HubDrift {
  FidoAddress hub;
  std::vector<std::string> atHubOnly;     // linked at the hub, not in the tosser
  std::vector<std::string> inTosserOnly;  // in the tosser with this hub, not linked at the hub
  // The echos of the hub's latest %LIST answer its list before did not
  // name, and the date of that earlier list.
  std::vector<OfferedEcho> offered;
  platform::DateTime offeredSince;
  std::vector<UnansweredLine> unanswered;
  // Set when a %QUERY went unanswered for longer than the report allows:
  // the date of the hub's latest answer to one, or of that first query
  // when none was ever answered.
  std::optional<platform::DateTime> noQueryAnsweredSince;

  bool Agrees() const {
    return atHubOnly.empty() && inTosserOnly.empty() && offered.empty() && unanswered.empty() &&
           !noQueryAnsweredSince;
  }
};

// The tags linked to us at `hub` as far as the journal knows: its latest
// %QUERY answer, with the outcomes of the requests answered after it (a
// link adds the tag, an unlink or "not linked" takes it away). None when
// the hub never answered a %QUERY. In capitals, sorted.
std::optional<std::vector<std::string>> LinkedAtHub(const RequestJournal& journal, const FidoAddress& hub);

// What no longer agrees for `hub`, as of `now`; a request line (or a
// %QUERY) counts as unanswered once it has waited `days` days. Without a
// %QUERY answer of the hub, or without links in the tosser's
// configuration, the two are not compared.
HubDrift DriftOfHub(const RequestJournal& journal, const FidoAddress& hub, const TosserLinksOf& tosser,
                    const platform::DateTime& now, int days);

}  // namespace zorblin
