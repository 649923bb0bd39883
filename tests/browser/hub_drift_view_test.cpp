// What drifted between a hub's links and the sysop's tosser, as the browser
// shows it: the echo linked at the hub only in the green of a hub's link,
// the information window saying where it is linked and where not, and ALT-R
// with the drift above the requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areafix/journal_records.h"
#include "browser/echo_info.h"
#include "browser/echo_list.h"
#include "browser/hub_drift_view.h"
#include "browser/requests_window.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"

namespace zorblin {
namespace {

using platform::keys::Enter;
using platform::keys::Escape;
using testing::RowBytes;

// Entry attributes: not linked, carried in the tosser, and linked only at the hub.
constexpr std::uint8_t kPlain = 0x07, kLinked = 0x0A, kHubLinked = 0x02;
constexpr FidoAddress kHub{1, 234, 5, 0};
constexpr FidoAddress kOwn{1, 234, 56, 0};

// The hub's %QUERY answer links BOTH and AT_HUB; the tosser carries BOTH
// and IN_TOSSER with the hub.
class HubDriftViewTest : public ::testing::Test {
 protected:
  // The constructor journals a whole %QUERY exchange with the hub: the request, its answer and
  // outcome, then a Linked record and one LinkedArea per echo linked there. It then gives the
  // tosser its tags. ELSEWHERE is carried with a different node, so it matches neither side for
  // this hub.
  HubDriftViewTest() {
    ConfigRecord& config = f.t.session.config;
    config.ownAddress = kOwn;
    config.hubs[0] = {kHub, "AreaFix", "secret"};
    config.hubCount = 1;
    const platform::DateTime asked{2026, 12, 13, 10, 59, 0};
    std::vector<JournalLine> records = RequestJournal::RequestRecords(0x20, asked, kHub, kOwn, 13, {"%QUERY"});
    records.push_back(journal::Answer{0x20, asked, 14, "k"}.Line());
    records.push_back(journal::Outcome{0x20, 1, RequestOutcome::Answered, {}}.Line());
    records.push_back(journal::Linked{0x20, kHub, asked, 2}.Line());
    records.push_back(journal::LinkedArea{0x20, kHub, "BOTH"}.Line());
    records.push_back(journal::LinkedArea{0x20, kHub, "AT_HUB"}.Line());
    f.context.journal.Append(records);
    f.context.areas.file = "/fido/areas.bbs";
    f.context.areas.tags.Add("BOTH", {1}, {kHub});
    f.context.areas.tags.Add("IN_TOSSER", {1}, {kHub});
    f.context.areas.tags.Add("ELSEWHERE", {1}, {{1, 234, 7, 0}});
    // Called last, once both the journal and the tosser tags are in place, since the drift it
    // notes depends on both.
    NoteHubLinks(f.context);
  }
  // List entries start at console row 4, so entry row 1 is console row 4, and column 6 is a tag's
  // first cell.
  std::uint8_t EntryColour(int row) const { return f.Console().At(3 + row, 6).attr; }

  testing::BrowserFixture f;
};

TEST_F(HubDriftViewTest, AnEchoLinkedAtTheHubAloneShowsInTheGreenOfAHubsLink) {
  // Rows 1..4 hold PLAIN, BOTH, AT_HUB and IN_TOSSER; only the first three colours are checked.
  f.SetEchos({"PLAIN ", "BOTH ", "AT_HUB ", "IN_TOSSER "});
  f.Keys().Type(platform::keys::End);  // the cursor leaves the rows looked at
  f.Check([&] {
    EXPECT_EQ(EntryColour(1), kPlain);
    EXPECT_EQ(EntryColour(2), kLinked) << "carried here with the hub";
    EXPECT_EQ(EntryColour(3), kHubLinked) << "linked at the hub, not in the tosser";
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(HubDriftViewTest, TheInformationWindowSaysWhereTheEchoIsLinkedAndWhereNot) {
  testing::EchoIndexFiles files{f.context, f.t.test.directory};
  files.WriteFidonetNa({"BOTH   Both", "AT_HUB   At the hub", "IN_TOSSER   In the tosser"});
  // Captures rows 10..13 from column 13 while the information window for `index` is open, then
  // closes it with Enter; the index counts lines of the written list, so 0 is BOTH.
  const auto rowsOf = [&](int index) {
    std::vector<std::string> rows;
    f.Check([&] {
      for (int row = 10; row <= 13; ++row) rows.push_back(RowBytes(f.Console(), row, 13, 75));
    });
    f.Keys().Type(Enter);
    ShowEchoInfo(f.context, index);
    return rows;
  };
  const std::vector<std::string> both = rowsOf(0);
  // For BOTH the two sides agree, so no drift row is added and the question sits on the third row.
  EXPECT_EQ(both[2].substr(0, 20), "Would you like to vi") << "no row where all agrees";
  const std::vector<std::string> atHub = rowsOf(1);
  EXPECT_EQ(atHub[1].substr(0, 11), "At the hub ");
  // For AT_HUB the description takes row 11 and the drift line row 12, which pushes the question
  // down to row 13.
  EXPECT_EQ(atHub[2].substr(0, 37), "Linked at 1:234/5, not in the tosser ");
  EXPECT_EQ(atHub[3].substr(0, 20), "Would you like to vi");
  const std::vector<std::string> inTosser = rowsOf(2);
  EXPECT_EQ(inTosser[2].substr(0, 50), "In the tosser with 1:234/5, not linked at the hub ");
}

TEST_F(HubDriftViewTest, AltRShowsTheDriftAboveTheRequests) {
  std::vector<std::string> rows;
  std::uint8_t driftColour = 0;
  f.Check([&] {
    // Rows 4..7 of the requests window: two drift lines, a blank separator, then the first
    // request.
    for (int row = 4; row <= 7; ++row) rows.push_back(RowBytes(f.Console(), row, 4, 77));
    driftColour = f.Console().At(4, 4).attr;
  });
  f.Keys().Type(Escape);
  ShowRequestsWindow(f.context);
  ASSERT_EQ(rows.size(), 4u);
  // Only AT_HUB and IN_TOSSER are listed: BOTH agrees, and ELSEWHERE is carried with another node.
  EXPECT_EQ(rows[0].substr(0, 52), "1:234/5 linked at the hub, not in the tosser: AT_HUB");
  EXPECT_EQ(rows[1].substr(0, 70), "1:234/5 in the tosser with this hub, not linked at the hub: IN_TOSSER ");
  EXPECT_EQ(rows[2], std::string(74, ' '));
  EXPECT_EQ(rows[3].substr(0, 35), "2026-12-13 10:59  to 1:234/5  13.ms");
  EXPECT_EQ(driftColour, 0x74) << "red on the window's grey";
}

}  // namespace
}  // namespace zorblin
