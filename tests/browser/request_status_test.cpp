// What the hubs answered, as the browser shows it: colours in the list, the
// information windows, the ALT-R window and echos only a hub offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areafix/journal_line.h"
#include "browser/echo_info.h"
#include "browser/echo_list.h"
#include "browser/offered_echos.h"
#include "browser/requests_window.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"

namespace zorblin {
namespace {

using platform::keys::End;
using platform::keys::Enter;
using platform::keys::Escape;
using platform::keys::Home;
using testing::RowBytes;

// The attributes the list is expected to give each state. kCursor is the cursor bar's, which hides
// the state of the entry under it.
constexpr std::uint8_t kPlain = 0x07, kCursor = 0x1F, kWaiting = 0x0E, kRefused = 0x0C, kUnknown = 0x0D,
                       kOffered = 0x0B, kLinked = 0x0A, kHubLinked = 0x02;
// The write time of every request here. Waiting rows and ALT-R show its date, 2026-12-13.
const platform::DateTime kWritten{2026, 12, 13, 10, 59, 0};

class RequestStatusTest : public ::testing::Test {
 protected:
  RequestStatusTest() {
    f.t.session.config.ownAddress = {1, 234, 56, 0};
    f.context.journal.Append(RequestJournal::RequestRecords(
        0x10, kWritten, {1, 234, 5, 0}, {1, 234, 56, 0}, 13,
        {"+LINKED_ONE ", "+ASKED ", "+REFUSED ", "+NOT_THERE ", "-GONE ", "%RESCAN ASKED"}));
    Outcome(0x10, 1, "linked");
    Outcome(0x10, 3, "refused", "You don't have access to that area");
    Outcome(0x10, 4, "unknown-at-hub", "Unknown area");
    Outcome(0x10, 5, "unlinked");
    Outcome(0x10, 6, "unrecognised", "Unknown command");
    f.context.journal.Append(RequestJournal::RequestRecords(0x11, kWritten, {2, 250, 12, 0}, {1, 234, 56, 0}, 14,
                                                            {"+OTHER_HUB"}));
    Outcome(0x11, 1, "password-refused");
    f.context.journal.Append(
        {Record("answer", {{"id", "00000010"}, {"date", "2026-12-14"}, {"time", "08:00:00"}, {"msg", "15"}}),
         Record("list", {{"id", "00000010"}, {"hub", "1:234/5"}, {"date", "2026-12-14"}, {"time", "08:00:00"}}),
         Record("offered", {{"id", "00000010"}, {"hub", "1:234/5"}, {"tag", "LINKED_ONE"}}, "In the index too"),
         Record("offered", {{"id", "00000010"}, {"hub", "1:234/5"}, {"tag", "HUB_ONLY"}}, "Only the hub has it")});
  }
  // Builds a journal line from its keyword, fields and optional text.
  static JournalLine Record(std::string word, std::vector<std::pair<std::string, std::string>> fields,
                            std::optional<std::string> text = std::nullopt) {
    JournalLine line;
    line.word = std::move(word);
    line.fields = std::move(fields);
    line.text = std::move(text);
    return line;
  }
  // Appends an outcome for line n of a request. Serial 0x10 is written as id 00000010 and any
  // other serial as 00000011. The refusal text goes in words when given.
  void Outcome(std::uint32_t serial, int n, const char* is, const char* words = nullptr) {
    JournalLine line = Record("outcome", {{"id", serial == 0x10 ? "00000010" : "00000011"},
                                          {"n", std::to_string(n)}, {"is", is}});
    if (words) line.text = words;
    f.context.journal.Append({line});
  }
  // List row n sits on screen row 3 + n, and column 6 lies inside the entry.
  std::uint8_t EntryColour(int row) const { return f.Console().At(3 + row, 6).attr; }

