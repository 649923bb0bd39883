/*
 * Checks the journal's record layer in both directions. Each record kind is formatted to a line,
 * then parsed back with ParseJournalLine and ReadJournalRecord, then formatted again, and the text
 * must match every time. A second table sorts lines into three results: a known record whose
 * required field is missing or malformed reads as nothing, a known record lacking only optional
 * parts still reads, and an unknown first word reads as a NewerRecord. It also checks that parsing
 * into one reused JournalLine gives the same line as a fresh parse.
 */
#include "areafix/journal_records.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>

#include "areafix/journal_line.h"

namespace zorblin {
namespace {

// kWritten dates the requests and kRead the answers, netmail, lists and read marks, one minute
// apart, so a record that took the wrong time would show in its expected line.
const platform::DateTime kWritten{2026, 12, 13, 10, 59, 0};
const platform::DateTime kRead{2026, 12, 13, 11, 0, 0};

// The line a record writes, or "" for a record of a newer version.
std::string Written(const JournalRecord& record) {
  // Every known alternative has Line(), but NewerRecord has nothing to format. It maps to an empty
  // string, which no expected line equals, so a record that reads back as newer fails the
  // comparison.
  return std::visit(
      [](const auto& known) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(known)>, NewerRecord>) {
          return "";
        } else {
          return FormatJournalLine(known.Line());
        }
      },
      record);
}

TEST(JournalRecordsTest, EachKindWritesItsLineAndReadsEveryFieldBack) {
  struct Case {
    JournalRecord record;
    std::string line;
  };
  // Empty work and text fields are left out of the line, as the pairs with and without them show,
  // while a zero message number is still written as msg=0.
  const Case cases[] = {
      {journal::Request{0x10, kWritten, {1, 234, 5, 0}, {1, 234, 56, 7}, 13, 2, ""},
       "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56.7 msg=13 lines=2"},
      {journal::Request{0x10, kWritten, {1, 234, 5, 0}, {1, 234, 56, 0}, 0, 1, ".\\netmail\\zrAb12Cd.tmp"},
       "request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=0 lines=1 "
       "work=.\\netmail\\zrAb12Cd.tmp"},
      {journal::Sent{0x10, 2, "%RESCAN ECHO_A"}, "sent id=00000010 n=2 text=%RESCAN ECHO_A"},
      {journal::Outcome{0x10, 1, RequestOutcome::UnknownAtHub, "+ECHO_X Unknown area"},
       "outcome id=00000010 n=1 is=unknown-at-hub text=+ECHO_X Unknown area"},
      {journal::Outcome{0x10, 3, RequestOutcome::Linked, ""}, "outcome id=00000010 n=3 is=linked"},
      {journal::Answer{0x10, kRead, 14, "0123456789abcdef"},
       "answer id=00000010 date=2026-12-13 time=11:00:00 msg=14 key=0123456789abcdef"},
      {journal::Netmail{0x11, kRead, {2, 250, 12, 0}, 3, ""},
       "netmail id=00000011 date=2026-12-13 time=11:00:00 to=2:250/12 msg=3"},
      {journal::Netmail{0x11, kRead, {2, 250, 12, 0}, 0, "zrXy34Zw.tmp"},
       "netmail id=00000011 date=2026-12-13 time=11:00:00 to=2:250/12 msg=0 work=zrXy34Zw.tmp"},
      {journal::Batch{15}, "batch n=15"},
      {journal::Stored{0x10, 14, ""}, "stored id=00000010 msg=14"},
      {journal::Stored{0x10, 0, ""}, "stored id=00000010 msg=0"},
      {journal::Stored{0x10, 0, "/var/spool/my out/00010064.cut"},
       "stored id=00000010 msg=0 text=/var/spool/my out/00010064.cut"},
      {journal::Unsent{0x10}, "unsent id=00000010"},
      {journal::Skipped{3, 120}, "skipped lines=3 upto=120"},
      {journal::Serial{0x6a1b2c3d}, "serial last=6a1b2c3d"},
      {journal::List{0x10, {1, 234, 5, 0}, kRead, 2},
       "list id=00000010 hub=1:234/5 date=2026-12-13 time=11:00:00 count=2"},
      {journal::Offered{0x10, {1, 234, 5, 0}, "ECHO_A", "First echo = the best"},
       "offered id=00000010 hub=1:234/5 tag=ECHO_A text=First echo = the best"},
      {journal::ReadMark{{".\\NETMAIL\\", 120, 1765623600123456789}},
       "read upto=120 mtime=1765623600123456789 text=.\\NETMAIL\\"},
  };
  // Each case is checked four ways: the record formats to its line, the line parses, it reads back
  // as the same alternative of the variant, and formatting the record read back gives the line
  // again, so no field is lost on the round trip.
  for (const Case& c : cases) {
    EXPECT_EQ(Written(c.record), c.line);
    const auto parsed = ParseJournalLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    const auto read = ReadJournalRecord(*parsed);
    ASSERT_TRUE(read) << c.line;
    EXPECT_EQ(read->index(), c.record.index()) << c.line;
    EXPECT_EQ(Written(*read), c.line) << "read back and written again";
  }
}

