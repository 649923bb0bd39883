/*
 * Tests JamStore as both writer and reader. Each message in a table is stored into a fresh base
 * and into a base that keeps growing. It is then read back twice: once through ReadRawBase's raw
 * offsets, and once through ListSince and Read as the stores see it. Other tests cover the
 * case-insensitive index CRC, file modes under several umasks, listing since a mark, and deleted,
 * damaged or unreachable bases. The fixture pins the clock at kNow so dateWritten is fixed.
 */
#include "netmail/jam/jam_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jam_bytes.h"
#include "netmail/intl_address.h"
#include "netmail/jam/jam_format.h"
#include "netmail/message_id.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::RawBase;
using testing::RawSubfield;
using testing::ReadRawBase;

// dateWritten is compared with CalendarSeconds of this reading.
const platform::DateTime kNow{2026, 12, 13, 16, 33, 16};

std::vector<std::string> Lines(std::size_t count) {
  std::vector<std::string> lines;
  // Lines come out as "+ECHO_0", "+ECHO_1", and so on, for bodies of any length.
  for (std::size_t i = 0; i < count; ++i) lines.push_back("+ECHO_" + std::to_string(i));
  return lines;
}

struct WriterCase {
  const char* name;
  OutgoingNetmail message;
  // What the header must hold after the names and subject: the kludges in
  // their subfields.
  std::vector<RawSubfield> kludges;
  std::string text;
  // The expected 32-bit header attribute. The crash row expects 0x02000125 where the other rows
  // expect 0x02000025, so crash adds 0x100.
  std::uint32_t attribute;
};

std::vector<WriterCase> WriterCases() {
  // In the header, this line becomes a MSGID subfield holding only the text after "MSGID: ". The
  // PID line becomes a PID subfield the same way.
  const std::string msgid = "\x01MSGID: 2:5020/999 6b1ec8e7";
  const std::string pid = "\x01PID: Zorblin 1.0";
  std::string longSubject(71, 'S');
  std::string hundred;
  // In the .jdt every body line ends with a single CR.
  for (const std::string& line : Lines(100)) hundred += line + "\r";
  return {
      {"node to node",
       {"Sysop", {2, 5020, 999, 0}, "AreaFix", {2, 5020, 100, 0}, "SECRET", false, {msgid, pid, "+ECHO_A", "---"}},
       {{jam::kMsgid, "2:5020/999 6b1ec8e7"}, {jam::kPid, "Zorblin 1.0"}},
       "+ECHO_A\r---\r",
       0x02000025},
      {"from a point, crash",
       {"Sysop", {2, 5020, 100, 7}, "AreaFix", {2, 5020, 100, 0}, "SECRET", true, {"+ECHO_A"}},
       {},
       "+ECHO_A\r",
       0x02000125},
      {"INTL, FMPT and TOPT are left to the addresses; other kludges are kept",
       {"Sysop",
        {21, 1, 999, 3},
        "AreaFix",
        {21, 1, 100, 0},
        "SECRET",
        false,
        {"\x01INTL 21:1/100 21:1/999", "\x01" "FMPT 3", "\x01TOPT 0", "\x01" "CHRS: CP866 2", "-ECHO_B"}},
       {{jam::kFtsKludge, "CHRS: CP866 2"}},
       "-ECHO_B\r",
       0x02000025},
      {"a REPLY",
       {"Sysop", {1, 234, 56, 0}, "Moderator", {1, 234, 5, 0}, "Re: rules", false,
        {msgid, "\x01REPLY: 1:234/5 0000abcd", "Thanks."}},
       {{jam::kMsgid, "2:5020/999 6b1ec8e7"}, {jam::kReplyId, "1:234/5 0000abcd"}},
       "Thanks.\r",
       0x02000025},
      {"a long subject and 100 lines",
       {"John Q Sysop", {2, 5020, 999, 0}, "AreaFix", {2, 5020, 100, 0}, longSubject, false, Lines(100)},
       {},
       hundred,
       0x02000025},
  };
}

