/*
 * Builds the othernet panes at start and answers the browser's questions about networks: which one
 * is shown, which hubs and zones belong to each, and which tags are linked or tagged there. Hubs
 * go to a network by the network name in their origin, while zones go by each pane's zone list;
 * LoadNetworkLists joins the two by adding each named hub's zone to its pane. Every switch of pane
 * goes through ShowNetwork, which adds the hubs' offered echos only when the shown list changed.
 */
#include "browser/network_panes.h"

#include <utility>

#include "browser/browser_context.h"
#include "browser/file_echo_loading.h"
#include "browser/offered_echos.h"
#include "browser/start_notices.h"
#include "index/lists/list_kind.h"
#include "index/lists/network_list.h"
#include "index/lists/network_lists.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

std::vector<std::string> HubNetworks(const BrowserContext& context) {
  std::vector<std::string> names;
  // One name per used hub, indexed by hub number. With no origins the vector is empty, and
  // HubsOfPane then puts every hub in FidoNet's pane.
  if (!context.origins) return names;
  for (int hub = 0; hub < context.session.config.UsedHubCount(); ++hub) {
    names.push_back((*context.origins)[static_cast<std::size_t>(hub)].network);
  }
  return names;
}

// An othernet's echo list into its pane; false, with the reason kept for
// the start, when it could not be read or holds file echos.
bool ReadOthernetList(BrowserContext& context, const NetworkListFile& file, NetworkPane& pane) {
  const platform::FileSystem& files = context.session.machine.files;
  try {
    // Comma lists are not checked for file echos. Any other list whose opening lines hold a
    // file-echo list is refused, and its network gets no pane.
    if (CommaListFormatOfName(file.network.listFile) == CommaListFormat::None &&
        HoldsFileEchoList(OpeningListLines(files, file.path))) {
      KeepStartNotice(context,
                      {FileListAsEchoListNotice(file.network.listFile) + "; " + file.network.name + " is not listed"});
      return false;
    }
    NetworkList list = ReadNetworkList(files, file.path, file.network);
    if (auto notices = NetworkListNotices(file.network.listFile, list); !notices.empty()) {
      KeepStartNotice(context, std::move(notices));
    }
    pane.echos = std::move(list.tags);
    pane.descriptions = std::move(list.descriptions);
  } catch (const platform::DosError& error) {
    KeepStartNotice(context, {file.network.listFile + " could not be read (" + error.what() + "); " +
                              file.network.name + " is not listed"});
    return false;
  }
  return true;
}

}  // namespace

void LoadNetworkLists(BrowserContext& context) {
  std::vector<NetworkPane> othernets;
  const platform::FileSystem& files = context.session.machine.files;
  const std::vector<std::string> hubNetworks = HubNetworks(context);
  for (const NetworkListFile& file :
       FindNetworkLists(files, context.session.config.fidonetNaPath, context.networks, hubNetworks)) {
    NetworkPane pane;
    pane.name = file.network.name;
    pane.listFile = file.network.listFile;
    pane.zones = file.network.zones;
    // A hub put in the network by its "network" key brings its zone along.
    for (std::size_t hub = 0; hub < hubNetworks.size(); ++hub) {
      const std::uint16_t zone = context.session.config.hubs[hub].hubAddress.zone;
      if (hubNetworks[hub] == pane.name && !pane.HasZoneOf(zone)) pane.zones.push_back(zone);
    }
    if (ReadOthernetList(context, file, pane)) othernets.push_back(std::move(pane));
  }
  // Only networks whose list was read get a pane. SetOthernets also makes FidoNet's echos the list
  // shown.
  context.panes.SetOthernets(std::move(othernets));
  LoadFileEchoLists(context);
}

bool SeveralNetworks(const BrowserContext& context) { return context.panes.Count() > 1; }

void ShowNetwork(BrowserContext& context, std::size_t pane, ListKind kind) {
  // Nothing is added when that list is already shown or does not exist.
  if (!context.panes.Show(pane, kind)) return;
  // What the hubs of this network offer, from the latest answers.
  AddOfferedEchos(context);
}

