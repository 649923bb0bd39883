#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"
#include "nodelist/node_entry.h"

namespace zorblin {

// Follows a nodelist or a Boss pointlist line by line, placing each line at
// its address (Zone and Region/Host set the net, the others are nodes of
// it; after "Boss,2:5020/100" lines are its points; "Point" lines are points
// of the node before), and keeps the first entry of each wanted address.
// Only lines in a wanted net are read whole: the list is passed at the
// speed of its line ends.
class NodeScan {
 public:
  NodeScan(std::vector<FidoAddress> wanted, std::uint16_t defaultZone);

  // Called for every line of the list: an ordinary node of a net nobody
  // asked for is passed here, anything else read whole.
  void Take(std::string_view line, int lineNumber) {
    if (line.empty() || line.front() == ';') return;
    if (line.front() == ',' && netKnown_ && !boss_ && !netWanted_) {
      if (const auto number = PlainNodeNumber(line)) {
        lastNode_ = FidoAddress{zone_, net_, *number, 0};
        return;
      }
    }
    TakeWhole(line, lineNumber);
  }

  // Whether the ordinary nodes ahead may be passed unread: they are of a
  // net nobody asked for. Passed() is told the last of those passed.
  bool PassesNodeLines() const { return netKnown_ && !boss_ && !netWanted_; }
  void Passed(std::string_view lastLine) {
    if (const auto number = PlainNodeNumber(lastLine)) lastNode_ = FidoAddress{zone_, net_, *number, 0};
  }

  // The first entry of each wanted address, in the order asked.
  const std::vector<std::optional<NodeEntry>>& Found() const { return found_; }

  // Lines that are not entries (unknown keyword, bad number, too few
  // fields, a node where no net is known): how many and the first.
  int JunkLines() const { return junk_; }
  int FirstJunk() const { return firstJunk_; }
  // A wanted address listed again: the first such address and line.
  std::optional<FidoAddress> Duplicate() const { return duplicate_; }
  int DuplicateLine() const { return duplicateLine_; }

 private:
  static std::optional<std::uint16_t> PlainNodeNumber(std::string_view line);
  void TakeWhole(std::string_view line, int lineNumber);
  void Junk(int lineNumber);
  std::optional<FidoAddress> Place(const LineStart& start, int lineNumber);
  void Keep(const FidoAddress& address, const LineStart& start, int lineNumber);
  bool NetWanted(const FidoAddress& address) const;

  std::vector<FidoAddress> wanted_;
  std::vector<std::optional<NodeEntry>> found_;
  std::uint16_t zone_;
  std::uint16_t net_ = 0;
  bool netKnown_ = true;
  bool netWanted_ = false;  // the net of zone_ and net_ holds a wanted address
  std::optional<FidoAddress> lastNode_;
  std::optional<FidoAddress> boss_;
  int junk_ = 0;
  int firstJunk_ = 0;
  std::optional<FidoAddress> duplicate_;
  int duplicateLine_ = 0;
};

// The number of an ordinary node's line (",123,..."), when it is one: the
// same reading as DecimalWord, walked here in the loop every line of the
// list goes through.
inline std::optional<std::uint16_t> NodeScan::PlainNodeNumber(std::string_view line) {
  const char* at = line.data() + 1;
  const char* const end = line.data() + line.size();
  std::uint32_t value = 0;
  for (; at < end && static_cast<unsigned>(*at - '0') <= 9; ++at) {
    value = value * 10 + static_cast<unsigned>(*at - '0');
    if (value > 0xFFFF) return std::nullopt;
  }
  const auto digits = at - (line.data() + 1);
  if (digits == 0 || digits > 5 || at == end || *at != ',') return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace zorblin