class JamStoreTest : public ::testing::Test {
 protected:
  JamStoreTest() {
    fs::create_directory(pc.directory.Path() / "netmail");
    pc.clock.SetNow(kNow);
  }
  fs::path Stem() const { return pc.directory.Path() / "netmail" / "netmail"; }
  std::string Jhr() const { return FileBytes(Stem().string() + ".jhr"); }

  platform::TestMachine pc;
};

// The index CRC of JAM: lower case, from all ones, no final inversion.
TEST(JamCrcTest, TheIndexCrcIsTheCrc32OfTheLowerCasedTextWithoutFinalInversion) {
  const struct {
    std::string text;
    std::uint32_t crc;
  } cases[] = {{"Sysop", 0x754fadb6}, {"SYSOP", 0x754fadb6}, {"sysop", 0x754fadb6}, {"AreaFix", 0x7d4b3d33},
               {"", 0xFFFFFFFF}};
  for (const auto& c : cases) EXPECT_EQ(jam::Crc32(c.text), c.crc) << "'" << c.text << "'";
}

TEST_F(JamStoreTest, EveryMessageOfTheTableIsWrittenAsTheFormatSaysIntoAFreshBaseAndOneWithMessages) {
  const auto cases = WriterCases();
  // A single base shared by all rows, so row i finds i messages already there, which is why
  // `before` is i.
  JamStore growing(pc.files, (pc.directory.Path() / "netmail" / "netmail").string());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const WriterCase& c = cases[i];
    for (const bool fresh : {true, false}) {
      const std::string context = std::string(c.name) + (fresh ? ", fresh base" : ", base with messages");
      // Each row gets its own fresh stem, so every fresh store starts with an empty base.
      const fs::path stem = fresh ? pc.directory.Path() / "netmail" / ("fresh" + std::to_string(i)) : Stem();
      JamStore fresher(pc.files, stem.string());
      JamStore& store = fresh ? fresher : growing;
      const std::size_t before = fresh ? 0 : i;
      const StoreOutcome outcome = store.Store(c.message, pc.clock, {});
      ASSERT_TRUE(outcome.stored) << context << ": " << (outcome.failure.empty() ? "" : outcome.failure.back());
      EXPECT_EQ(outcome.number, before + 1) << context;
      EXPECT_EQ(outcome.storedAs, "message " + std::to_string(before + 1) + " of JAM base " + stem.string());
      EXPECT_EQ(outcome.closing, ", " + outcome.storedAs) << context;

      const RawBase base = ReadRawBase(stem);
      EXPECT_EQ(base.signature, std::string("JAM\0", 4)) << context;
      EXPECT_EQ(base.baseNumber, 1u) << context;
      EXPECT_EQ(base.active, before + 1) << context;
      EXPECT_EQ(base.modCounter, before + 1) << context;
      EXPECT_EQ(base.passwordCrc, 0xFFFFFFFFu) << context;
      ASSERT_EQ(base.messages.size(), before + 1) << context;
      const auto& m = base.messages.back();
      // The new header is the last thing in the .jhr: the file size less the 76-byte fixed header
      // and the subfields gives its offset.
      EXPECT_EQ(m.offset, FileBytes(stem.string() + ".jhr").size() - 76 - m.subfieldLength) << context << ": appended";
      EXPECT_EQ(m.indexCrc, jam::Crc32(c.message.to)) << context;
      EXPECT_EQ(m.signature, std::string("JAM\0", 4)) << context;
      EXPECT_EQ(m.revision, 1) << context;
      EXPECT_EQ(m.number, before + 1) << context;
      EXPECT_EQ(m.attribute, c.attribute) << context;
      EXPECT_EQ(m.dateWritten, CalendarSeconds(kNow)) << context << ": local time as it stands";
      EXPECT_EQ(m.dateProcessed, 0u) << context << ": not yet sent";
      EXPECT_EQ(m.passwordCrc, 0xFFFFFFFFu) << context;
      EXPECT_EQ(m.text, c.text) << context;
      // The subfield order is origin, destination, sender, receiver and subject, followed by the
      // row's kludges in the order given.
      std::vector<RawSubfield> expected = {{jam::kOriginAddress, IntlAddressText(c.message.orig)},
                                           {jam::kDestinationAddress, IntlAddressText(c.message.dest)},
                                           {jam::kSenderName, c.message.from},
                                           {jam::kReceiverName, c.message.to},
                                           {jam::kSubject, c.message.subject}};
      expected.insert(expected.end(), c.kludges.begin(), c.kludges.end());
      EXPECT_EQ(m.subfields, expected) << context;
      // Only a row whose first kludge is MSGID has a message id. Without one, msgidCrc stays
      // 0xFFFFFFFF.
      const std::string msgid = c.kludges.empty() || c.kludges[0].id != jam::kMsgid ? "" : c.kludges[0].data;
      EXPECT_EQ(m.msgidCrc, msgid.empty() ? 0xFFFFFFFFu : jam::Crc32(msgid)) << context;

      // Our reader gives it back as the stores above see a message.
      const MessageListing listing = store.ListSince(nullptr, 0);
      ASSERT_EQ(listing.messages.size(), before + 1) << context;
      const auto read = store.Read(listing.messages.back());
      ASSERT_TRUE(read) << context;
      EXPECT_EQ(read->number, before + 1) << context;
      EXPECT_EQ(read->from, c.message.from) << context;
      EXPECT_EQ(read->to, c.message.to) << context;
      EXPECT_EQ(read->subject, c.message.subject) << context;
      EXPECT_TRUE(read->local) << context;
      EXPECT_EQ(read->orig, c.message.orig) << context;
      EXPECT_EQ(read->dest, c.message.dest) << context;
      EXPECT_TRUE(read->zonesKnown) << context;
      EXPECT_EQ(read->msgid, msgid) << context;
      std::string reply;
      for (const RawSubfield& kludge : c.kludges) {
        if (kludge.id == jam::kReplyId) reply = kludge.data;
      }
      EXPECT_EQ(read->reply, reply) << context;
      const bool chrs = c.kludges == std::vector<RawSubfield>{{jam::kFtsKludge, "CHRS: CP866 2"}};
      // The reader gives the CHRS value without its "CHRS: " prefix, and an empty string when the
      // header has no CHRS.
      EXPECT_EQ(read->charset, chrs ? "CP866 2" : "") << context;
      std::vector<std::string> body;
      for (const std::string& line : c.message.lines) {
        // Lines starting with \x01 are kludges that went to subfields, so they are left out of the
        // expected body.
        if (line.front() != '\x01') body.push_back(line);
      }
      EXPECT_EQ(read->lines, body) << context;
    }
  }
}

