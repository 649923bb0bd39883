/*
 * Gives the screens nodelist answers by address. Each address is mapped to a network by its zone,
 * and its entry is read through one NodelistBook kept in the context and made on first use. The
 * file also holds the wording helpers for status, summary, sysop comparison and send warnings.
 */
#include "browser/node_facts.h"

#include <stdexcept>

#include "browser/browser_context.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// The book is built on the first call only and reused afterwards, so no list is opened until a
// screen asks.
NodelistBook& Book(BrowserContext& context) {
  if (!context.nodelists) {
    context.nodelists.emplace(context.session.machine.files, context.networks, context.session.config.fidonetNaPath);
  }
  return *context.nodelists;
}

// Blanks for underscores, runs of blanks as one, capitals: how two ways of
// writing one name are compared.
std::string NameKey(std::string_view name) {
  // For example, "John_Doe " and "JOHN  DOE" both become "JOHN DOE".
  const std::string shown = ShownText(name);
  std::string key;
  for (const char c : WithoutOuterBlanks(shown)) {
    // A blank is skipped when the last kept character is already a blank, so each run becomes one
    // blank.
    if (c == ' ' && !key.empty() && key.back() == ' ') continue;
    key.push_back(UpperCharacter(c));
  }
  return key;
}

}  // namespace

NodelistBook::Answer LookupNode(BrowserContext& context, const FidoAddress& address) {
  // A zone no network claims gets an empty Answer, the same as having no list.
  const Network* network = context.networks.ForZone(address.zone);
  if (!network) return {};
  try {
    return Book(context).Lookup(*network, address);
  } catch (const std::runtime_error&) {
    // A list that went away or cannot be read between its finding and its
    // reading: the screens go on as without one.
    return {};
  }
}

void WantNodes(BrowserContext& context, const std::vector<FidoAddress>& addresses) {
  for (const FidoAddress& address : addresses) {
    // Addresses in zones that no network claims are skipped.
    if (const Network* network = context.networks.ForZone(address.zone)) Book(context).Want(*network, {address});
  }
}

std::string StatusName(NodeStatus status) {
  std::string name(StatusWord(status));
  // Only the first character is raised; an empty word stays empty.
  if (!name.empty()) name.front() = UpperCharacter(name.front());
  return name;
}

std::string NodeSummary(const FoundNode& found) {
  return ShownText(found.entry.system) + ", " + ShownText(found.entry.location) + " (" +
         StatusName(found.entry.status) + ")";
}

bool SameSysop(std::string_view name, std::string_view listed) { return NameKey(name) == NameKey(listed); }

std::string SendWarning(const FidoAddress& hub, const NodelistBook::Answer& answer) {
  // Without a list there is nothing to warn of.
  if (!answer.listFound) return {};
  const std::string address = NodeAddressText(hub);
  if (!answer.node) return address + " is not in " + answer.listName + ".";
  switch (answer.node->entry.status) {
    case NodeStatus::Down: return address + " is Down in " + answer.listName + ".";
    case NodeStatus::Hold: return address + " is on Hold in " + answer.listName + ".";
    // Every other status counts as reachable, so no warning is given.
    default: return {};
  }
}

}  // namespace zorblin