  testing::BrowserFixture f;
};

TEST_F(RequestStatusTest, TheListColoursWaitingRefusedUnknownAndOfferedEchos) {
  f.SetEchos({"PLAIN ", "LINKED_ONE ", "ASKED ", "REFUSED ", "NOT_THERE ", "OTHER_HUB ", "GONE "});
  f.context.areas.file = "/fido/areas.bbs";
  f.context.areas.tags.Add("PLAIN");
  AddOfferedEchos(f.context);
  ASSERT_EQ(f.context.Shown().echos.Count(), 8) << "HUB_ONLY is added after the index; LINKED_ONE is there already";
  EXPECT_EQ(f.context.Shown().echos.Tag(7), "HUB_ONLY");
  // The index still ends at entry 6; HUB_ONLY at 7 lies past it.
  EXPECT_EQ(IndexLastIndex(f.context), 6);
  // End puts the cursor on HUB_ONLY, so entries 1 to 7 show their state colours. PLAIN is the
  // areas file's own link, and GONE was unlinked, so it is plain again.
  f.Keys().Type(End);
  f.Check([&] {
    EXPECT_EQ(EntryColour(1), kLinked) << "linked here, no request";
    EXPECT_EQ(EntryColour(2), kHubLinked) << "linked by the hub: green";
    EXPECT_EQ(EntryColour(3), kWaiting);
    EXPECT_EQ(EntryColour(4), kRefused);
    EXPECT_EQ(EntryColour(5), kUnknown);
    EXPECT_EQ(EntryColour(6), kRefused) << "password refused";
    EXPECT_EQ(EntryColour(7), kPlain) << "unlinked";
    EXPECT_EQ(EntryColour(8), kCursor) << "the cursor entry stays white on blue";
  });
  // Up moves the cursor off HUB_ONLY, so its offered colour shows.
  f.Keys().Type(platform::keys::Up);
  f.Check([&] { EXPECT_EQ(EntryColour(8), kOffered); });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
  // A second reading replaces what was added, never adds twice.
  AddOfferedEchos(f.context);
  EXPECT_EQ(f.context.Shown().echos.Count(), 8);
  // GONE keeps its trailing blank.
  EXPECT_EQ(f.context.Shown().echos.Tag(6), "GONE ") << "the index's own entries stay whole";
  EXPECT_EQ(f.context.Shown().echos.Tag(7), "HUB_ONLY");
}

TEST_F(RequestStatusTest, TheInformationWindowsSayWhatTheLastRequestBrought) {
  testing::EchoIndexFiles files{f.context, f.t.test.directory};
  files.WriteFidonetNa({"LINKED_ONE   First", "ASKED   Second", "REFUSED Third"});
  AddOfferedEchos(f.context);
  // Queues a capture of row 10 and an Enter, then opens the information window for index. The
  // capture runs while that window is up, and the Enter closes it.
  const auto tagLine = [&](int index) {
    std::string line;
    f.Check([&] { line = RowBytes(f.Console(), 10, 13, 75); });
    f.Keys().Type(Enter);
    ShowEchoInfo(f.context, index);
    return line;
  };
  // LINKED_ONE shows the answer's date, 2026-12-14. ASKED, with no outcome, shows the request's
  // date.
  EXPECT_EQ(tagLine(0).substr(0, 40), "Echo: LINKED_ONE   + linked 2026-12-14  ");
  EXPECT_EQ(tagLine(1).substr(0, 40), "Echo: ASKED   + waiting 2026-12-13      ");
  EXPECT_EQ(tagLine(2).substr(0, 40), "Echo: REFUSED   + refused 2026-12-14    ");
  // Trailing blanks of FIDONET.NA tags stand as in the list.
  // The echo only the hub offers: who offers it and the list's description.
  std::string description;
  // Both captures are queued before tagLine(3)'s, so all three read the same HUB_ONLY window.
  f.Check([&] { description = RowBytes(f.Console(), 11, 13, 40); });
  std::string origin;
  f.Check([&] { origin = RowBytes(f.Console(), 12, 13, 40); });
  EXPECT_EQ(tagLine(3).substr(0, 20), "Echo: HUB_ONLY      ");
  EXPECT_EQ(description.substr(0, 19), "Only the hub has it");
  EXPECT_EQ(origin.substr(0, 19), "Offered by 1:234/5 ");
}

// Once a request named an offered echo, its window showed "-13" where the
// header stood: the tag's row ran past the window's edge and the window
// scrolled. The row is cut at the edge; who offers it has a row of its own.
TEST_F(RequestStatusTest, AnOfferedEchosWindowKeepsItsHeaderOnceAnOutcomeArrives) {
  // Long enough that its tag row would run past the window's edge.
  const std::string longTag = "A_HUB_TAG_OF_FORTY_SEVEN_CHARACTERS_IN_ALL_XYZ";
  f.context.journal.Append(
      {Record("list", {{"id", "00000010"}, {"hub", "1:234/5"}, {"date", "2026-12-14"}, {"time", "08:00:00"}}),
       Record("offered", {{"id", "00000010"}, {"hub", "1:234/5"}, {"tag", "HUB_ONLY"}}, "Only the hub has it"),
       Record("offered", {{"id", "00000010"}, {"hub", "1:234/5"}, {"tag", longTag}}, "A long one")});
  // Request 0x12 to the same hub asks for both offered tags. With no answer record for 00000012,
  // the date shown is the request's.
  f.context.journal.Append(RequestJournal::RequestRecords(0x12, kWritten, {1, 234, 5, 0}, {1, 234, 56, 0}, 16,
                                                          {"+HUB_ONLY", "+" + longTag}));
  JournalLine outcome = Record("outcome", {{"id", "00000012"}, {"n", "1"}, {"is", "already-linked"}});
  f.context.journal.Append({outcome});
  outcome.fields[1].second = "2";
  f.context.journal.Append({outcome});
  f.SetEchos({"PLAIN "});
  AddOfferedEchos(f.context);
  ASSERT_EQ(f.context.Shown().echos.Tag(2), longTag) << "a hub's tag is kept whole";
  // Entry 0 is PLAIN, 1 is HUB_ONLY and 2 the long tag.
  for (int index : {1, 2}) {
    std::vector<std::string> rows;
    f.Check([&] {
      for (int row = 9; row <= 14; ++row) rows.push_back(RowBytes(f.Console(), row, 12, 76));
    });
    f.Keys().Type(Enter);
    ShowEchoInfo(f.context, index);
    ASSERT_EQ(rows.size(), 6u);
    const std::string tag(f.context.Shown().echos.Tag(index));
    // Without an answer yet, the date is the request's.
    std::string tagRow = ("Echo: " + tag + "  + already linked 2026-12-13").substr(0, 62);
    tagRow.resize(63, ' ');
    // Rows 9 to 14 map to rows[0] to rows[5]: the title, the tag row, the description, the origin
    // and the question.
    EXPECT_NE(rows[0].find("Offered by a Hub"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].substr(1, 63), tagRow) << "the header stays, cut at the edge";
    EXPECT_EQ(rows[3].substr(1, 19), "Offered by 1:234/5 ");
    EXPECT_EQ(rows[4].substr(1, 48), "Would you like to view EList info for this echo?");
  }
}

TEST_F(RequestStatusTest, AHubsLinkShowsGreenUntilTheOwnTosserCarriesIt) {
  f.SetEchos({"LINKED_ONE ", "ALREADY ", "CARRIED ", "READ_ONLY "});
  f.context.journal.Append(RequestJournal::RequestRecords(0x12, kWritten, {1, 234, 5, 0}, {1, 234, 56, 0}, 16,
                                                          {"+ALREADY", "+CARRIED", "+READ_ONLY"}));
  JournalLine outcome = Record("outcome", {{"id", "00000012"}, {"n", "1"}, {"is", "already-linked"}});
  f.context.journal.Append({outcome});
  outcome.fields[1].second = "2";
  outcome.fields[2].second = "linked";
  f.context.journal.Append({outcome});
  outcome.fields[1].second = "3";
  outcome.fields[2].second = "linked-read-only";
  f.context.journal.Append({outcome});
  f.context.areas.file = "/fido/areas.bbs";
  // CARRIED is also in the own tosser's areas, so it shows the local light green instead of the
  // hub's.
  f.context.areas.tags.Add("CARRIED");
  // Two Downs put the cursor on entry 3, leaving entries 1 and 2 to be read.
  f.Keys().Type(platform::keys::Down);  // the cursor leaves the rows looked at
  f.Keys().Type(platform::keys::Down);
  f.Check([&] {
    EXPECT_EQ(EntryColour(1), kHubLinked) << "linked";
    EXPECT_EQ(EntryColour(2), kHubLinked) << "already linked";
  });
  // Home puts the cursor on entry 1, so entries 3 and 4 can be read.
  f.Keys().Type(Home);
  f.Check([&] {
    EXPECT_EQ(EntryColour(3), kLinked) << "carried here: light green";
    EXPECT_EQ(EntryColour(4), kHubLinked) << "linked read-only";
  });
  f.Keys().Type(Escape);
  RunEchoList(f.context);
}

TEST_F(RequestStatusTest, AltRListsTheRequestsNewestFirstWithThePasswordRefusalInRed) {
  std::vector<std::string> rows;
  std::uint8_t passwordColour = 0;
  // Captures rows 4 to 21 while the ALT-R window is up. Request 0x11 is expected above 0x10.
  f.Check([&] {
    for (int row = 4; row <= 21; ++row) rows.push_back(RowBytes(f.Console(), row, 4, 77));
    passwordColour = f.Console().At(5, 33).attr;
  });
  f.Keys().Type(Escape);
  ShowRequestsWindow(f.context);
  ASSERT_GE(rows.size(), 11u);
  // Each request's head row shows the write time, the hub and its message as 14.ms.
  EXPECT_EQ(rows[0].substr(0, 36), "2026-12-13 10:59  to 2:250/12  14.ms");
  EXPECT_EQ(rows[1].substr(0, 45), "  +OTHER_HUB                 password refused");
  EXPECT_EQ(passwordColour, 0x74) << "red on the window's grey";
  EXPECT_EQ(rows[2].substr(0, 35), "2026-12-13 10:59  to 1:234/5  13.ms");
  EXPECT_EQ(rows[3].substr(0, 35), "  +LINKED_ONE                linked");
  EXPECT_EQ(rows[5].substr(0, 36), "  +REFUSED                   refused");
  // The refusal's own words follow on a row of their own, in quotes.
  EXPECT_EQ(rows[6].substr(0, 42), "      \"You don't have access to that area\"");
  EXPECT_EQ(rows[10].substr(0, 41), "  %RESCAN ASKED              unrecognised");
  EXPECT_EQ(rows[11].substr(0, 23), "      \"Unknown command\"");
}

// A request no robot answered in time reads so in the information window
// and in ALT-R, once `no answer days` have passed; sooner it waits.
TEST_F(RequestStatusTest, ARequestNoRobotAnsweredInTimeReadsSoInTheInformationWindowAndAltR) {
  testing::EchoIndexFiles files{f.context, f.t.test.directory};
  files.WriteFidonetNa({"LINKED_ONE   First", "ASKED   Second"});
  struct Case {
    platform::DateTime now;
    int days;
    std::string status;
  };
  // kWritten is 2026-12-13 10:59:00. Exactly seven days later turns waiting into "no answer", and
  // a second before it does not. 12-22 12:00 counts 9 whole days, yet a 10-day limit still waits.
  // One day and a minute reads "1 day", in the singular.
  const Case cases[] = {
      {{2026, 12, 20, 10, 58, 59}, 7, "waiting"},  // a second short of seven days
      {{2026, 12, 20, 10, 59, 0}, 7, "no answer for 7 days"},
      {{2026, 12, 22, 12, 0, 0}, 7, "no answer for 9 days"},
      {{2026, 12, 22, 12, 0, 0}, 10, "waiting"},
      {{2026, 12, 14, 11, 0, 0}, 1, "no answer for 1 day"},
  };
  // Each case reads the information window for ASKED and then ALT-R's row 8, the +ASKED line of
  // request 0x10.
  for (const Case& c : cases) {
    f.t.test.clock.SetNow(c.now);
    f.context.noAnswerDays = c.days;
    std::string info;
    f.Check([&] { info = RowBytes(f.Console(), 10, 13, 75); });
    f.Keys().Type(Enter);
    ShowEchoInfo(f.context, 1);
    const std::string line = "Echo: ASKED   + " + c.status + " 2026-12-13";
    EXPECT_EQ(info.substr(0, line.size()), line) << c.status;

    std::string row;
    f.Check([&] { row = RowBytes(f.Console(), 8, 4, 77); });
    f.Keys().Type(Escape);
    ShowRequestsWindow(f.context);
    EXPECT_EQ(row.substr(0, 29 + c.status.size()), "  +ASKED                     " + c.status) << c.status;
  }
  // lines[1] is +ASKED, counted from 0.
  EXPECT_EQ(f.context.journal.FindRequest(0x10)->lines[1].outcome, RequestOutcome::Waiting)
      << "a name on the screen, nothing written";
}

TEST_F(RequestStatusTest, AltRNamesARequestInAJamBaseByItsMessageNumber) {
  // With a JAM netmail base, ALT-R names the request by its message number instead of a .msg file.
  f.t.session.netmail = {NetmailFormat::Jam, "/fido/netmail"};
  std::vector<std::string> rows;
  f.Check([&] {
    for (int row = 4; row <= 5; ++row) rows.push_back(RowBytes(f.Console(), row, 4, 77));
  });
  f.Keys().Type(Escape);
  ShowRequestsWindow(f.context);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].substr(0, 39), "2026-12-13 10:59  to 2:250/12  JAM #14 ");
}

}  // namespace
}  // namespace zorblin