// A mark costs the base header and the index's size while nothing came; a
// message stored since is listed alone, and a change of the counter alone
// (a tosser marking a message sent) lists nothing.
// A base we create holds the password in its subjects: nothing for others,
// whatever the umask lets through; a base others can read is named.
TEST_F(JamStoreTest, AFreshBaseGivesOthersNothingAndABaseOthersCanReadIsNamed) {
  const OutgoingNetmail request{"Sysop", {2, 5020, 999, 0}, "AreaFix", {2, 5020, 100, 0}, "SECRET", false, {"+ECHO_A"}};
  // Each expected mode is 0660 with the umask's bits cleared: 022 gives 0640, 002 gives 0660, 077
  // gives 0600. Others never get any bit.
  for (const auto& [umask, mode] : {std::pair{022U, 0640U}, std::pair{002U, 0660U}, std::pair{077U, 0600U}}) {
    const fs::path stem = pc.directory.Path() / "netmail" / ("umask" + std::to_string(umask));
    JamStore store(pc.files, stem.string());
    // umask is process-wide, so it is restored right after the single Store call.
    const mode_t old = ::umask(umask);
    const StoreOutcome outcome = store.Store(request, pc.clock, {});
    ::umask(old);
    ASSERT_TRUE(outcome.stored);
    // The .jlr is checked as well, not only the three files that hold messages.
    for (const char* extension : {".jhr", ".jdt", ".jdx", ".jlr"}) {
      struct stat info {};
      ASSERT_EQ(::stat((stem.string() + extension).c_str(), &info), 0) << extension;
      EXPECT_EQ(info.st_mode & 0777, mode) << "umask " << std::oct << umask << " " << extension;
    }
    EXPECT_EQ(store.OpenToOthers(), "");
  }

  // A base the tosser made for everyone: still written to, and named.
  const fs::path stem = pc.directory.Path() / "netmail" / "umask18";
  // Only the .jhr is opened to others, which is enough for OpenToOthers to name the base.
  fs::permissions(stem.string() + ".jhr", fs::perms::others_read, fs::perm_options::add);
  JamStore store(pc.files, stem.string());
  EXPECT_EQ(store.OpenToOthers(), "The JAM base " + stem.string() +
                                      " can be read by other users and the AreaFix requests written to it hold "
                                      "passwords (chmod o-rw " +
                                      stem.string() + ".j*)");
  ASSERT_TRUE(store.Store(request, pc.clock, {}).stored);
  EXPECT_EQ(fs::status(stem.string() + ".jhr").permissions() & fs::perms::others_read, fs::perms::others_read)
      << "a base of the sysop's keeps its own permissions";
  // A stem with no files at all gives no warning.
  EXPECT_EQ(JamStore(pc.files, (pc.directory.Path() / "netmail" / "none").string()).OpenToOthers(), "")
      << "no base yet";
}