bool ShowNextNetwork(BrowserContext& context) {
  if (!SeveralNetworks(context)) return false;
  const std::size_t count = context.panes.Count();
  const ListKind kind = context.panes.ShownKind();
  for (std::size_t step = 1; step < count; ++step) {
    // Steps wrap around: with three panes and pane 2 shown, pane 0 is tried first, then pane 1.
    // The shown pane is never tried, so while file echos are shown and only this network has them,
    // the result is false.
    const std::size_t pane = (context.panes.ShownIndex() + step) % count;
    if (kind == ListKind::Echos || context.panes.FileEchosOf(pane) != nullptr) {
      ShowNetwork(context, pane, kind);
      return true;
    }
  }
  return false;
}

bool HasFileEchoLists(const BrowserContext& context) {
  for (std::size_t pane = 0; pane < context.panes.Count(); ++pane) {
    if (context.panes.FileEchosOf(pane) != nullptr) return true;
  }
  return false;
}

bool SwitchListKind(BrowserContext& context) {
  const std::size_t pane = context.panes.ShownIndex();
  // Going back to echos always works, since every network has an echo pane.
  if (context.panes.ShownKind() == ListKind::FileEchos) {
    ShowNetwork(context, pane, ListKind::Echos);
    return true;
  }
  if (context.panes.FileEchosOf(pane) == nullptr) return false;
  ShowNetwork(context, pane, ListKind::FileEchos);
  return true;
}

std::size_t PaneOfZone(const BrowserContext& context, std::uint16_t zone) {
  return context.panes.PaneOfZone(zone);
}

bool ZoneOfShownNetwork(const BrowserContext& context, std::uint16_t zone) {
  // By the network's name: its file echos' pane shows the same network as
  // its echos' pane.
  return context.panes[context.panes.PaneOfZone(zone)].name == context.Shown().name;
}

std::vector<int> HubsOfPane(const BrowserContext& context, std::size_t pane) {
  std::vector<int> hubs;
  const std::vector<std::string> networks = HubNetworks(context);
  for (int hub = 0; hub < context.session.config.UsedHubCount(); ++hub) {
    // The hub's network: an othernet's by its name, else FidoNet.
    std::size_t of = 0;
    // Only othernets are matched, from pane 1 on. A hub whose network names no read othernet
    // counts as FidoNet's.
    if (!networks.empty()) {
      for (std::size_t p = 1; p < context.panes.Count(); ++p) {
        if (context.panes[p].name == networks[static_cast<std::size_t>(hub)]) of = p;
      }
    }
    if (of == pane) hubs.push_back(hub);
  }
  return hubs;
}

const TaggedList& TagsOfPane(const BrowserContext& context, std::size_t pane, ListKind kind) {
  // A network without a file-echo list gets this shared empty list, so callers need no null check.
  static const TaggedList kNone;
  if (kind == ListKind::Echos) return context.panes[pane].tagged;
  const NetworkPane* files = context.panes.FileEchosOf(pane);
  return files != nullptr ? files->tagged : kNone;
}

bool LinkedInShownNetwork(const BrowserContext& context, std::string_view tag) {
  const auto zoneFits = [&context](std::uint16_t zone) { return ZoneOfShownNetwork(context, zone); };
  if (context.Shown().kind == ListKind::FileEchos) {
    // With one network every link counts; with several, only links whose zone belongs to the shown
    // network, by ZoneOfShownNetwork.
    return SeveralNetworks(context) ? context.areas.FileLinkedHereIn(tag, zoneFits) : context.areas.FileLinkedHere(tag);
  }
  if (!SeveralNetworks(context)) return context.areas.LinkedHere(tag);
  return context.areas.LinkedHereIn(tag, zoneFits);
}

int TagCountOfAllNetworks(const BrowserContext& context) {
  int count = 0;
  for (std::size_t pane = 0; pane < context.panes.Count(); ++pane) {
    // Both kinds are summed for each pane; a network without file echos adds the empty list's
    // count.
    count += TagsOfPane(context, pane, ListKind::Echos).Count() + TagsOfPane(context, pane, ListKind::FileEchos).Count();
  }
  return count;
}

std::string ShownNetworkLabel(const BrowserContext& context) {
  // Empty with FidoNet alone, so a single-network screen shows no network name.
  return SeveralNetworks(context) ? context.Shown().name : std::string();
}

std::string ShownListTitle(const BrowserContext& context) {
  // A file-echo list always gets a title; an echo list gets one only when there are several
  // networks.
  if (context.Shown().kind == ListKind::FileEchos) return "File echos of " + context.Shown().name;
  const std::string network = ShownNetworkLabel(context);
  return network.empty() ? std::string() : "Echos of " + network;
}

}  // namespace zorblin
