// JAM bases written by CrashMail: the hub's CrashMail exports netmail
// (written by our *.MSG store) as packets; the sysop's CrashMail, with its
// NETMAIL area in JAM, tosses them. Our JAM reader must read every message
// the way it was sent: names, subject, addresses of nodes, points and
// zone 21, MSGID and REPLY, the text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "netmail/jam/jam_format.h"
#include "netmail/jam/jam_store.h"
#include "netmail/msg_directory_store.h"
#include "platform/doubles/test_machine.h"
#include "tests/peer/peer_harness.h"
#include "tests/peer/peer_nodes.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using e2e::ReadAll;

struct Sent {
  OutgoingNetmail message;
  std::string msgid, reply, charset;  // as the reader must give them
};

// What the hub sends: answers to a node, to a point, in zone 21, with
// kludges, a code page and a long text.
std::vector<Sent> HubMessages() {
  std::vector<std::string> list;
  for (int i = 0; i < 100; ++i) list.push_back("ECHO_" + std::to_string(i) + "        Some echo, line " + std::to_string(i));
  list.emplace_back("---");
  return {
      {{"Hub Sysop", {2, 5020, 100, 0}, "Sysop", {2, 5020, 999, 0}, "AreaFix response", false,
        {"\x01MSGID: 2:5020/100 11111111", "\x01REPLY: 2:5020/999 6b1ec8e7", "+ECHO_A    Attached",
         "+ECHO_B    Attached", "---"}},
       "2:5020/100 11111111",
       "2:5020/999 6b1ec8e7",
       ""},
      {{"AreaFix", {2, 5020, 100, 0}, "Point Sysop", {2, 5020, 100, 7}, "Reply to your request", false,
        {"\x01MSGID: 2:5020/100 22222222", "\x01" "CHRS: CP866 2", "-ECHO_C    Removed", "---"}},
       "2:5020/100 22222222",
       "",
       "CP866 2"},
      {{"Hub Sysop", {21, 1, 100, 0}, "Sysop", {21, 1, 999, 0}, "AreaFix response in fsxnet", false,
        {"+FSX_GEN   Attached", "---"}},
       "",
       "",
       ""},
      {{"AreaFix", {2, 5020, 100, 0}, "Sysop", {2, 5020, 999, 0}, "List of areas, a subject of fifty-odd characters",
        false, list},
       "",
       "",
       ""},
  };
}

using CrashmailJamTest = e2e::PeerNodesTest;

TEST_F(CrashmailJamTest, EveryFieldOfEveryMessageCrashmailTossedIntoAJamBaseIsReadRight) {
  if (!MakeNodes("zorblin-crashmail-jam", {"hub", "sysop"}, {"netmail", "inbound", "outbound", "temp", "packets", "bad"},
                 Needs::Crashmail)) {
    GTEST_SKIP() << "crashmail is not installed (Debian package crashmail): peer test skipped";
  }
  platform::TestMachine pc;
  const fs::path hub = root_ / "hub";
  const fs::path sysop = root_ / "sysop";
  std::ofstream(hub / "crashmail.prefs") << CommonPrefs("hub", "Hub Sysop") + (
      "AKA 2:5020/100.0\nAKA 21:1/100.0\nDOMAIN \"FidoNet\"\n"
      "NODE 2:5020/999.0 \"\" \"\"\nNODE 2:5020/100.7 \"\" \"\"\nNODE 21:1/999.0 \"\" \"\"\n"
      "ROUTE \"21:*/*.*\" \"21:*/*.*\" 21:1/100.0\nROUTE \"*:*/*.*\" \"*:*/*.*\" 2:5020/100.0\n"
      "NETMAIL \"NETMAIL\" 2:5020/100.0 MSG \"" + (hub / "netmail").string() + "\"\n"
      "AREA \"BAD\" 2:5020/100.0 MSG \"" + (hub / "bad").string() + "\"\n");
  std::ofstream(sysop / "crashmail.prefs") << CommonPrefs("sysop", "Sysop") + (
      "AKA 2:5020/999.0\nAKA 2:5020/100.7\nAKA 21:1/999.0\n"
      "NODE 2:5020/100.0 \"\" \"\"\nNODE 21:1/100.0 \"\" \"\"\n"
      "ROUTE \"*:*/*.*\" \"2:5020/100.0\" 2:5020/999.0\n"
      "NETMAIL \"NETMAIL\" 2:5020/999.0 JAM \"" + (sysop / "netmail" / "netmail").string() + "\"\n"
      "AREA \"BAD\" 2:5020/999.0 MSG \"" + (sysop / "bad").string() + "\"\n");

  const std::vector<Sent> sent = HubMessages();
  MsgDirectoryStore hubNetmail(pc.files, (hub / "netmail").string());
  for (const Sent& s : sent) ASSERT_TRUE(hubNetmail.Store(s.message, pc.clock, {}).stored);
  ASSERT_NO_FATAL_FAILURE(Crashmail("hub", "SCAN"));
  const std::string log = ReadAll(hub / "crashmail.log");

  // Every packet the hub made, whatever its flavour or zone (another zone's
  // outbound is "outbound.015" beside it), goes to the sysop's inbound as a
  // mailer would put it there.
  int packets = 0;
  for (const auto& entry : fs::recursive_directory_iterator(hub)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !entry.path().parent_path().string().starts_with((hub / "outbound").string()) ||
        name.size() != 12 || name.ends_with(".bsy")) {
      continue;
    }
    char renamed[16];
    std::snprintf(renamed, sizeof renamed, "%08x.pkt", 0x1000 + packets++);
    fs::copy_file(entry.path(), sysop / "inbound" / renamed);
  }
  ASSERT_GE(packets, 3) << "node, point and zone 21 each get a packet\n" << log;
  ASSERT_NO_FATAL_FAILURE(Crashmail("sysop", "TOSS"));

  JamStore base(pc.files, (sysop / "netmail" / "netmail").string());
  ASSERT_EQ(base.Unreadable(), "");
  const MessageListing listing = base.ListSince(nullptr, 0);
  ASSERT_EQ(listing.messages.size(), sent.size()) << ReadAll(sysop / "crashmail.log");
  std::map<std::string, NetmailMessage> bySubject;
  for (const ListedMessage& listed : listing.messages) {
    auto message = base.Read(listed);
    ASSERT_TRUE(message) << "message " << listed.number;
    EXPECT_EQ(message->number, listed.number);
    bySubject[message->subject + " to " + message->to] = std::move(*message);
  }
  for (const Sent& s : sent) {
    const std::string key = s.message.subject + " to " + s.message.to;
    ASSERT_TRUE(bySubject.contains(key)) << key;
    const NetmailMessage& read = bySubject[key];
    EXPECT_EQ(read.from, s.message.from) << key;
    EXPECT_FALSE(read.local) << key << ": received, not written here";
    EXPECT_EQ(read.orig, s.message.orig) << key;
    EXPECT_EQ(read.dest, s.message.dest) << key;
    EXPECT_TRUE(read.zonesKnown) << key;
    EXPECT_EQ(read.msgid, s.msgid) << key;
    EXPECT_EQ(read.reply, s.reply) << key;
    EXPECT_EQ(read.charset, s.charset) << key;
    std::vector<std::string> body;
    for (const std::string& line : s.message.lines) {
      if (line.front() != '\x01') body.push_back(line);
    }
    EXPECT_EQ(read.lines, body) << key;
  }
  // The same answers read again are known by their keys; the mark holds.
  EXPECT_TRUE(base.ListSince(&listing.mark, 0).messages.empty());
}

}  // namespace
}  // namespace zorblin
