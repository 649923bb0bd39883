#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/config/networks.h"
#include "nodelist/nodelist_read.h"

namespace zorblin {

// The nodelists of a run, read on demand: a program keeps one in its
// context and asks it for the entry of an address. Each ask of an address
// not yet known is one pass over the network's list, keeping the entries of
// that address and of every address announced with Want before; an address
// asked again costs nothing. Memory grows with the entries kept, never with
// the list.
class NodelistBook {
 public:
  NodelistBook(const platform::FileSystem& files, NetworkTable networks, std::string fidonetNaPath);

  // Addresses the next pass over `network`'s list keeps as well (a menu's
  // hubs, the moderators of a screen), so that one pass serves them all.
  void Want(const Network& network, const std::vector<FidoAddress>& addresses);

  struct Answer {
    bool listFound = false;
    std::string listName;              // the files read, for the sentences
    const FoundNode* node = nullptr;   // none: not listed; valid while the book lives
  };
  Answer Lookup(const Network& network, const FidoAddress& address);

  // The faults of the files read since the last call, each once per run.
  std::vector<std::string> TakeNotices();

  const NetworkTable& Networks() const { return networks_; }

 private:
  struct Shelf {
    std::string network;
    bool listFound = false;
    std::string listName;
    std::vector<FidoAddress> asked;
    std::vector<std::optional<FoundNode>> found;
    std::vector<FidoAddress> pending;
  };
  Shelf& ShelfOf(const Network& network);
  void Read(const Network& network, Shelf& shelf);

  const platform::FileSystem& files_;
  NetworkTable networks_;
  std::string fidonetNaPath_;
  std::vector<Shelf> shelves_;
  std::vector<std::string> notices_;
  std::set<std::string> named_;
};

}  // namespace zorblin
