/*
 * Walks a list's lines in order and keeps, for each wanted address, the first entry that names it.
 * TakeWhole reads a line's start. Place turns it into an address using the zone, net, last node
 * and Boss that earlier lines left. Keep reads the fields only for wanted addresses. Lines that
 * cannot be placed or read count as junk.
 */
#include "nodelist/node_scan.h"

#include <algorithm>

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

NodeStatus StatusOf(LineKeyword keyword, bool point) {
  switch (keyword) {
    case LineKeyword::Zone: return NodeStatus::Zone;
    case LineKeyword::Region: return NodeStatus::Region;
    case LineKeyword::Host: return NodeStatus::Host;
    case LineKeyword::Hub: return NodeStatus::Hub;
    case LineKeyword::Pvt: return NodeStatus::Pvt;
    case LineKeyword::Hold: return NodeStatus::Hold;
    case LineKeyword::Down: return NodeStatus::Down;
    case LineKeyword::Point: return NodeStatus::Point;
    default: return point ? NodeStatus::Point : NodeStatus::Node;
  }
}

}  // namespace

NodeScan::NodeScan(std::vector<FidoAddress> wanted, std::uint16_t defaultZone)
    : wanted_(std::move(wanted)), found_(wanted_.size()), zone_(defaultZone) {
  netWanted_ = NetWanted(FidoAddress{zone_, net_, 0, 0});
}

void NodeScan::Junk(int lineNumber) {
  if (junk_++ == 0) firstJunk_ = lineNumber;
}

bool NodeScan::NetWanted(const FidoAddress& address) const {
  return std::any_of(wanted_.begin(), wanted_.end(), [&](const FidoAddress& wanted) {
    return wanted.zone == address.zone && wanted.net == address.net;
  });
}

void NodeScan::TakeWhole(std::string_view line, int lineNumber) {
  // The line must not be empty. A line of only blanks and tabs is passed over without counting as
  // junk.
  if ((line.front() == ' ' || line.front() == '\t') && WithoutOuterWhiteSpace(line).empty()) return;
  const LineStart start = ReadLineStart(line);
  if (const auto address = Place(start, lineNumber)) {
    if (NetWanted(*address)) Keep(*address, start, lineNumber);
  }
}

// The address of the line, the placing state moved on; none for a line
// that names no system (a Boss line) or cannot be placed.
std::optional<FidoAddress> NodeScan::Place(const LineStart& start, int lineNumber) {
  switch (start.keyword) {
    case LineKeyword::Unknown: Junk(lineNumber); return std::nullopt;
    case LineKeyword::Boss: {
      // In "Boss,2:5020/100,..." the lines after it are the node's points. An address that has a
      // point, or no address at all, is junk and leaves the net unknown.
      const std::string_view text = WithoutOuterWhiteSpace(start.rest.substr(0, start.rest.find(',')));
      boss_ = ParseFidoAddress(text);
      if (boss_ && boss_->point != 0) boss_.reset();
      if (!boss_) Junk(lineNumber);
      netKnown_ = boss_.has_value();
      lastNode_ = boss_;
      return std::nullopt;
    }
    case LineKeyword::Zone:
    case LineKeyword::Region:
    case LineKeyword::Host:
      boss_.reset();
      lastNode_.reset();
      // A missing or zero number leaves the net unknown, so the lines after it are junk until the
      // next good Zone, Region or Host. "Zone,2" gives 2:2/0; a Region or Host keeps the current
      // zone.
      netKnown_ = start.number.has_value() && *start.number != 0;
      if (!netKnown_) {
        Junk(lineNumber);
        return std::nullopt;
      }
      if (start.keyword == LineKeyword::Zone) zone_ = *start.number;
      net_ = *start.number;
      netWanted_ = NetWanted(FidoAddress{zone_, net_, 0, 0});
      lastNode_ = FidoAddress{zone_, net_, 0, 0};
      return lastNode_;
    case LineKeyword::Point:
      // A point belongs to the last node: after ",100,..." in net 2:5020, the line "Point,5,..."
      // gives 2:5020/100.5.
      if (!start.number || !lastNode_ || !netKnown_) break;
      return FidoAddress{lastNode_->zone, lastNode_->net, lastNode_->node, *start.number};
    default:
      if (!start.number || !netKnown_) break;
      // Under a Boss, any other line, Hub, Pvt, Hold and Down included, is a point of the Boss,
      // and the last node stays the Boss.
      if (boss_) return FidoAddress{boss_->zone, boss_->net, boss_->node, *start.number};
      lastNode_ = FidoAddress{zone_, net_, *start.number, 0};
      return lastNode_;
  }
  Junk(lineNumber);
  return std::nullopt;
}

void NodeScan::Keep(const FidoAddress& address, const LineStart& start, int lineNumber) {
  const auto wanted = std::find(wanted_.begin(), wanted_.end(), address);
  if (wanted == wanted_.end()) return;
  NodeEntry entry;
  if (!ReadEntryFields(start.rest, entry)) {
    Junk(lineNumber);
    return;
  }
  // The first entry for an address wins; only the first duplicate's address and line number are
  // recorded.
  std::optional<NodeEntry>& slot = found_[static_cast<std::size_t>(wanted - wanted_.begin())];
  if (slot) {
    if (!duplicate_) {
      duplicate_ = address;
      duplicateLine_ = lineNumber;
    }
    return;
  }
  entry.address = address;
  // Under a Boss, a line with no status keyword gets Point, while a Hub or Pvt line there keeps
  // its own status.
  entry.status = StatusOf(start.keyword, boss_.has_value());
  entry.line = lineNumber;
  slot = std::move(entry);
}

}  // namespace zorblin
