#include "browser/network_pane.h"

#include <algorithm>
#include <utility>

#include "common/config/networks.h"

namespace zorblin {

bool NetworkPane::HasZoneOf(std::uint16_t zone) const {
  return std::find(zones.begin(), zones.end(), zone) != zones.end();
}

NetworkPanes::NetworkPanes() {
  NetworkPane fidonet;
  fidonet.name = kFidonetName;
  panes_.push_back(std::move(fidonet));
}

bool NetworkPanes::Show(std::size_t pane) {
  if (pane >= panes_.size() || pane == shown_) return false;
  shown_ = pane;
  return true;
}

void NetworkPanes::SetOthernets(std::vector<NetworkPane> othernets) {
  panes_.resize(1);
  for (NetworkPane& pane : othernets) panes_.push_back(std::move(pane));
  shown_ = 0;
}

std::size_t NetworkPanes::PaneOfZone(std::uint16_t zone) const {
  for (std::size_t pane = 1; pane < panes_.size(); ++pane) {
    if (panes_[pane].HasZoneOf(zone)) return pane;
  }
  return 0;
}

}  // namespace zorblin
