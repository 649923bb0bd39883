/*
 * Tests a store that writes outgoing netmail as packets in an outbound directory. Each Store call
 * takes an OutgoingNetmail, a clock and an optional callback that is told of each step. The store
 * raises a .bsy flag for the node and builds the packet whole in a work file, copying any packet
 * already there and adding the new message. It then gives the result the name for its flavour and
 * drops the flag. The outcome carries either the path or failure lines that name the outbound, the
 * packet and the reason. The tests read packets back with ReadPacketBytes and also cover busy and
 * stale flags, full disks, leftover work files and finding queued messages by MSGID.
 */
#include "netmail/outbound_packet_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "netmail/message_id.h"
#include "netmail/sending_store.h"
#include "packet_reader.h"
#include "platform/doubles/fake_clock.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::ReadPacketBytes;

// Reads the whole file as binary; a file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each line ends with a newline, so failure text prints one line per row and searches can match
// within it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every request asks for crash and carries a MSGID built from orig and serial, so a test can later
// rebuild the same line and look up the packet by it.
OutgoingNetmail Request(const FidoAddress& orig, const FidoAddress& dest, const std::string& tag,
                        std::uint32_t serial) {
  return {.from = "Sysop",
          .orig = orig,
          .to = "AreaFix",
          .dest = dest,
          .subject = "SECRET",
          .crash = true,
          .lines = {MsgidKludgeLine(orig, serial), "\x01PID: Zorblin", "+" + tag, "---"}};
}

