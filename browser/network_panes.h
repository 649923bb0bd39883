#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/network_pane.h"
#include "common/tags/tagged_list.h"

namespace zorblin {

struct BrowserContext;

// The browser's networks as the screens and flows use them: loading the
// othernets' lists, switching the one shown, and what needs the whole
// context (the hubs, the area configuration). Each network's own state is a
// NetworkPane (network_pane.h).

// After the hubs' addresses are chosen: FidoNet, then every othernet that
// has one of the configured hubs and whose list lies beside FIDONET.NA, in
// the order of its first hub. Without such a network the browser is as it
// always was: one list, no network named anywhere. Notices of lists that
// could not be read are kept for the start.
void LoadNetworkLists(BrowserContext& context);

// True when the list window can switch networks (more than FidoNet).
bool SeveralNetworks(const BrowserContext& context);

// ALT-N: the next network (after the last, FidoNet again) becomes the one
// shown, with its list, tags and offered echos. While file echos are shown
// it is the next network that has a file-echo list, its file echos shown.
// False, nothing changed, when there is no such other network.
bool ShowNextNetwork(BrowserContext& context);
// Shows the list of kind `kind` of the network of pane `pane` (as ALT-N
// does, without the wrap); its echos unless told otherwise.
void ShowNetwork(BrowserContext& context, std::size_t pane, ListKind kind = ListKind::Echos);

// True when a network shown has a file-echo list (ALT-F has somewhere to go).
bool HasFileEchoLists(const BrowserContext& context);

// ALT-F: the file echos of the network shown in place of its echos, or its
// echos again. False, nothing changed, when it has no file-echo list.
bool SwitchListKind(BrowserContext& context);

// The pane a hub's zone belongs to: the othernet that claims it, else
// FidoNet, which keeps every zone no othernet's list claims (as before
// networks, every hub was on the one list).
std::size_t PaneOfZone(const BrowserContext& context, std::uint16_t zone);
bool ZoneOfShownNetwork(const BrowserContext& context, std::uint16_t zone);

// The configuration's hubs (0-based) that belong to network `pane`, in
// order; its echos and its file echos go to the same hubs.
std::vector<int> HubsOfPane(const BrowserContext& context, std::size_t pane);

// The tags of network `pane`'s list of kind `kind`; none where it has no
// such list.
const TaggedList& TagsOfPane(const BrowserContext& context, std::size_t pane, ListKind kind = ListKind::Echos);

// "Is this echo of the list shown linked here?" With several networks an
// area of the tosser counts in the network of the addresses its line names.
// A file echo is asked of the tick processor's file areas.
bool LinkedInShownNetwork(const BrowserContext& context, std::string_view tag);

// The tags of every network together, echos and file echos: leaving the
// list while another one is shown still sends the tags of the others.
int TagCountOfAllNetworks(const BrowserContext& context);

// "fsxnet" for the frames; empty while only FidoNet is known.
std::string ShownNetworkLabel(const BrowserContext& context);

// What the list window's frame says of the list shown: "Echos of fsxnet",
// "File echos of fidonet"; empty for FidoNet's echos while only FidoNet is
// known (the frame keeps "Available Echos").
std::string ShownListTitle(const BrowserContext& context);

}  // namespace zorblin
