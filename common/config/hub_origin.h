#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "common/config/netmail_place.h"
#include "common/config/networks.h"
#include "common/config/request_wait.h"
#include "common/fido/fido_address.h"

namespace zorblin {

class IniFile;

namespace platform {
class FileSystem;
}

// The own addresses the sysop's tosser declares: its AKAs in their order,
// and the address it uses towards a particular link where it names one.
struct TosserAddresses {
  struct LinkAka {
    FidoAddress link;
    FidoAddress ours;
    friend bool operator==(const LinkAka&, const LinkAka&) = default;
  };
  std::vector<FidoAddress> akas;
  std::vector<LinkAka> links;
  friend bool operator==(const TosserAddresses&, const TosserAddresses&) = default;
};

// Where the address a hub knows us by came from.
enum class OriginSource {
  HubAka,      // "aka" of the hub's section in ZORBLIN.INI
  OwnAddress,  // OwnAddress of ZORBLIN.CFG, in the hub's network
  Tosser,      // an address the tosser declares in the hub's network
  NoneKnown,   // OwnAddress, though it is not of the hub's network
};

struct HubOrigin {
  FidoAddress address;
  OriginSource source = OriginSource::OwnAddress;
  std::string network;  // the hub's network by name
  // What the hub's answers are read in when they name no charset: its
  // network's charset.
  platform::TextCharset charset = platform::TextCharset::Auto;
  friend bool operator==(const HubOrigin&, const HubOrigin&) = default;
};

// The address a request to `hub` goes out from: `aka` when given; else
// `own` when it is in the hub's network; else the tosser's address for that
// link, then its AKA in the hub's zone and net, then in the hub's zone, then
// anywhere in the hub's network; else `own`, marked as not known there.
HubOrigin ChooseHubOrigin(const FidoAddress& hub, const Network& network, const std::optional<FidoAddress>& aka,
                          const FidoAddress& own, const TosserAddresses& tosser);

// The origin of each of the configuration's hubs, from "[hub N]" sections
// ("aka = 21:1/999", "network = fsxnet") and the network of the hub's zone.
// A value that cannot be used is named in `notices` with its line.
using HubOrigins = std::array<HubOrigin, kMaxHubs>;
HubOrigins ChooseHubOrigins(const ConfigRecord& config, const IniFile& ini, const NetworkTable& networks,
                            const TosserAddresses& tosser, std::vector<std::string>& notices);

// What a program run needs of ZORBLIN.INI for its hubs: read it, lay its
// networks over the built-in ones and choose each hub's origin. `notices`
// holds the file's bad lines and values, and whether others can read it.
struct HubOriginsRead {
  HubOrigins origins{};
  NetworkTable networks;
  // Where the netmail lives: "[netmail]" of the file, else the tosser's
  // netmail area (`tosserNetmail`), else NetmailDir.
  NetmailPlace netmail;
  // `netmail` with each network's own place: its "netmail format" and
  // "netmail path", else the tosser's netmail area whose address is in it
  // (`tosserZones`; FidoNet's is `tosserNetmail`), else `netmail`.
  NetmailPlaces places;
  // After how many days a request without an answer is named so.
  int noAnswerDays = kDefaultNoAnswerDays;
  std::vector<std::string> notices;
};
HubOriginsRead ReadHubOrigins(const platform::FileSystem& files, const ConfigRecord& config,
                              const TosserAddresses& tosser,
                              const std::optional<NetmailPlace>& tosserNetmail = std::nullopt,
                              const std::vector<ZoneNetmail>& tosserZones = {});

// The places of `read.networks` laid over the general `read.netmail`.
NetmailPlaces ChooseNetmailPlaces(const IniFile& ini, const NetworkTable& networks, const NetmailPlace& general,
                                  const std::vector<ZoneNetmail>& tosserZones, std::vector<std::string>& notices);

// "No fsxnet address known; sent from 1:234/56 (set aka in ZORBLIN.INI)" for
// an origin not known in its network; empty otherwise.
std::string UnknownOriginNotice(const HubOrigin& origin);

}  // namespace zorblin