// The files of a directory tree, relative, except the given one.
std::vector<std::string> FilesUnder(const fs::path& root) {
  // Only regular files are named, as paths relative to root; a folder such as a .pnt directory is
  // walked into but not listed itself, and sorting makes the expected lists order-free.
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class OutboundPacketStoreTest : public ::testing::Test {
 protected:
  // Both outbound directories exist before each test, and the fake clock is fixed so the packet
  // and message dates can be checked exactly.
  OutboundPacketStoreTest() {
    root = pc.directory.Path();
    fs::create_directories(root / "outbound");
    fs::create_directories(root / "outbound.015");
    pc.clock.SetNow({2026, 12, 13, 16, 33, 43});
  }
  fs::path root;
  platform::TestMachine pc;
};

TEST_F(OutboundPacketStoreTest, EachCaseGivesThePacketLaidOutFieldByFieldUnderItsName) {
  struct Case {
    const char* what;
    FidoAddress orig;
    FidoAddress dest;
    const char* password;
    PacketFlavour flavour;
    const char* zoneOutbound;
    const char* file;  // where the packet must lie
  };
  // Each name is the destination net and node in hex: 5020 is 0x139c and 100 is 0x64, giving
  // 139c0064, and net 4 node 158 gives 0004009e. A point's packet goes in a .pnt folder for its
  // node, named by the point number in eight hex digits. The extension follows the flavour: crash
  // .cut, normal .out, direct .dut, hold .hut.
  const Case cases[] = {
      {"node",
       {2, 5020, 999, 0},
       {2, 5020, 100, 0},
       "PKTPW",
       PacketFlavour::Crash,
       "outbound",
       "outbound/139c0064.cut"},
      {"from a point",
       {2, 5020, 100, 7},
       {2, 5020, 100, 0},
       "",
       PacketFlavour::Normal,
       "outbound",
       "outbound/139c0064.out"},
      {"zone 21 beside zone 2",
       {21, 1, 999, 0},
       {21, 1, 100, 0},
       "ABCDEFGH",
       PacketFlavour::Direct,
       "outbound.015",
       "outbound.015/00010064.dut"},
      {"to a point",
       {21, 4, 999, 0},
       {21, 4, 158, 1},
       "P",
       PacketFlavour::Hold,
       "outbound.015",
       "outbound.015/0004009e.pnt/00000001.hut"},
  };
  for (const Case& c : cases) {
    // The trace labels every failed expectation in this pass with the case it came from.
    SCOPED_TRACE(c.what);
    OutboundPacketStore store(pc.files, (root / c.zoneOutbound).string(), c.flavour, c.password);
    // The serial is fixed so the expected MSGID line can be rebuilt below; no step callback is
    // passed.
    const StoreOutcome outcome = store.Store(Request(c.orig, c.dest, "ECHO_A", 0x6b1ec8e7), pc.clock, {});
    ASSERT_TRUE(outcome.stored) << Joined(outcome.failure);
    EXPECT_EQ(outcome.path, (root / c.file).string());
    // For a packet the outcome's number is expected to be 0.
    EXPECT_EQ(outcome.number, 0U);
    const std::string bytes = ReadAll(root / c.file);
    const auto packet = ReadPacketBytes(bytes);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->origNode, c.orig.node);
    EXPECT_EQ(packet->destNode, c.dest.node);
    EXPECT_EQ(packet->year, 2026);
    EXPECT_EQ(packet->month, 11) << "December counts from 0";
    EXPECT_EQ(packet->day, 13);
    EXPECT_EQ(packet->hour, 16);
    EXPECT_EQ(packet->minute, 33);
    EXPECT_EQ(packet->second, 43);
    EXPECT_EQ(packet->baud, 0);
    EXPECT_EQ(packet->type, 2);
    // A packet from a point carries 0xFFFF as its origin net and moves the real net to the
    // auxiliary field; a node's packet leaves the auxiliary net at 0.
    EXPECT_EQ(packet->origNet, c.orig.point != 0 ? 0xFFFF : c.orig.net);
    EXPECT_EQ(packet->auxNet, c.orig.point != 0 ? c.orig.net : 0);
    EXPECT_EQ(packet->destNet, c.dest.net);
    EXPECT_EQ(packet->password, c.password);
    // The password takes the 8 bytes from offset 26: the 5-letter PKTPW leaves 3 zero bytes at 31
    // to 33, the empty one leaves 8, and ABCDEFGH leaves none.
    EXPECT_EQ(bytes.substr(26 + std::string(c.password).size(), 8 - std::string(c.password).size()),
              std::string(8 - std::string(c.password).size(), '\0'))
        << "padded with 0 bytes";
    EXPECT_EQ(packet->qOrigZone, c.orig.zone);
    EXPECT_EQ(packet->qDestZone, c.dest.zone);
    EXPECT_EQ(packet->origZone, c.orig.zone);
    EXPECT_EQ(packet->destZone, c.dest.zone);
    EXPECT_EQ(bytes.substr(40, 2), std::string("\x00\x01", 2)) << "the capability word's copy, bytes swapped";
    EXPECT_EQ(bytes.substr(44, 2), std::string("\x01\x00", 2)) << "type 2+";
    EXPECT_EQ(packet->origPoint, c.orig.point);
    EXPECT_EQ(packet->destPoint, c.dest.point);
    EXPECT_EQ(packet->productData, 0U);
    // The packet must end with two zero bytes after its last message.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));

    // A new packet holds just the one stored message.
    ASSERT_EQ(packet->messages.size(), 1U);
    const testing::ReadPackedMessage& m = packet->messages[0];
    EXPECT_EQ(m.origNode, c.orig.node);
    EXPECT_EQ(m.origNet, c.orig.net) << "the message keeps the real net";
    EXPECT_EQ(m.destNode, c.dest.node);
    EXPECT_EQ(m.destNet, c.dest.net);
    EXPECT_EQ(m.attribute, 0x0003) << "private and crash; never local or kill-sent";
    EXPECT_EQ(m.cost, 0);
    EXPECT_EQ(m.date, "13 Dec 26  16:33:43");
    EXPECT_EQ(m.to, "AreaFix");
    EXPECT_EQ(m.from, "Sysop");
    EXPECT_EQ(m.subject, "SECRET");
    // The expected body is an INTL kludge with destination before origin as zone:net/node, then
    // FMPT and TOPT for points, then the request's own lines in their order.
    std::vector<std::string> expected{"\x01INTL " + std::to_string(c.dest.zone) + ":" + std::to_string(c.dest.net) +
                                      "/" + std::to_string(c.dest.node) + " " + std::to_string(c.orig.zone) + ":" +
                                      std::to_string(c.orig.net) + "/" + std::to_string(c.orig.node)};
    if (c.orig.point != 0)
      expected.push_back(
          "\x01"
          "FMPT " +
          std::to_string(c.orig.point));
    if (c.dest.point != 0) expected.push_back("\x01TOPT " + std::to_string(c.dest.point));
    expected.push_back(MsgidKludgeLine(c.orig, 0x6b1ec8e7));
    expected.insert(expected.end(), {"\x01PID: Zorblin", "+ECHO_A", "---"});
    EXPECT_EQ(m.lines, expected);
  }
}