TEST_F(JamStoreTest, AListingSinceAMarkNamesOnlyMessagesNumberedPastIt) {
  JamStore store(pc.files, Stem().string());
  // A missing base counts as readable.
  EXPECT_EQ(store.Unreadable(), "") << "no base yet: no netmail yet";
  EXPECT_TRUE(store.ListSince(nullptr, 0).messages.empty());
  const auto cases = WriterCases();
  // Three identical messages take numbers 1 to 3.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.Store(cases[0].message, pc.clock, {}).stored);

  const MessageListing first = store.ListSince(nullptr, 2);
  // With three messages stored and 2 passed, the listing holds messages 2 and 3.
  ASSERT_EQ(first.messages.size(), 2u) << "without a mark: from the lowest number on";
  EXPECT_EQ(first.messages[0].number, 2u);
  EXPECT_EQ(first.mark.place, Stem().string());
  EXPECT_EQ(first.mark.highestNumber, 3u);
  // The mark holds the base's modification counter, which is 3 after three writes.
  EXPECT_EQ(first.mark.newestModifiedNs, 3) << "the base's modification counter";
  EXPECT_TRUE(store.ListSince(&first.mark, 0).messages.empty());

  ASSERT_TRUE(store.Store(cases[1].message, pc.clock, {}).stored);
  const MessageListing next = store.ListSince(&first.mark, 0);
  ASSERT_EQ(next.messages.size(), 1u);
  EXPECT_EQ(next.messages[0].number, 4u);

  std::string jhr = Jhr();
  // ReadRawBase reads modCounter at offset 8, so this raises its low byte by one while the index
  // gains no entry.
  jhr[8] = static_cast<char>(jhr[8] + 1);  // the counter moves, no message comes
  pc.directory.Write("netmail/netmail.jhr", jhr);
  const MessageListing touched = store.ListSince(&next.mark, 0);
  EXPECT_TRUE(touched.messages.empty());
  // The mark still follows the counter, so the same change is not seen twice.
  EXPECT_EQ(touched.mark.newestModifiedNs, next.mark.newestModifiedNs + 1);
}

