/*
 * Answers nodelist questions about a hub's address for the setup screens. A NodelistBook is built
 * in the context on first use, from the networks now in the INI and the configured fidonetNaPath,
 * and is reused by later calls. Each public function finds the network for the address's zone,
 * looks the address up, and turns the answer into a flag, two display lines or a one-line summary.
 * A lookup that throws runtime_error counts as no list found.
 */
#include "setup/hub_node_lines.h"

#include <optional>
#include <stdexcept>

#include "common/config/networks.h"
#include "common/text/text_helpers.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

NodelistBook& Book(SetupContext& context) {
  if (!context.nodelists) {
    // The networks as ZORBLIN.INI names them now; its faults are the review's to tell.
    std::vector<std::string> ignored;
    context.nodelists.emplace(context.session.machine.files, ReadNetworks(context.ini, ignored),
                              context.session.config.fidonetNaPath);
  }
  return *context.nodelists;
}

// Falls back to the network named "fidonet" when no network claims the zone, for example while the
// address is not typed yet.
const Network* NetworkOf(NodelistBook& book, const FidoAddress& address) {
  if (const Network* network = book.Networks().ForZone(address.zone)) return network;
  return book.Networks().Named("fidonet");
}

// An address counts as typed once both its zone and its net are non-zero; a node of 0 is allowed.
bool Typed(const FidoAddress& address) { return address.zone != 0 && address.net != 0; }

// A list that cannot be read (gone since it was found, unreadable) counts
// as none: the screens stay as they are without one.
NodelistBook::Answer Lookup(NodelistBook& book, const Network& network, const FidoAddress& address) {
  try {
    return book.Lookup(network, address);
  } catch (const std::runtime_error&) {
    return {};
  }
}

// Raises the first letter of the status word, so "hub" becomes "Hub".
std::string StatusName(NodeStatus status) {
  std::string name(StatusWord(status));
  name.front() = UpperCharacter(name.front());
  return name;
}

// The answer for a typed address of a known network; none otherwise.
std::optional<NodelistBook::Answer> LookupTyped(SetupContext& context, const FidoAddress& address) {
  // Unlike HubNodelistFound, there is no fidonet fallback here: an untyped address or an unknown
  // zone gives no answer.
  if (!Typed(address)) return std::nullopt;
  NodelistBook& book = Book(context);
  const Network* network = book.Networks().ForZone(address.zone);
  if (network == nullptr) return std::nullopt;
  return Lookup(book, *network, address);
}

}  // namespace

bool HubNodelistFound(SetupContext& context, const FidoAddress& address) {
  NodelistBook& book = Book(context);
  const Network* network = NetworkOf(book, address);
  return network != nullptr && Lookup(book, *network, address).listFound;
}

std::vector<std::string> HubNodeLines(SetupContext& context, const FidoAddress& address, std::size_t width) {
  if (!Typed(address)) return {};
  NodelistBook& book = Book(context);
  const Network* network = book.Networks().ForZone(address.zone);
  // An unknown zone is worth telling in the Address Entry window, so it gets one line cut to the
  // width.
  if (network == nullptr) return {std::string(Cut("no network has zone " + std::to_string(address.zone), width))};
  const NodelistBook::Answer answer = Lookup(book, *network, address);
  if (!answer.listFound) return {};
  // The list was read but does not hold the address: two lines name the address and the list.
  if (answer.node == nullptr) {
    return {std::string(Cut(NodeAddressText(address) + " is not", width)),
            std::string(Cut("in " + answer.listName, width))};
  }
  return {std::string(Cut(ShownText(answer.node->entry.system), width)),
          std::string(Cut(StatusName(answer.node->entry.status) + ", " + ShownText(answer.node->entry.location), width))};
}

std::string HubNodeSummary(SetupContext& context, const FidoAddress& address) {
  const auto answer = LookupTyped(context, address);
  if (!answer || !answer->listFound) return {};
  if (answer->node == nullptr) return "not listed";
  // Padding the status to seven columns lines up the system names in the hub list.
  return PadText(StatusName(answer->node->entry.status), ' ', 7) + ShownText(answer->node->entry.system);
}

}  // namespace zorblin
