// A netmail packet already in the outbound, read back by the packet writer
// that adds an AreaFix request to it, and by the look that tells whether a
// sent request is still queued. The input's first byte: bit 0 puts a packet
// header for the hub before the rest of the input, bit 1 puts the two 0 bytes
// that end a packet after it; the whole is the packet found in the outbound.

#include <filesystem>

#include "common/config/hub_sending.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "netmail/outbound_names.h"
#include "netmail/outbound_packet_store.h"
#include "netmail/packet_bytes.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "outbound_packet";
constexpr FidoAddress kOwn{1, 234, 56, 0};
constexpr FidoAddress kHub{1, 234, 5, 0};

std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Whether a packet found can take one more message, read from its bytes by
// the type-2+ header's layout: whole, ended by its two 0 bytes, and addressed
// to the hub (a header may leave both zones 0).
bool TakesMore(std::string_view bytes) {
  if (bytes.size() < packet_layout::kHeaderSize + kPacketEnd.size() || !bytes.ends_with(kPacketEnd)) return false;
  const std::uint16_t zone = Word(bytes, 48) != 0 ? Word(bytes, 48) : Word(bytes, 36);
  return Word(bytes, 2) == kHub.node && Word(bytes, 22) == kHub.net && Word(bytes, 52) == kHub.point &&
         (zone == 0 || zone == kHub.zone);
}

OutgoingNetmail Request(std::string_view msgid) {
  return {"Demo Sysop", kOwn, "AreaFix", kHub, "PASSWORD", false, {std::string(msgid), "+ECHO_A", "---"}};
}

}  // namespace

void FuzzOutboundPacket(std::span<const std::uint8_t> input) {
  if (input.empty()) return;
  FuzzRun run;
  const std::filesystem::path outbound = run.machine.directory.Path() / "outbound";
  std::filesystem::create_directory(outbound);
  std::string found;
  if (input[0] & 1) found = PacketHeaderBytes({{2, 250, 12, 0}, kHub, run.machine.clock.Now(), "PKTPW"});
  found += AsText(input.subspan(1));
  if (input[0] & 2) found += kPacketEnd;
  const std::string packetName = "outbound/" + OutboundBase("", kHub).string() + "." +
                                 PacketExtension(PacketFlavour::Normal);
  run.machine.directory.Write(packetName, found);

  OutboundPacketStore store(run.machine.files, outbound.string(), PacketFlavour::Normal, "PKTPW", 0);
  constexpr std::string_view kFirst = "\x01MSGID: 1:234/56 0000abcd";
  constexpr std::string_view kSecond = "\x01MSGID: 1:234/56 0000abce";
  StoreOutcome outcome;
  try {
    outcome = store.Store(Request(kFirst), run.machine.clock, {});
  } catch (...) {
    RuleBroken(kName, "storing beside a packet found says what happened and never throws");
  }
  const std::set<std::string> names = NamesIn(outbound);
  Require(names.size() == 1, kName, "the outbound holds the packet and nothing else: no work file, no busy flag");
  const std::string after = run.machine.directory.Read(packetName);
  if (!found.empty() && !TakesMore(found)) {
    Require(!outcome.stored && outcome.failure.size() == 3, kName, "a packet that cannot take more is said why");
    Require(after == found, kName, "a packet that cannot take more is left byte for byte");
    return;
  }
  Require(outcome.stored && outcome.path == (run.machine.directory.Path() / packetName).string(), kName,
          "the request goes into the hub's packet");
  const std::string_view kept =
      found.empty() ? std::string_view(after).substr(0, packet_layout::kHeaderSize)
                    : std::string_view(found).substr(0, found.size() - kPacketEnd.size());
  Require(after.starts_with(kept) && after.ends_with(kPacketEnd), kName,
          "the packet keeps what it held and is ended again");
  Require(store.StillQueued(outcome.path, kFirst), kName, "the request is found queued in its packet");

  // What the writer wrote it takes more of.
  const auto ends = ReadPacketEnds(after);
  Require(ends && ends->terminated && TakesMore(after), kName, "a packet written can take one more message");
  const StoreOutcome second = store.Store(Request(kSecond), run.machine.clock, {});
  Require(second.stored && store.StillQueued(outcome.path, kFirst) && store.StillQueued(outcome.path, kSecond), kName,
          "a second request joins the first in the packet");
}

}  // namespace zorblin::fuzz