TEST_F(OutboundPacketStoreTest, AMessageIsAddedAtTheTerminatorOfThePacketAlreadyThere) {
  // Another tosser's packet for the hub: zones only in the old place, one
  // message of its own.
  std::string theirs(58, '\0');
  // These bytes set destination node 100, packet type 2, destination net 5020 in little-endian
  // order and destination zone 2 in the older zone field at 36; the capability word stays zero.
  theirs[2] = 100;
  theirs[18] = 2;
  theirs[22] = static_cast<char>(5020 & 0xFF);
  theirs[23] = static_cast<char>(5020 >> 8);
  theirs[36] = 2;
  // A packed message: type word 2, twelve zero bytes for nodes, nets, attribute and cost, the
  // 19-character date and its 0, then to, from, subject and text, each ended by a 0.
  std::string message("\x02\x00", 2);
  message += std::string(12, '\0') + "01 Dec 26  10:00:00" + std::string(1, '\0') + "Hub" + std::string(1, '\0') +
             "Other" + std::string(1, '\0') + "Hi" + std::string(1, '\0') + "text\r" + std::string(1, '\0');
  // The two zero bytes that end the packet are where the store must start writing its messages.
  theirs += message + std::string(2, '\0');
  const fs::path packet = root / "outbound" / "139c0064.cut";
  std::ofstream(packet, std::ios::binary) << theirs;

  OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Crash, "PKTPW");
  // Two Stores in a row must each add one message to the same file rather than start a new one.
  ASSERT_TRUE(store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock, {}).stored);
  ASSERT_TRUE(store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_B", 2), pc.clock, {}).stored);

  const std::string bytes = ReadAll(packet);
  // Every byte but the last two must match, so the new messages may replace only the terminator.
  EXPECT_EQ(bytes.substr(0, theirs.size() - 2), theirs.substr(0, theirs.size() - 2)) << "their bytes untouched";
  const auto read = ReadPacketBytes(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->messages.size(), 3U);
  EXPECT_EQ(read->messages[0].subject, "Hi");
  EXPECT_EQ(read->messages[1].lines.back(), "---");
  EXPECT_EQ(read->messages[1].lines[read->messages[1].lines.size() - 2], "+ECHO_A");
  EXPECT_EQ(read->messages[2].lines[read->messages[2].lines.size() - 2], "+ECHO_B");
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.cut"}) << "no flag, no work file";

  // An empty file of that name holds no packet: a new one takes its place.
  std::ofstream(root / "outbound" / "139c0064.hut");
  OutboundPacketStore hold(pc.files, (root / "outbound").string(), PacketFlavour::Hold, "PKTPW");
  ASSERT_TRUE(hold.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_C", 3), pc.clock, {}).stored);
  const auto fresh = ReadPacketBytes(ReadAll(root / "outbound" / "139c0064.hut"));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->messages.size(), 1U);
}

TEST_F(OutboundPacketStoreTest, ThePacketIsMadeWholeInAWorkFileAndNamedWithTheModeLessTheUmask) {
  // Each pass expects the packet's permission bits to be the default mode less the umask: 0640
  // under 027 and 0600 under 077.
  for (const auto& [umask, mode] : {std::pair{027U, 0640U}, std::pair{077U, 0600U}}) {
    // The umask belongs to the whole process, so it is set back right after Store.
    const mode_t old = ::umask(umask);
    // Removing the packet from the pass before makes each pass create a new file rather than add
    // to one that keeps the old mode.
    fs::remove(root / "outbound" / "139c0064.out");
    OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Normal, "");
    std::vector<std::string> seen;
    const StoreOutcome outcome =
        store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock,
                    [&](StoreStep step, const std::string& work) {
                      // Each step is recorded as its number plus which of the work file, the named
                      // packet and the busy flag exist at that moment.
                      const bool workThere = fs::exists(work);
                      const bool named = fs::exists(root / "outbound" / "139c0064.out");
                      const bool flagged = fs::exists(root / "outbound" / "139c0064.bsy");
                      seen.push_back(std::to_string(static_cast<int>(step)) + (workThere ? " work" : "") +
                                     (named ? " named" : "") + (flagged ? " busy" : ""));
                      if (step == StoreStep::Written) {
                        EXPECT_TRUE(ReadPacketBytes(ReadAll(work))) << "whole before its name";
                      }
                      EXPECT_TRUE(IsPacketWorkName(work)) << work;
                    });
    ::umask(old);
    ASSERT_TRUE(outcome.stored);
    // The flag is raised before any work and stays until after naming; the work file exists
    // through the write, and by step 2 it is gone while the named packet exists.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 work busy", "1 work busy", "2 named busy"}));
    struct stat status {};
    ASSERT_EQ(::stat(outcome.path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode);
    EXPECT_FALSE(fs::exists(root / "outbound" / "139c0064.bsy")) << "the flag goes once the packet has its name";
  }
}