TEST_F(JamStoreTest, ADeletedMessageIsNotRead) {
  JamStore store(pc.files, Stem().string());
  ASSERT_TRUE(store.Store(WriterCases()[0].message, pc.clock, {}).stored);
  const auto listed = store.ListSince(nullptr, 0).messages;
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(store.Read(listed[0]));
  std::string jhr = Jhr();
  // The first header starts right after the base header. The attribute sits at its +52 as a
  // little-endian word, so +55 is the top byte.
  jhr[jam::kBaseHeaderSize + 55] = static_cast<char>(0x82);  // the attribute's top byte: DELETED
  pc.directory.Write("netmail/netmail.jhr", jhr);
  EXPECT_FALSE(store.Read(store.ListSince(nullptr, 0).messages.at(0)));
}

// A base that cannot be used gets its file and reason; nothing is written.
TEST_F(JamStoreTest, ADamagedOrUnreachableBaseIsAFailureNamingTheFileAndTheReason) {
  const struct {
    const char* name;
    std::string jhr;  // written as netmail.jhr when not empty
    std::string base;
    std::string reason;
  } cases[] = {
      {"no JAM base header", std::string(1024, 'x'), "", "does not begin with a JAM base header"},
      {"a directory that does not exist", "", "nowhere/netmail", "nowhere/netmail.jhr"},
  };
  for (const auto& c : cases) {
    // The first case overwrites netmail.jhr with 1024 bytes that are not a JAM header. The second
    // case points at a directory that does not exist, and the reason must name its .jhr path.
    if (!c.jhr.empty()) pc.directory.Write("netmail/netmail.jhr", c.jhr);
    const std::string base = c.base.empty() ? Stem().string() : (pc.directory.Path() / c.base).string();
    JamStore store(pc.files, base);
    const StoreOutcome outcome = store.Store(WriterCases()[0].message, pc.clock, {});
    EXPECT_FALSE(outcome.stored) << c.name;
    // opened stays true even on failure; the test message treats that as the program going on with
    // the tags kept.
    EXPECT_TRUE(outcome.opened) << c.name << ": the program goes on, the tags kept";
    ASSERT_EQ(outcome.failure.size(), 3u) << c.name;
    EXPECT_EQ(outcome.failure[0], "JAM base:          " + base) << c.name;
    EXPECT_NE(outcome.failure[2].find(c.reason), std::string::npos) << c.name << ": " << outcome.failure[2];
    EXPECT_NE(store.Unreadable(), "") << c.name;
    if (!c.jhr.empty()) {
      // The damaged .jhr is left byte for byte as it was.
      EXPECT_EQ(Jhr(), c.jhr) << c.name;
    }
  }
}

// A header the index names whose text runs past the end of the .jdt (its
// writer stopped before the text was all there): a new text at that end
// would be read as that message's. Nothing is written, and the file is named.
TEST_F(JamStoreTest, AMessageWhoseTextRunsPastTheTextFileKeepsTheBaseFromBeingWrittenTo) {
  JamStore store(pc.files, Stem().string());
  ASSERT_TRUE(store.Store(WriterCases()[0].message, pc.clock, {}).stored);
  const std::string jdt = FileBytes(Stem().string() + ".jdt");
  ASSERT_GT(jdt.size(), 10u);
  // Cutting ten bytes makes message 1's text end past the .jdt, so reading it fails.
  fs::resize_file(Stem().string() + ".jdt", jdt.size() - 10);
  const std::string jhr = Jhr();
  ASSERT_FALSE(store.Read(store.ListSince(nullptr, 0).messages.at(0)));

  const StoreOutcome outcome = store.Store(WriterCases()[0].message, pc.clock, {});
  EXPECT_FALSE(outcome.stored);
  ASSERT_EQ(outcome.failure.size(), 3u);
  EXPECT_NE(outcome.failure[2].find("is damaged: message 1 has text past the end of"), std::string::npos)
      << outcome.failure[2];
  // Neither file changed: the .jhr is as it was and the .jdt keeps its shortened length, so no new
  // text was appended where message 1's text claims to be.
  EXPECT_EQ(Jhr(), jhr);
  EXPECT_EQ(FileBytes(Stem().string() + ".jdt"), jdt.substr(0, jdt.size() - 10));
  EXPECT_EQ(store.ListSince(nullptr, 0).messages.size(), 1u);
}

}  // namespace
}  // namespace zorblin
