#include "setup/hub_node_lines.h"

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

const Network* NetworkOf(NodelistBook& book, const FidoAddress& address) {
  if (const Network* network = book.Networks().ForZone(address.zone)) return network;
  return book.Networks().Named("fidonet");
}

bool Typed(const FidoAddress& address) { return address.zone != 0 && address.net != 0; }

}  // namespace

bool HubNodelistFound(SetupContext& context, const FidoAddress& address) {
  NodelistBook& book = Book(context);
  const Network* network = NetworkOf(book, address);
  return network != nullptr && book.Lookup(*network, address).listFound;
}

std::vector<std::string> HubNodeLines(SetupContext& context, const FidoAddress& address, std::size_t width) {
  if (!Typed(address)) return {};
  NodelistBook& book = Book(context);
  const Network* network = book.Networks().ForZone(address.zone);
  if (network == nullptr) return {std::string(Cut("no network has zone " + std::to_string(address.zone), width))};
  const NodelistBook::Answer answer = book.Lookup(*network, address);
  if (!answer.listFound) return {};
  if (answer.node == nullptr) {
    return {std::string(Cut(NodeAddressText(address) + " is not", width)),
            std::string(Cut("in " + answer.listName, width))};
  }
  std::string status(StatusWord(answer.node->entry.status));
  status.front() = UpperCharacter(status.front());
  return {std::string(Cut(ShownText(answer.node->entry.system), width)),
          std::string(Cut(status + ", " + ShownText(answer.node->entry.location), width))};
}

}  // namespace zorblin