TEST_F(OutboundPacketStoreTest, ABusyNodeIsWaitedOnThenReportedAndItsFlagNeverTouched) {
  const fs::path flag = root / "outbound" / "139c0064.bsy";
  std::ofstream(flag) << "4242 binkd\n";
  // The fifth argument, 1000, makes the store wait on the fake clock before giving up, unlike the
  // 0 passed in the stale-flag test.
  OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Crash, "PKTPW", 1000);
  const StoreOutcome outcome = store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock, {});
  EXPECT_FALSE(outcome.stored);
  EXPECT_FALSE(pc.clock.Delays().empty()) << "waited before giving up";
  const std::string failure = Joined(outcome.failure);
  // The report quotes the flag's text, a PID followed by a program name, so the reader learns
  // whose flag it is.
  EXPECT_NE(failure.find("the node is busy: another program holds " + flag.string()), std::string::npos) << failure;
  EXPECT_NE(failure.find(flag.string() + " (binkd, PID 4242"), std::string::npos) << "whose it is\n" << failure;
  // A flag just written must not be called old.
  EXPECT_EQ(failure.find("hours old"), std::string::npos) << failure;
  EXPECT_EQ(ReadAll(flag), "4242 binkd\n");
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.bsy"}) << "nothing half written";

  // The mailer's session ends while we wait: the request goes.
  pc.clock.OnDelay([&](int) { fs::remove(flag); });
  // Removing the flag at the first delay lets the same Store call go on and succeed.
  const StoreOutcome later = store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock, {});
  EXPECT_TRUE(later.stored) << Joined(later.failure);
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.cut"});
}

TEST_F(OutboundPacketStoreTest, AStaleFlagIsNamedAsSuchAndKept) {
  const fs::path flag = root / "outbound" / "139c0064.bsy";
  std::ofstream(flag) << "";
  // A flag aged 3 hours and 5 minutes must be reported as 3 hours old.
  fs::last_write_time(flag, fs::file_time_type::clock::now() - std::chrono::hours(3) - std::chrono::minutes(5));
  OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Crash, "PKTPW", 0);
  const StoreOutcome outcome = store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock, {});
  EXPECT_FALSE(outcome.stored);
  const std::string failure = Joined(outcome.failure);
  EXPECT_NE(failure.find("it is 3 hours old, perhaps left by a program that stopped"), std::string::npos) << failure;
  EXPECT_TRUE(fs::exists(flag));
}

TEST_F(OutboundPacketStoreTest, AnOutboundThatCannotTakeThePacketIsNamedWithTheReason) {
  std::ofstream(root / "afile") << "x";
  // Seventy x bytes do not end in two zero bytes, so this file has no terminator to write over.
  const std::string oddPacket = std::string(70, 'x');
  std::ofstream(root / "outbound" / "139c0064.out", std::ios::binary) << oddPacket;
  struct Case {
    std::string outbound;
    PacketFlavour flavour;
    FidoAddress dest;
    std::string reason;
  };
  const Case cases[] = {
      {(root / "afile").string(), PacketFlavour::Crash, {2, 5020, 100, 0}, "is not a directory"},
      {(root / "missing").string(), PacketFlavour::Crash, {2, 5020, 100, 0}, "does not exist"},
      {(root / "outbound").string(),
       PacketFlavour::Normal,
       {2, 5020, 100, 0},
       "the packet already there does not end as a packet ends; it is left as it is"},
  };
  for (const Case& c : cases) {
    // Each store is built on the outbound exactly as given, so the failure text must repeat that
    // path.
    OutboundPacketStore store(pc.files, c.outbound, c.flavour, "");
    const StoreOutcome outcome = store.Store(Request({2, 5020, 999, 0}, c.dest, "ECHO_A", 1), pc.clock, {});
    EXPECT_FALSE(outcome.stored) << c.outbound;
    const std::string failure = Joined(outcome.failure);
    // The label is padded with spaces so its value lines up with the other failure lines.
    EXPECT_NE(failure.find("Outbound:          " + c.outbound), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
  EXPECT_EQ(ReadAll(root / "outbound" / "139c0064.out"), oddPacket);
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.out"});
}

TEST_F(OutboundPacketStoreTest, AFullDiskLeavesThePacketAsItWasAndNoWorkFile) {
  OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Crash, "PKTPW");
  ASSERT_TRUE(store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 1), pc.clock, {}).stored);
  const fs::path packet = root / "outbound" / "139c0064.cut";
  const std::string before = ReadAll(packet);

  // The file size limit stands in for a full disk: the work file cannot
  // grow past the old packet.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ turns a write past the limit into an error, reported as File too large,
  // instead of ending the test process.
  const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Ten bytes beyond the old packet cannot hold another message, so writing the work copy fails
  // partway through.
  small.rlim_cur = before.size() + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const StoreOutcome outcome = store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_B", 2), pc.clock, {});
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(outcome.stored);
  const std::string failure = Joined(outcome.failure);
  EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
  EXPECT_NE(failure.find("Packet:            " + packet.string()), std::string::npos) << failure;
  // The old packet must be byte for byte as before, with no work file left beside it.
  EXPECT_EQ(ReadAll(packet), before);
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.cut"});
}

