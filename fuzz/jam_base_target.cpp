// A JAM netmail base of any bytes: listed, read, cleared of what no index
// names, and written to. The input holds the three files: two 16-bit
// little-endian lengths (the .jhr's, the .jdx's), then the .jhr, the .jdx
// and, in the rest, the .jdt.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "netmail/jam/jam_store.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "jam_base";

// Every message the store reads, by number: its key and subject.
std::map<std::uint32_t, std::string> ReadAll(const JamStore& store) {
  std::map<std::uint32_t, std::string> read;
  const MessageListing listing = store.ListSince(nullptr, 0);
  for (const ListedMessage& listed : listing.messages) {
    Require(listed.number <= listing.mark.highestNumber, kName, "no message listed above the mark");
    const auto message = store.Read(listed);
    if (!message) continue;
    Require(message->number == listed.number, kName, "a message keeps its listed number");
    for (const std::string& line : message->lines) {
      Require(line.find('\r') == std::string::npos, kName, "lines are split at every CR");
    }
    read[listed.number] = message->key + "|" + message->subject;
  }
  Require(store.ListSince(&listing.mark, 0).messages.empty(), kName, "nothing is new since a fresh mark");
  return read;
}

}  // namespace

void FuzzJamBase(std::span<const std::uint8_t> input) {
  if (input.size() < 4) return;
  const std::size_t jhrLength = input[0] | input[1] << 8;
  const std::size_t jdxLength = input[2] | input[3] << 8;
  const std::string_view rest = AsText(input).substr(4);
  const std::string_view jhr = rest.substr(0, std::min(jhrLength, rest.size()));
  const std::string_view jdx = rest.substr(jhr.size(), std::min(jdxLength, rest.size() - jhr.size()));
  const std::string_view jdt = rest.substr(jhr.size() + jdx.size());
  FuzzRun run;
  run.machine.directory.Write("netmail.jhr", jhr);
  run.machine.directory.Write("netmail.jdx", jdx);
  run.machine.directory.Write("netmail.jdt", jdt);

  JamStore store(run.machine.files, (run.machine.directory.Path() / "netmail").string());
  const bool readable = store.Unreadable().empty();
  const std::map<std::uint32_t, std::string> before = ReadAll(store);
  store.ClearLeftovers();
  Require(ReadAll(store) == before, kName, "clearing leftovers takes no message the index names");
  // What the write starts from: clearing may have cut a header no index names.
  const std::string cleared = run.machine.directory.Read("netmail.jhr");

  const OutgoingNetmail request{"Sysop", {2, 5020, 999, 0}, "AreaFix", {2, 5020, 100, 0}, "FUZZPW", false,
                                {"\x01MSGID: 2:5020/999 00000001", "+ECHO_A", "---"}};
  const StoreOutcome outcome = store.Store(request, run.machine.clock, {});
  if (!outcome.stored) {
    Require(!outcome.failure.empty(), kName, "a message not stored is said why");
    Require(run.machine.directory.Read("netmail.jhr") == cleared, kName, "a failed write changes no header");
    return;
  }
  Require(readable || jhr.size() < 1024, kName, "only a base that reads, or has no base header yet, is written to");
  std::map<std::uint32_t, std::string> after = ReadAll(store);
  Require(after.contains(outcome.number), kName, "the message stored is listed and read");
  Require(after[outcome.number].ends_with("|FUZZPW"), kName, "the message stored reads back as written");
  after.erase(outcome.number);
  Require(after == before, kName, "a write changes no other message");
}

}  // namespace zorblin::fuzz