TEST(JournalRecordsTest, AKnownRecordWithoutWhatItNeedsIsDamagedAndAnUnknownWordIsANewerRecord) {
  enum class Reads { Damaged, Known, Newer };
  struct Case {
    const char* line;
    Reads reads;
  };
  // Each case drops or spoils one field. These read as damaged: a request without msg=, a sent
  // line with n=0 or no text, a non-hex id, hour 25, a two-digit serial, an unparsable hub, an
  // empty tag, a zero batch count and an empty id. An outcome word not known here and an answer
  // without its key still read as known records.
  const Case cases[] = {
      {"request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56", Reads::Damaged},
      {"request id=00000010 date=2026-12-13 time=10:59:00 hub=1:234/5 from=1:234/56 msg=13", Reads::Known},
      {"sent id=00000010 n=0 text=+A", Reads::Damaged},
      {"sent id=00000010 n=1", Reads::Damaged},
      {"outcome id=zz n=1 is=linked", Reads::Damaged},
      {"outcome id=00000010 n=1 is=postponed", Reads::Known},
      {"answer id=00000010 date=2026-12-13 time=25:00:00 msg=14", Reads::Damaged},
      {"answer id=00000010 date=2026-12-13 time=11:00:00", Reads::Known},
      {"netmail id=00000011", Reads::Known},
      {"serial last=12", Reads::Damaged},
      {"list id=00000010 hub=nowhere date=2026-12-13 time=11:00:00", Reads::Damaged},
      {"offered id=00000010 hub=1:234/5 tag=", Reads::Damaged},
      {"read upto=12", Reads::Damaged},
      {"batch n=0", Reads::Damaged},
      {"stored id=00000010", Reads::Damaged},
      {"unsent id=", Reads::Damaged},
      {"skipped lines=3", Reads::Damaged},
      {"mood id=00000010 level=high", Reads::Newer},
  };
  // One line parsed into again and again, as a journal is read: what an
  // earlier line held (more fields, a text) never stays.
  JournalLine reused;
  for (const Case& c : cases) {
    const auto parsed = ParseJournalLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    // The reused line must format exactly as a fresh parse does, which catches any field or text
    // left over from the previous, longer case.
    ASSERT_TRUE(ParseJournalLineInto(c.line, reused)) << c.line;
    EXPECT_EQ(FormatJournalLine(reused), FormatJournalLine(*parsed)) << c.line;
    const auto read = ReadJournalRecord(*parsed);
    // A null result counts as damaged; otherwise the alternative held tells a newer record from a
    // known one.
    const Reads got = !read ? Reads::Damaged
                            : std::holds_alternative<NewerRecord>(*read) ? Reads::Newer : Reads::Known;
    EXPECT_EQ(got, c.reads) << c.line;
  }
  // The unknown outcome word keeps the record readable but leaves its outcome field testing false.
  const auto postponed = ReadJournalRecord(*ParseJournalLine("outcome id=00000010 n=1 is=postponed"));
  EXPECT_FALSE(std::get<journal::Outcome>(*postponed).outcome) << "an outcome word of a newer version reads as none";
}

}  // namespace
}  // namespace zorblin
