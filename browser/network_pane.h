#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "areafix/request_journal.h"
#include "common/fido/fido_address.h"
#include "common/tags/tagged_list.h"
#include "index/lists/list_descriptions.h"
#include "index/table/echo_tag_list.h"

namespace zorblin {

// An echo only a hub's list offers, with the hub and the list's description.
struct OfferedEntry {
  FidoAddress hub;
  OfferedEcho echo;
};

// Which of a network's two lists a pane holds: its echos, or its file echos
// (FILEBONE.NA, an othernet's file list), which a FileFix robot links.
enum class ListKind { Echos, FileEchos };

// One network the list window can show: its list, the echos tagged in it and
// the echos only its hubs offer. The first is always FidoNet, whose list is
// the configured index; the others are the othernets that have a hub and a
// list. Each network keeps its own while another one is shown.
struct NetworkPane {
  std::string name;                       // "fidonet", "fsxnet"
  ListKind kind = ListKind::Echos;
  std::string listFile;                   // "FSXNET.NA"; FidoNet's is the index
  std::vector<std::uint16_t> zones;       // hub zones of its own (FidoNet: none, see PaneOfZone)
  // The titles of a list read whole (an othernet's, or FidoNet's when it is
  // a comma list or another list than FIDONET.NA), entry i of its list:
  // bytes held in one block, read in the list's charset when shown.
  ListDescriptions descriptions;
  EchoTagList echos;
  TaggedList tagged;
  // Entries from this index on are echos only a hub's list offers (see
  // offered_echos.h); the index itself ends before it.
  int firstOfferedIndex = -1;
  std::vector<OfferedEntry> offered;

  bool HasZoneOf(std::uint16_t zone) const;
};

// The networks the list window can show, and which one it shows. FidoNet
// alone, shown, until the othernets' lists are read.
//
// The panes counted and indexed are the networks' echos, FidoNet's first;
// a network's file echos are a pane of their own beside them, reached by
// FileEchosOf, so that whatever walks the networks' echos (the AreaFix
// request among them) never meets file echos. Shown() is the file-echo
// pane while one is shown; ShownIndex() is then its network's.
class NetworkPanes {
 public:
  NetworkPanes();

  std::size_t Count() const { return panes_.size(); }
  NetworkPane& operator[](std::size_t pane) { return panes_.at(pane); }
  const NetworkPane& operator[](std::size_t pane) const { return panes_.at(pane); }

  NetworkPane& Shown() { return showsFileEchos_ ? *FileEchosOf(shown_) : panes_[shown_]; }
  const NetworkPane& Shown() const { return showsFileEchos_ ? *FileEchosOf(shown_) : panes_[shown_]; }
  std::size_t ShownIndex() const { return shown_; }
  ListKind ShownKind() const { return showsFileEchos_ ? ListKind::FileEchos : ListKind::Echos; }
  // Makes the list of kind `kind` of network `pane` the one shown; false,
  // nothing changed, when there is no such list or it is shown already.
  bool Show(std::size_t pane, ListKind kind = ListKind::Echos);

  // The othernets after FidoNet, in place of those known before; FidoNet
  // keeps its list and tags and becomes the one shown. File-echo panes
  // are kept for the networks still there.
  void SetOthernets(std::vector<NetworkPane> othernets);

  // The file echos of network `pane`; none when it has no file-echo list.
  NetworkPane* FileEchosOf(std::size_t pane);
  const NetworkPane* FileEchosOf(std::size_t pane) const;
  // The networks' file-echo panes (kind FileEchos, named as their
  // network's pane), in place of those known before; FidoNet's echos
  // become the list shown.
  void SetFileEchos(std::vector<NetworkPane> fileEchos);

  // The pane a hub's zone belongs to: the othernet that claims it, else
  // FidoNet, which keeps every zone no othernet's list claims (as before
  // networks, every hub was on the one list).
  std::size_t PaneOfZone(std::uint16_t zone) const;
  bool ShowsZone(std::uint16_t zone) const { return PaneOfZone(zone) == shown_; }

 private:
  std::vector<NetworkPane> panes_;
  std::vector<NetworkPane> fileEchos_;
  std::size_t shown_ = 0;
  bool showsFileEchos_ = false;
};

}  // namespace zorblin
