/*
 * Unit tests pin down how RequestJournal reads its text file back into requests, line outcomes,
 * hub lists, read marks and pending netmail, how it compacts the file once it grows past
 * kJournalLimitBytes, and how it reports foreign or unreadable files through notices that
 * TakeNotices hands out once. Each test writes raw journal text through the fixture, calls Load,
 * and checks both the parsed lists and the bytes left on disk. Many tests call Load twice, so that
 * the compacting read and the read of the compacted file must agree. Records are lines of
 * key=value words tied to a request by an eight-digit hex id, and a "batch n=N" line makes the
 * next N records count only as a whole. The serial tests check that TakeSerial starts from the
 * clock and never repeats, even across a restart or a clock set back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "areafix/request_journal.h"
#include "netmail/message_id.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

// Fixed clock passed to every Load, so that compaction by age and the first serial come out the
// same on each run.
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};
// Header a journal must start with; the newer-version test shows a higher number is accepted and
// kept, while a word in place of the number makes the file foreign.
const std::string kHead = "zorblin-journal 1\n";
// One request, serial 0x10, declaring lines=2 and followed by its two sent records; most tests
// append to it and expect exactly these two lines back.
const std::string kRequest =
    "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13 lines=2\n"
    "sent id=00000010 n=1 text=+ECHO_A\n"
    "sent id=00000010 n=2 text=%RESCAN ECHO_A\n";

// Each test gets a fresh TestMachine: loading goes through pc.files, while raw reads and writes go
// through pc.directory, so the tests see the very bytes the journal left.
class RequestJournalTest : public ::testing::Test {
 protected:
  // Builds a new journal from the file on each call, so a second call shows what the first one
  // wrote back.
  RequestJournal Load() { return RequestJournal::Load(pc.files, kNow); }
  void Write(const std::string& text) { pc.directory.Write(std::string(kJournalFileName), text); }
  std::string Read() const { return pc.directory.Read(std::string(kJournalFileName)); }
  platform::TestMachine pc;
};

// Table-driven: each case appends its records to kRequest, loads on its own, and checks the state
// of line n=1.
TEST_F(RequestJournalTest, EachStateOfARequestReadsBack) {
  struct Case {
    const char* state;
    std::string records;
    RequestOutcome first;
    std::string words;
    int answers;
  };
  // The unrecognised case shows that text= runs to the end of the line, so a colon and " = "
  // inside it come back whole. Two outcomes for the same line leave the later one. An unknown
  // outcome word leaves the line Waiting, raises no notice, and an outcome without an answer
  // leaves answerParts at 0.
  const Case cases[] = {
      {"waiting", "", RequestOutcome::Waiting, "", 0},
      {"answered", "answer id=00000010 date=2026-12-13 time=11:00:00 msg=14 key=1\n"
                   "outcome id=00000010 n=1 is=linked\n", RequestOutcome::Linked, "", 1},
      {"unrecognised, words kept", "answer id=00000010 date=2026-12-13 time=11:00:00 msg=14 key=1\n"
                                   "outcome id=00000010 n=1 is=unrecognised text=ECHO_A: on hold = later\n",
       RequestOutcome::Unrecognised, "ECHO_A: on hold = later", 1},
      {"linked read-only", "outcome id=00000010 n=1 is=linked-read-only text=+ECHO_A Attached as read-only\n",
       RequestOutcome::LinkedReadOnly, "+ECHO_A Attached as read-only", 0},
      {"the later outcome wins", "outcome id=00000010 n=1 is=forwarded\noutcome id=00000010 n=1 is=linked\n",
       RequestOutcome::Linked, "", 0},
      {"an outcome word of a newer version is left alone", "outcome id=00000010 n=1 is=postponed\n",
       RequestOutcome::Waiting, "", 0},
  };
  // Write replaces the whole file each round, so no case sees another's records.
  for (const Case& c : cases) {
    Write(kHead + kRequest + c.records);
    RequestJournal journal = Load();
    // Even the unknown outcome word must pass without a notice.
    EXPECT_TRUE(journal.TakeNotices().empty()) << c.state;
    ASSERT_EQ(journal.Requests().size(), 1u) << c.state;
    const JournalRequest& request = journal.Requests().front();
    // "1:234/5" in the file reads with point 0.
    EXPECT_EQ(request.hub, (FidoAddress{1, 234, 5, 0})) << c.state;
    EXPECT_EQ(request.message, 13u) << c.state;
    ASSERT_EQ(request.lines.size(), 2u) << c.state;
    EXPECT_EQ(request.lines[1].text, "%RESCAN ECHO_A") << c.state;
    EXPECT_EQ(request.lines[0].outcome, c.first) << c.state;
    EXPECT_EQ(request.lines[0].words, c.words) << c.state;
    EXPECT_EQ(request.answerParts, c.answers) << c.state;
  }
}

// The file ends inside a request record, with no newline after it.
TEST_F(RequestJournalTest, ATruncatedLastRecordIsLeftOutAndTheNextRecordStartsItsOwnLine) {
  Write(kHead + kRequest + "request id=00000011 date=2026-12-13 time=10:59:30 hub=1:2");
  RequestJournal journal = Load();
  EXPECT_TRUE(journal.TakeNotices().empty());
  ASSERT_EQ(journal.Requests().size(), 1u);
  // Appending after the cut tail must first end the cut line, then mark it with a comment line,
  // then write its own batch: n=2 here, one request record plus one sent record for the single
  // line "+B".
  ASSERT_TRUE(journal.Append(RequestJournal::RequestRecords(0x12, kNow, {1, 234, 5, 0}, {1, 234, 56, 0}, 14, {"+B"})));
  EXPECT_NE(Read().find("hub=1:2\n# the line above was cut short and is no record\nbatch n=2\nrequest id=00000012"),
            std::string::npos) << Read();
  // The appended 0x12 is read, and the cut 0x11 stays left out, so two requests in all.
  EXPECT_EQ(Load().Requests().size(), 2u);
}

// One tag asked of hubs in two networks is two echos: each network's hubs
// have their own latest word on it, read back from the file too.
TEST_F(RequestJournalTest, ATagsLatestRequestIsKeptForEachZoneOfTheHubsItWentTo) {
  // Three requests for the same tag go to hubs in zones 1, 21 and 2; the last spells it "+common "
  // in lower case with a trailing space.
  Write(kHead +
        "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13 lines=1\n"
        "sent id=00000010 n=1 text=+COMMON\n"
        "request id=00000011 date=2026-12-13 time=10:59:10 hub=21:1/100 from=21:1/105 msg=14 lines=1\n"
        "sent id=00000011 n=1 text=-COMMON\n"
        "request id=00000012 date=2026-12-13 time=10:59:20 hub=2:250/12 from=1:234/56 msg=15 lines=1\n"
        "sent id=00000012 n=1 text=+common \n");
  const RequestJournal journal = Load();
  // Yields 0 when StatusOf finds nothing; none of the serials here is 0, so 0 means no match.
  const auto serialOf = [&](const std::function<bool(std::uint16_t)>& zones) -> std::uint32_t {
    const auto status = journal.StatusOf("COMMON", zones);
    return status ? status->request->serial : 0;
  };
  // Without a zone filter, the tag matches regardless of case and a trailing space, and the latest
  // request, 0x12, wins.
  EXPECT_EQ(journal.StatusOf("Common ")->request->serial, 0x12u);
  EXPECT_EQ(serialOf([](std::uint16_t zone) { return zone == 21; }), 0x11u);
  EXPECT_EQ(journal.StatusOf("COMMON", [](std::uint16_t zone) { return zone == 21; })->line->text, "-COMMON");
  // The filter looks at the hub's zone, not the sender's: 0x12 was sent from 1:234/56, yet its hub
  // is in zone 2, so zone 1 gives 0x10.
  EXPECT_EQ(serialOf([](std::uint16_t zone) { return zone == 1; }), 0x10u);
  // Zones 1 and 2 both pass, and of 0x10 and 0x12 the later one, 0x12, is taken.
  EXPECT_EQ(serialOf([](std::uint16_t zone) { return zone != 21; }), 0x12u);
  // No hub is in zone 39, so StatusOf returns nothing and serialOf gives 0.
  EXPECT_EQ(serialOf([](std::uint16_t zone) { return zone == 39; }), 0u);
}

// A batch counts only when every record of it is there: one cut short by a
// crash or a full disk is passed by, whatever comes after it.
TEST_F(RequestJournalTest, ABatchCutShortCountsNotAtAll) {
  // A batch of three records: the request and its two sent lines.
  const std::string whole = "batch n=3\n" + kRequest;
  // Stops just before the second sent record, so the batch has two of its three records.
  const std::string half = "batch n=3\n" + kRequest.substr(0, kRequest.find("sent id=00000010 n=2"));
  // A separate, whole batch for request 0x11, meant to follow a broken one.
  const std::string later = "batch n=2\nrequest id=00000011 date=2026-12-13 time=11:00:00 hub=1:234/5 from=1:234/56 "
                            "msg=14 lines=1\nsent id=00000011 n=1 text=+B\n";
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::uint32_t> serials;
  };
  // A new "batch" line ends a cut batch, so 0x11 still counts after it, with or without the
  // comment line marking a cut line. Records without any batch are read one by one, as before.
  const Case cases[] = {
      {"whole", kHead + whole, {0x10}},
      {"cut at the end after whole lines", kHead + half, {}},
      {"cut inside a line", kHead + half + "sent id=00000010 n=2 te", {}},
      {"cut, then another batch", kHead + half + later, {0x11}},
      {"cut inside a line, marked, then another batch",
       kHead + half + "sent id=00000010 n=2 te\n# the line above was cut short and is no record\n" + later, {0x11}},
      {"records of today's browser, without batches, as they stand", kHead + kRequest, {0x10}},
  };
  for (const Case& c : cases) {
    Write(c.text);
    RequestJournal journal = Load();
    EXPECT_TRUE(journal.TakeNotices().empty()) << c.name;
    std::vector<std::uint32_t> serials;
    for (const JournalRequest& request : journal.Requests()) serials.push_back(request.serial);
    EXPECT_EQ(serials, c.serials) << c.name;
    for (const JournalRequest& request : journal.Requests()) {
      // 0x10 keeps both of its lines, and 0x11 its one.
      EXPECT_EQ(request.lines.size(), request.serial == 0x10 ? 2u : 1u) << c.name;
    }
  }
}

// A request written ahead of its message's name waits for the word that it
// got one; that word gives its number, or says it was never sent.
TEST_F(RequestJournalTest, ARequestWrittenAheadOfItsNameCountsOnceItsNumberIsNoted) {
  // msg=0 with a work file name: the request was written before its message had a number, so it
  // waits in Pending.
  const std::string ahead =
      "batch n=2\nrequest id=00000020 date=2026-12-13 time=11:00:00 hub=1:234/5 from=1:234/56 msg=0 lines=1 "
      "work=.\\NETMAIL\\zrAb12Cd.tmp\nsent id=00000020 n=1 text=+ECHO_A\n";
  struct Case {
    const char* name;
    std::string after;
    std::size_t requests;
    std::size_t pending;
  };
  // A stored record gives the message number and moves the request into Requests. An unsent record
  // removes it from both lists. A stored record seen twice still makes one request.
  const Case cases[] = {
      {"no word yet", "", 0, 1},
      {"stored as 14", "batch n=1\nstored id=00000020 msg=14\n", 1, 0},
      {"never sent", "batch n=1\nunsent id=00000020\n", 0, 0},
      {"noted twice, by the sender and by a start", "batch n=1\nstored id=00000020 msg=14\n"
                                                    "batch n=1\nstored id=00000020 msg=14\n", 1, 0},
  };
  for (const Case& c : cases) {
    Write(kHead + ahead + c.after);
    RequestJournal journal = Load();
    EXPECT_EQ(journal.Requests().size(), c.requests) << c.name;
    EXPECT_EQ(journal.Pending().size(), c.pending) << c.name;
    // LastSerial covers the request in every case, even when unsent dropped it.
    EXPECT_EQ(journal.LastSerial(), 0x20u) << c.name << ": its serial is taken whatever became of it";
    if (c.requests == 1) {
      EXPECT_EQ(journal.Requests().front().message, 14u) << c.name;
      // Once stored, StatusOf finds the request by its tag.
      EXPECT_EQ(journal.StatusOf("ECHO_A")->request->serial, 0x20u) << c.name;
    }
  }
}

TEST_F(RequestJournalTest, ACompactionKeepsWhatWaitsForItsNumberAndTheWordOfARecentNetmail) {
  std::string text = kHead;
  text += "batch n=2\nrequest id=00000020 date=2026-12-13 time=11:00:00 hub=1:234/5 from=1:234/56 msg=0 lines=1 "
          "work=.\\NETMAIL\\zrAb12Cd.tmp\nsent id=00000020 n=1 text=+ECHO_A\n";
  // A netmail written ahead of its number, then stored as 15 in its own batch; once stored it is
  // not among the pending.
  text += "batch n=1\nnetmail id=00000021 date=2026-12-13 time=11:00:00 to=2:250/12 msg=0 work=zrXy34Zw.tmp\n";
  text += "batch n=1\nstored id=00000021 msg=15\n";
  // A skipped record; the checks below show compaction does not carry it into the rewritten file.
  text += "batch n=1\nskipped lines=1 upto=2\n";
  // Old requests, without batches, are added with serials from 0x100 until the file passes
  // kJournalLimitBytes, so that Load compacts it.
  for (int i = 0; text.size() <= kJournalLimitBytes; ++i) {
    const std::string id = SerialText(static_cast<std::uint32_t>(0x100 + i));
    text += "request id=" + id + " date=2025-01-01 time=00:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n";
    text += "sent id=" + id + " n=1 text=+AN_OLD_ECHO_THAT_WAS_ASKED_FOR_LONG_AGO\n";
  }
  Write(text);
  // The first Load compacts the file; the second reads what it wrote, and both must give the same
  // results.
  for (const char* reading : {"compacting", "compacted"}) {
    RequestJournal journal = Load();
    EXPECT_TRUE(journal.TakeNotices().empty()) << reading;
    // Only the request waiting for its number is pending; the stored netmail is not.
    ASSERT_EQ(journal.Pending().size(), 1u) << reading << "\n" << Read();
    EXPECT_EQ(journal.Pending().begin()->second.request->lines.size(), 1u) << reading;
    // The rewritten file has no batch lines at all.
    EXPECT_EQ(Read().find("batch"), std::string::npos) << reading << ": a compacted journal is written whole";
    EXPECT_EQ(Read().find("skipped"), std::string::npos) << reading;
  }
}

// Each place netmail lives keeps its own read mark, the last one written
// for it (any letter case names the same place); a journal of one mark
// reads as before.
TEST_F(RequestJournalTest, EachNetmailPlaceKeepsItsOwnLastReadMarkThroughACompaction) {
  // Three marks for two places; /fido/netmail appears twice in different case, and its later line,
  // upto=7, is the one that counts.
  const std::string marks =
      "read upto=4 mtime=100 text=/fido/netmail\n"
      "read upto=2 mtime=200 text=/fido/fsxnet\n"
      "read upto=7 mtime=300 text=/FIDO/NETMAIL\n";
  // A journal with a single mark reads as one place with no other.
  Write(kHead + kRequest + "read upto=3 mtime=50 text=/fido/netmail\n");
  RequestJournal one = Load();
  ASSERT_EQ(one.Marks().size(), 1u);
  EXPECT_EQ(one.MarkOf("/fido/netmail")->highestNumber, 3u);
  // A place with no mark gives nullptr.
  EXPECT_EQ(one.MarkOf("/fido/fsxnet"), nullptr);

  std::string text = kHead + kRequest + marks;
  // Filler of old requests past the limit to force a compaction, as in the test above.
  for (int i = 0; text.size() <= kJournalLimitBytes; ++i) {
    const std::string id = SerialText(static_cast<std::uint32_t>(0x100 + i));
    text += "request id=" + id + " date=2025-01-01 time=00:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n";
    text += "sent id=" + id + " n=1 text=+AN_OLD_ECHO_THAT_WAS_ASKED_FOR_LONG_AGO\n";
  }
  Write(text);
  for (const char* reading : {"compacting", "compacted"}) {
    RequestJournal journal = Load();
    // The old requests dropped leave less than half the limit.
    EXPECT_LT(Read().size(), kJournalLimitBytes / 2) << reading;
    ASSERT_EQ(journal.Marks().size(), 2u) << reading << "\n" << Read();
    // The upper-case line matches the lower-case lookup and, being later, gives 7.
    EXPECT_EQ(journal.MarkOf("/fido/netmail")->highestNumber, 7u) << reading;
    EXPECT_EQ(journal.MarkOf("/fido/fsxnet")->highestNumber, 2u) << reading;
    EXPECT_EQ(Read().find("upto=4"), std::string::npos) << reading << ": an older mark of a place goes";
  }
}

TEST_F(RequestJournalTest, AJournalOfANewerVersionKeepsWhatItDoesNotKnowThroughACompaction) {
  // Version 3 header, then a sent record with an unknown field, and two record types this reader
  // does not know.
  std::string text = "zorblin-journal 3\n" + kRequest;
  text += "sent id=00000010 n=3 colour=blue text=+ECHO_C\n";
  text += "mood id=00000010 level=high\n";
  text += "global-thing value=1\n";
  // Old requests fill the journal past its limit and are dropped by age.
  for (int i = 0; text.size() <= kJournalLimitBytes; ++i) {
    const std::string id = SerialText(static_cast<std::uint32_t>(0x100 + i));
    text += "request id=" + id + " date=2025-01-01 time=00:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n";
    text += "sent id=" + id + " n=1 text=+AN_OLD_ECHO_THAT_WAS_ASKED_FOR_LONG_AGO\n";
  }
  Write(text);
  RequestJournal journal = Load();
  EXPECT_TRUE(journal.TakeNotices().empty());
  // Only the recent request survives; it has three lines, because the n=3 sent record counts even
  // though the request says lines=2.
  ASSERT_EQ(journal.Requests().size(), 1u);
  EXPECT_EQ(journal.Requests().front().lines.size(), 3u);
  const std::string compacted = Read();
  EXPECT_LT(compacted.size(), kJournalLimitBytes / 2);
  EXPECT_TRUE(compacted.starts_with("zorblin-journal 3\n"));
  EXPECT_NE(compacted.find("sent id=00000010 n=3 colour=blue text=+ECHO_C\n"), std::string::npos);
  EXPECT_NE(compacted.find("mood id=00000010 level=high\n"), std::string::npos);
  EXPECT_NE(compacted.find("global-thing value=1\n"), std::string::npos);
  EXPECT_EQ(compacted.find("AN_OLD_ECHO"), std::string::npos);
  // The dropped filler requests used serials from 0x100 up, and LastSerial still covers them.
  EXPECT_GT(journal.LastSerial(), 0x100u) << "the serials of dropped requests are still never used again";
  // The first entry in the directory must be the journal itself.
  EXPECT_EQ(fs::directory_iterator(pc.directory.Path())->path().filename(), kJournalFileName)
      << "no work file left beside it";
}

TEST_F(RequestJournalTest, ARequestWrittenWithCapitalHexDigitsKeepsItsLinesAndListThroughACompaction) {
  // Written by hand: the serial in capitals, the hub with its ".0".
  std::string text = kHead;
  // The serial is in capital hex digits and the hub carries ".0", so compaction must keep matching
  // its sent, outcome, list and offered records.
  text += "request id=0000ABCD date=2026-12-13 time=10:59:00 hub=1:234/5.0 from=1:234/56 msg=13 lines=1\n";
  text += "sent id=0000ABCD n=1 text=+ECHO_A\n";
  text += "outcome id=0000ABCD n=1 is=linked\n";
  text += "list id=0000ABCD hub=1:234/5.0 date=2026-12-13 time=11:00:00 count=1\n";
  text += "offered id=0000ABCD hub=1:234/5.0 tag=HUB_ONLY text=Only the hub has it\n";
  for (int i = 0; text.size() <= kJournalLimitBytes; ++i) {
    const std::string id = SerialText(static_cast<std::uint32_t>(0x100 + i));
    text += "request id=" + id + " date=2025-01-01 time=00:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n";
    text += "sent id=" + id + " n=1 text=+AN_OLD_ECHO_THAT_WAS_ASKED_FOR_LONG_AGO\n";
  }
  Write(text);
  // Read as compacted, then from the compacted file.
  for (const char* reading : {"compacting", "compacted"}) {
    RequestJournal journal = Load();
    EXPECT_TRUE(journal.TakeNotices().empty()) << reading;
    ASSERT_EQ(journal.Requests().size(), 1u) << reading;
    const JournalRequest& request = journal.Requests().front();
    // The capital hex id reads as 0xabcd.
    EXPECT_EQ(request.serial, 0xabcdu) << reading;
    ASSERT_EQ(request.lines.size(), 1u) << reading;
    EXPECT_EQ(request.lines[0].outcome, RequestOutcome::Linked) << reading;
    // The list record and its offered record give one list of one echo.
    ASSERT_EQ(journal.Offers().size(), 1u) << reading;
    EXPECT_EQ(journal.Offers().front().echos.size(), 1u) << reading;
    EXPECT_LT(Read().size(), kJournalLimitBytes / 2) << reading;
  }
}

TEST_F(RequestJournalTest, AHubsLastTwoListsAndItsLatestQueryAnswerAreKeptThroughACompaction) {
  std::string text = kHead;
  // Writes one list record and one offered record under the same id.
  const auto list = [&](const std::string& id, const std::string& date, const std::string& tag) {
    text += "list id=" + id + " hub=1:234/5 date=" + date + " time=11:00:00 count=1\n";
    text += "offered id=" + id + " hub=1:234/5 tag=" + tag + " text=Its description\n";
  };
  // Writes a linked answer and one linked-area record under the same id.
  const auto linked = [&](const std::string& id, const std::string& date, const std::string& tag) {
    text += "linked id=" + id + " hub=1:234/5 date=" + date + " time=11:00:00 count=1\n";
    text += "linked-area id=" + id + " hub=1:234/5 tag=" + tag + "\n";
  };
  // Three lists with rising dates and two linked answers for the same hub; only the last two lists
  // and the last linked answer should survive.
  list("00000001", "2026-11-01", "OLDEST");
  linked("00000001", "2026-11-01", "ONCE_LINKED");
  list("00000002", "2026-12-01", "EARLIER");
  linked("00000003", "2026-12-10", "LINKED_NOW");
  list("00000003", "2026-12-10", "LATEST");
  for (int i = 0; text.size() <= kJournalLimitBytes; ++i) {
    const std::string id = SerialText(static_cast<std::uint32_t>(0x100 + i));
    text += "request id=" + id + " date=2025-01-01 time=00:00:00 hub=1:234/5 from=1:234/56 msg=2 lines=1\n";
    text += "sent id=" + id + " n=1 text=+AN_OLD_ECHO_THAT_WAS_ASKED_FOR_LONG_AGO\n";
  }
  Write(text);
  for (const char* reading : {"compacting", "compacted"}) {
    SCOPED_TRACE(reading);
    const RequestJournal journal = Load();
    ASSERT_EQ(journal.Offers().size(), 1u);
    // Offers holds the latest list, EarlierOffers the one before it, and the oldest list is gone
    // from both memory and file.
    EXPECT_EQ(journal.Offers()[0].echos.at(0).tag, "LATEST");
    ASSERT_EQ(journal.EarlierOffers().size(), 1u);
    EXPECT_EQ(journal.EarlierOffers()[0].echos.at(0).tag, "EARLIER");
    EXPECT_EQ(journal.EarlierOffers()[0].date.day, 1);
    // Only the later linked answer, LINKED_NOW, is kept.
    ASSERT_EQ(journal.LinkedAtHubs().size(), 1u);
    ASSERT_EQ(journal.LinkedAtHubs()[0].echos.size(), 1u);
    EXPECT_EQ(journal.LinkedAtHubs()[0].echos[0].tag, "LINKED_NOW");
    EXPECT_EQ(Read().find("OLDEST"), std::string::npos);
    EXPECT_EQ(Read().find("ONCE_LINKED"), std::string::npos);
  }
}

TEST_F(RequestJournalTest, AFileThatIsNoJournalIsSetAsideOnceAndANewOneBegins) {
  // A text note, a line of NUL bytes, and a header with a word in place of a number: none of them
  // is a journal.
  const std::string foreign[] = {"# my notes\nnothing here\n", std::string("\0\0\0\n", 4), "zorblin-journal two\n"};
  for (const std::string& text : foreign) {
    // A fresh directory each round, so the .bad file of one case cannot meet the next.
    fs::remove_all(pc.directory.Path());
    fs::create_directory(pc.directory.Path());
    Write(text);
    RequestJournal journal = Load();
    const auto notices = journal.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    // A single notice names the file it was set aside as, and the file holds the original bytes
    // unchanged.
    EXPECT_NE(notices[0].find("set aside as ZORBLIN.JNL.bad"), std::string::npos) << notices[0];
    EXPECT_EQ(pc.directory.Read("ZORBLIN.JNL.bad"), text);
    EXPECT_TRUE(journal.Requests().empty());
    // The second Load finds a new, empty journal and says nothing more.
    EXPECT_TRUE(Load().TakeNotices().empty()) << "said once";
  }
}

// One unreadable line once set the whole journal aside: the history and the
// hub's list vanished from view.
TEST_F(RequestJournalTest, UnreadableLinesArePassedByAndToldOnceInOneNoticeAndTheRestStaysInUse) {
  const std::string text = kHead + "request id=zz date=2026-12-13\n" + kRequest +
                           std::string("sent id=00000010 n=3 text=+A\0B\n", 32) + "?? what is this\n" +
                           "outcome id=00000010 n=1 is=linked\n";
  Write(text);
  RequestJournal journal = Load();
  const auto notices = journal.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // The three bad lines are counted in one notice, which gives the first of them by its line
  // number.
  EXPECT_EQ(notices[0], "The request journal ZORBLIN.JNL has 3 unreadable lines (the first is line 2): they are "
                        "passed by, and the rest of the journal is in use.");
  ASSERT_EQ(journal.Requests().size(), 1u);
  EXPECT_EQ(journal.Requests().front().lines.size(), 2u);
  EXPECT_EQ(journal.Requests().front().lines[0].outcome, RequestOutcome::Linked) << "read past the bad lines";
  EXPECT_FALSE(pc.directory.Exists("ZORBLIN.JNL.bad"));
  // The original text stays as the file's prefix: Load only adds after it.
  EXPECT_TRUE(Read().starts_with(text)) << "nothing of it is rewritten";
  EXPECT_TRUE(Load().TakeNotices().empty()) << "said once";

  // A bad line written later (after the batch that noted the first three)
  // is told of in its turn.
  pc.directory.Write(std::string(kJournalFileName), Read() + "sent id=00000010 n=x text=+C\n");
  const auto later = Load().TakeNotices();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_NE(later[0].find("has an unreadable line (line 11): it is passed by"), std::string::npos) << later[0];
}

TEST_F(RequestJournalTest, AJournalThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  RequestJournal journal = Load();
  // A read-only directory refuses the file; so does a directory in its
  // place, for root too.
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    fs::create_directory(pc.directory.Path() / kJournalFileName);
  } else {
    fs::permissions(pc.directory.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  }
  // The Append fails, and the notice below is the only sign of it.
  EXPECT_FALSE(journal.Append(RequestJournal::RequestRecords(0x20, kNow, {1, 234, 5, 0}, {1, 234, 56, 0}, 2, {"+A"})));
  fs::permissions(pc.directory.Path(), fs::perms::owner_all);
  const auto notices = journal.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  // The system's reason in its words, not a DOS error number.
  EXPECT_NE(notices[0].find("cannot be written (" + std::generic_category().message(asRoot ? EISDIR : EACCES) + ")"),
            std::string::npos)
      << notices[0];
  // The refused request is still in memory for the rest of the run.
  EXPECT_EQ(journal.Requests().size(), 1u) << "the request still counts for this run";
  // Once a write has failed, a later Append also returns false, even with the directory writable
  // again, and adds no second notice.
  EXPECT_FALSE(journal.Append({RequestJournal::NetmailRecord(0x21, kNow, {1, 2, 3, 0}, 3)}));
  EXPECT_TRUE(journal.TakeNotices().empty());
}

// The browser reads the journal anew after a program it ran may have added
// to it: in place, keeping what this run learnt.
TEST_F(RequestJournalTest, AReloadReadsTheFileAnewAndKeepsTheRunsNoticesSerialAndHook) {
  Write(kHead + kRequest);
  RequestJournal journal = Load();
  journal.AddNotice("told before");
  // A serial taken before the reload must not be handed out again after it.
  const std::uint32_t serial = journal.TakeSerial(kNow);
  int steps = 0;
  // The hook counts the steps of each write; reading must not call it.
  journal.SetStepHook([&steps](JournalStep) { ++steps; });
  // Another program's request, and a line no one can read.
  Write(Read() + "request id=00000020 date=2026-12-13 time=11:00:00 hub=1:234/5 from=1:234/56 msg=15 lines=0\n" +
        "?? what is this\n");
  // Reload rereads the file into the same object, keeping notices, serial and hook.
  journal.Reload(pc.files, kNow);
  ASSERT_EQ(journal.Requests().size(), 2u);
  EXPECT_EQ(journal.Requests().back().serial, 0x20u);
  const auto notices = journal.TakeNotices();
  ASSERT_EQ(notices.size(), 2u);
  // The new notice comes first, before the one kept from earlier in the run.
  EXPECT_NE(notices[0].find("has an unreadable line (line 6)"), std::string::npos) << "the new notice first";
  EXPECT_EQ(notices[1], "told before");
  EXPECT_EQ(steps, 0) << "the reading itself is no step of a write the test stops in";
  // The serial goes on from what this run took, not from the file's last serial.
  EXPECT_EQ(journal.TakeSerial(kNow), serial + 1) << "the serial never goes back";
  // The write runs its steps through the kept hook, so steps rises above 0.
  ASSERT_TRUE(journal.Append({RequestJournal::NetmailRecord(serial + 1, kNow, {1, 2, 3, 0}, 3)}));
  EXPECT_GT(steps, 0) << "the hook is kept";
}

TEST_F(RequestJournalTest, SerialsNeverRepeatWithinASecondNorAfterARestart) {
  RequestJournal journal = Load();
  const std::uint32_t first = journal.TakeSerial(kNow);
  const std::uint32_t second = journal.TakeSerial(kNow);
  // The first serial is the calendar seconds of the given time, and the second adds one within the
  // same second.
  EXPECT_EQ(first, static_cast<std::uint32_t>(CalendarSeconds(kNow)));
  EXPECT_EQ(second, first + 1);
  // Writing the second serial to the file lets a restart know it was used.
  ASSERT_TRUE(journal.Append({RequestJournal::NetmailRecord(second, kNow, {1, 2, 3, 0}, 3)}));
  // The clock put back an hour: the journal still knows the last serial.
  RequestJournal later = Load();
  // With the clock an hour behind, the next serial still follows the last serial in the file.
  EXPECT_EQ(later.TakeSerial({2026, 12, 13, 10, 0, 0}), second + 1);
  // The MSGID line starts with byte 0x01 and gives the address with its point, then the serial as
  // eight lower-case hex digits padded with zeros.
  EXPECT_EQ(MsgidKludgeLine({2, 250, 12, 3}, 0xabc), "\x01MSGID: 2:250/12.3 00000abc");
}

}  // namespace
}  // namespace zorblin