TEST_F(OutboundPacketStoreTest, WorkFilesNobodyHoldsAreClearedAndTheQueuedPacketIsKnownByItsMsgid) {
  // Work files inside a point folder are cleared as well as those in the outbound itself.
  fs::create_directories(root / "outbound" / "139c0064.pnt");
  std::ofstream(root / "outbound" / ".zorblin-pkt.abc123.tmp") << "half";
  std::ofstream(root / "outbound" / "139c0064.pnt" / ".zorblin-pkt.def456.tmp") << "half";
  std::ofstream(root / "outbound" / "139c0064.out") << "kept";
  OutboundPacketStore store(pc.files, (root / "outbound").string(), PacketFlavour::Crash, "");
  // ClearLeftovers returns the bare names of the work files it removed, and the .out packet must
  // stay.
  std::vector<std::string> removed = store.ClearLeftovers();
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{".zorblin-pkt.abc123.tmp", ".zorblin-pkt.def456.tmp"}));
  EXPECT_EQ(FilesUnder(root / "outbound"), std::vector<std::string>{"139c0064.out"});

  const StoreOutcome outcome = store.Store(Request({2, 5020, 999, 0}, {2, 5020, 100, 0}, "ECHO_A", 7), pc.clock, {});
  ASSERT_TRUE(outcome.stored);
  // StillQueued checks one given packet for the MSGID line, while FindQueued searches the outbound
  // and returns an empty path when no packet holds it.
  EXPECT_TRUE(store.StillQueued(outcome.path, MsgidKludgeLine({2, 5020, 999, 0}, 7)));
  EXPECT_FALSE(store.StillQueued(outcome.path, MsgidKludgeLine({2, 5020, 999, 0}, 8)));
  EXPECT_EQ(store.FindQueued(MsgidKludgeLine({2, 5020, 999, 0}, 7)), outcome.path);
  EXPECT_EQ(store.FindQueued(MsgidKludgeLine({2, 5020, 999, 0}, 8)), "");
  fs::remove(outcome.path);  // the mailer took it
  // Once the packet file is gone, both lookups must treat the message as no longer queued.
  EXPECT_FALSE(store.StillQueued(outcome.path, MsgidKludgeLine({2, 5020, 999, 0}, 7)));
  EXPECT_EQ(store.FindQueued(MsgidKludgeLine({2, 5020, 999, 0}, 7)), "");
}

// What the journal noted of an earlier run leads back to its sender: a
// packet's work file to the packet store of its directory, which clears
// what was left there; the work of a netmail base to none (the base clears
// its own).
TEST_F(OutboundPacketStoreTest, TheSenderOfANotedWorkFileIsThePacketStoreOfItsDirectory) {
  std::ofstream(root / "outbound.015" / ".zorblin-pkt.abc123.tmp") << "half";
  // The named work file does not exist; only its directory and name shape pick the store, whose
  // ClearLeftovers then removes the other work file found there.
  const auto sender = SenderOfWork(pc.files, (root / "outbound.015" / ".zorblin-pkt.0f0f0f.tmp").string());
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(sender->Place(), (root / "outbound.015").string());
  EXPECT_EQ(sender->ClearLeftovers(), std::vector<std::string>{".zorblin-pkt.abc123.tmp"});
  EXPECT_EQ(sender->LeftoverRemoved(".zorblin-pkt.abc123.tmp"),
            "its unfinished file .zorblin-pkt.abc123.tmp was removed from the outbound.");
  // A netmail base's work file, a name of another shape, a bare work name with no directory and an
  // empty string all give no sender.
  for (const std::string& noted : {(root / "netmail" / "zr1a2b3c.tmp").string(), std::string("netmail.jhr@1224"),
                                  std::string(".zorblin-pkt.abc123.tmp"), std::string()}) {
    EXPECT_EQ(SenderOfWork(pc.files, noted), nullptr) << noted;
  }
  EXPECT_EQ(SenderOfQueued(pc.files, ""), nullptr);
  // An empty path gives no sender, while a queued packet's path gives one.
  EXPECT_NE(SenderOfQueued(pc.files, (root / "outbound" / "139c0064.cut").string()), nullptr);
}

}  // namespace
}  // namespace zorblin
