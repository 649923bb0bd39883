/*
 * Keeps the list window's network panes. FidoNet's echo pane is always at index 0, with the
 * othernets after it, and file-echo panes sit in a separate vector matched to their network by
 * name. The list shown is the pair shown_ and showsFileEchos_, which SetOthernets and SetFileEchos
 * both reset to FidoNet's echos.
 */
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

bool NetworkPanes::Show(std::size_t pane, ListKind kind) {
  if (pane >= panes_.size() || (pane == shown_ && kind == ShownKind())) return false;
  if (kind == ListKind::FileEchos && FileEchosOf(pane) == nullptr) return false;
  shown_ = pane;
  showsFileEchos_ = kind == ListKind::FileEchos;
  return true;
}

void NetworkPanes::SetOthernets(std::vector<NetworkPane> othernets) {
  // resize(1) keeps FidoNet's pane, with its list and tags, and drops every othernet known before.
  panes_.resize(1);
  for (NetworkPane& pane : othernets) panes_.push_back(std::move(pane));
  shown_ = 0;
  showsFileEchos_ = false;
}

NetworkPane* NetworkPanes::FileEchosOf(std::size_t pane) {
  // Runs the const search and removes const from its result, as the object itself is not const
  // here.
  return const_cast<NetworkPane*>(std::as_const(*this).FileEchosOf(pane));
}

const NetworkPane* NetworkPanes::FileEchosOf(std::size_t pane) const {
  if (pane >= panes_.size()) return nullptr;
  const auto found = std::find_if(fileEchos_.begin(), fileEchos_.end(),
                                  [&](const NetworkPane& files) { return files.name == panes_[pane].name; });
  return found == fileEchos_.end() ? nullptr : &*found;
}

void NetworkPanes::SetFileEchos(std::vector<NetworkPane> fileEchos) {
  fileEchos_ = std::move(fileEchos);
  for (NetworkPane& files : fileEchos_) files.kind = ListKind::FileEchos;
  shown_ = 0;
  showsFileEchos_ = false;
}

std::size_t NetworkPanes::PaneOfZone(std::uint16_t zone) const {
  // Starting at 1 leaves FidoNet out: any zone no othernet claims falls to pane 0.
  for (std::size_t pane = 1; pane < panes_.size(); ++pane) {
    if (panes_[pane].HasZoneOf(zone)) return pane;
  }
  return 0;
}

}  // namespace zorblin
