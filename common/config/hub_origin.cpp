/*
 * Decides, for each configured hub, which of our addresses requests go out from, and which netmail
 * place each network uses. It combines ZORBLIN.CFG, the ini file, the network table and the
 * tosser's addresses. ReadHubOrigins runs the steps in order: ini, networks, hub origins, the
 * general netmail place, per-network places, then no-answer days. Every step appends its notices
 * to one shared list. ChooseHubOrigin tries sources in a fixed order of preference and records
 * which one supplied the address.
 */
#include "common/config/hub_origin.h"

#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/fido/fido_address_text.h"

namespace zorblin {

namespace {

// A network without zones of its own (named only by a hub's "network" key)
// is taken to be the hub's zone.
bool InNetwork(const FidoAddress& address, const Network& network, const FidoAddress& hub) {
  // For example, a network with no zones and hub 2:5020/1 accepts any zone-2 address.
  return network.zones.empty() ? address.zone == hub.zone : network.HasZone(address.zone);
}

}  // namespace

HubOrigin ChooseHubOrigin(const FidoAddress& hub, const Network& network, const std::optional<FidoAddress>& aka,
                          const FidoAddress& own, const TosserAddresses& tosser) {
  // An aka given for the hub wins outright, without a network check.
  if (aka) return {*aka, OriginSource::HubAka, network.name};
  if (InNetwork(own, network, hub)) return {own, OriginSource::OwnAddress, network.name};
  // Next comes an address the tosser pairs with this very hub as its link, if it lies in the
  // network.
  for (const TosserAddresses::LinkAka& link : tosser.links) {
    if (link.link == hub && InNetwork(link.ours, network, hub)) return {link.ours, OriginSource::Tosser, network.name};
  }
  // The closer an AKA is to the hub, the likelier the hub knows it.
  const auto first = [&](auto&& fits) -> const FidoAddress* {
    for (const FidoAddress& address : tosser.akas) {
      if (InNetwork(address, network, hub) && fits(address)) return &address;
    }
    return nullptr;
  };
  // For hub 2:5020/1, a tosser AKA 2:5020/77 is preferred over 2:463/5, and that over one in
  // another zone of the same network. Among equals, the first in the tosser's list wins.
  const FidoAddress* found = first([&](const FidoAddress& a) { return a.zone == hub.zone && a.net == hub.net; });
  if (!found) found = first([&](const FidoAddress& a) { return a.zone == hub.zone; });
  if (!found) found = first([](const FidoAddress&) { return true; });
  if (found) return {*found, OriginSource::Tosser, network.name};
  // With nothing in the network, our own address is still used; NoneKnown marks it so
  // UnknownOriginNotice can warn.
  return {own, OriginSource::NoneKnown, network.name};
}

HubOrigins ChooseHubOrigins(const ConfigRecord& config, const IniFile& ini, const NetworkTable& networks,
                            const TosserAddresses& tosser, std::vector<std::string>& notices) {
  HubOrigins origins{};
  // Only the used hubs get an origin; later slots of the array keep their default values.
  for (int i = 0; i < config.UsedHubCount(); ++i) {
    const FidoAddress& hub = config.hubs[static_cast<std::size_t>(i)].hubAddress;
    const std::string section = HubSection(i + 1);
    // By default the hub's network is the one claiming its zone. A "network" key names another,
    // and an unknown name keeps the zone-based choice and adds a notice.
    const Network* network = networks.ForZone(hub.zone);
    if (const auto named = ini.Find(section, kHubNetworkKey)) {
      if (const Network* chosen = networks.Named(named->value)) {
        network = chosen;
      } else {
        notices.push_back(std::string(kIniFileName) + " line " + std::to_string(named->line) + ": no network \"" +
                          named->value + "\" is known; hub " + std::to_string(i + 1) + " is taken by its zone");
      }
    }
    // A zone no network claims is a network of its own, as every hub was
    // before networks were known.
    const Network alone{"zone" + std::to_string(hub.zone), {}, {hub.zone}, {}};
    // Used only when no network claims the zone; its name is "zone" followed by the number, for
    // example "zone21".
    std::optional<FidoAddress> aka;
    if (const auto given = ini.Find(section, kHubAkaKey)) {
      aka = ParseFidoAddress(given->value);
      // An aka that does not parse gives a notice and is treated as not given.
      if (!aka) {
        notices.push_back(std::string(kIniFileName) + " line " + std::to_string(given->line) +
                          ": aka is an address zone:net/node[.point]; not used");
      }
    }
    origins[static_cast<std::size_t>(i)] =
        ChooseHubOrigin(hub, network ? *network : alone, aka, config.ownAddress, tosser);
    // The charset comes from the network chosen here, not from ChooseHubOrigin.
    origins[static_cast<std::size_t>(i)].charset = network ? network->charset : alone.charset;
  }
  return origins;
}

NetmailPlaces ChooseNetmailPlaces(const IniFile& ini, const NetworkTable& networks, const NetmailPlace& general,
                                  const std::vector<ZoneNetmail>& tosserZones, std::vector<std::string>& notices) {
  // Starts from the general place; only networks with a place of their own or one from the tosser
  // get an entry.
  NetmailPlaces places(general);
  for (const Network& network : networks.All()) {
    const auto own = IniNetworkNetmailPlace(ini, network.name, notices);
    std::optional<NetmailPlace> tosser;
    // FidoNet's netmail area is the general place already.
    if (network.name != kFidonetName) {
      for (const ZoneNetmail& area : tosserZones) {
        if (network.HasZone(area.zone)) {
          // The first tosser netmail area in any of the network's zones is taken.
          tosser = area.place;
          break;
        }
      }
    }
    if (own || tosser) places.networks.emplace_back(network.name, ChooseNetworkNetmailPlace(own, tosser, general));
  }
  return places;
}

HubOriginsRead ReadHubOrigins(const platform::FileSystem& files, const ConfigRecord& config,
                              const TosserAddresses& tosser, const std::optional<NetmailPlace>& tosserNetmail,
                              const std::vector<ZoneNetmail>& tosserZones) {
  IniRead ini = ReadIni(files);
  HubOriginsRead read;
  read.notices = std::move(ini.notices);
  // Networks are read before origins and per-network places, which both look them up. The general
  // place is chosen before the per-network places, which are built from it.
  read.networks = ReadNetworks(ini.ini, read.notices);
  read.origins = ChooseHubOrigins(config, ini.ini, read.networks, tosser, read.notices);
  read.netmail = ChooseNetmailPlace(IniNetmailPlace(ini.ini, read.notices), tosserNetmail);
  read.places = ChooseNetmailPlaces(ini.ini, read.networks, read.netmail, tosserZones, read.notices);
  read.noAnswerDays = NoAnswerDays(ini.ini, read.notices);
  return read;
}

std::string UnknownOriginNotice(const HubOrigin& origin) {
  // Only a NoneKnown origin yields a notice; any other source gives the empty string.
  if (origin.source != OriginSource::NoneKnown) return {};
  return "No " + origin.network + " address known; sent from " + FidoAddressText(origin.address) + " (set aka in " +
         std::string(kIniFileName) + ")";
}

}  // namespace zorblin
