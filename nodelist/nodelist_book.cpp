/*
 * Keeps one shelf per network name. On a shelf, asked lists the addresses already read and found
 * holds their entries at the same index. Pending holds addresses waiting for the next read.
 * Looking up an unknown address adds it to pending and reads the list once for every pending
 * address. Notices from all reads are gathered, each text once.
 */
#include "nodelist/nodelist_book.h"

#include <algorithm>
#include <utility>

namespace zorblin {

NodelistBook::NodelistBook(const platform::FileSystem& files, NetworkTable networks, std::string fidonetNaPath)
    : files_(files), networks_(std::move(networks)), fidonetNaPath_(std::move(fidonetNaPath)) {}

// A linear search by name adds a new shelf on first use. The reference it returns stays valid only
// until another shelf is added to the vector.
NodelistBook::Shelf& NodelistBook::ShelfOf(const Network& network) {
  for (Shelf& shelf : shelves_) {
    if (shelf.network == network.name) return shelf;
  }
  shelves_.push_back(Shelf{network.name, false, {}, {}, {}, {}});
  return shelves_.back();
}

void NodelistBook::Want(const Network& network, const std::vector<FidoAddress>& addresses) {
  Shelf& shelf = ShelfOf(network);
  for (const FidoAddress& address : addresses) {
    // An address already asked or pending is skipped, so no read repeats it.
    const bool known = std::find(shelf.asked.begin(), shelf.asked.end(), address) != shelf.asked.end() ||
                       std::find(shelf.pending.begin(), shelf.pending.end(), address) != shelf.pending.end();
    if (!known) shelf.pending.push_back(address);
  }
}

void NodelistBook::Read(const Network& network, Shelf& shelf) {
  const NodelistRead read = ReadNodelist(files_, SettingsFor(network, fidonetNaPath_), shelf.pending);
  shelf.listFound = read.listFound;
  shelf.listName = read.listName;
  // ReadNodelist returns one slot per pending address in the same order, so appending keeps
  // found[i] matched to asked[i].
  shelf.asked.insert(shelf.asked.end(), shelf.pending.begin(), shelf.pending.end());
  shelf.found.insert(shelf.found.end(), read.found.begin(), read.found.end());
  shelf.pending.clear();
  for (const std::string& notice : read.notices) {
    if (named_.insert(notice).second) notices_.push_back(notice);
  }
}

NodelistBook::Answer NodelistBook::Lookup(const Network& network, const FidoAddress& address) {
  Shelf& shelf = ShelfOf(network);
  auto asked = std::find(shelf.asked.begin(), shelf.asked.end(), address);
  if (asked == shelf.asked.end()) {
    Want(network, {address});
    Read(network, shelf);
    asked = std::find(shelf.asked.begin(), shelf.asked.end(), address);
  }
  // After the read the address is in asked, so this index has a found slot.
  const auto& found = shelf.found[static_cast<std::size_t>(asked - shelf.asked.begin())];
  return Answer{shelf.listFound, shelf.listName, found ? &*found : nullptr};
}

// named_ is kept, so a notice already handed over is not handed over again later in the run.
std::vector<std::string> NodelistBook::TakeNotices() { return std::exchange(notices_, {}); }

}  // namespace zorblin
