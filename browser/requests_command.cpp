#include "browser/requests_command.h"

#include <algorithm>
#include <vector>

#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "index/areas/area_configuration.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr int kCannotRead = 2;

bool InFidonet(const NetworkTable& networks, const FidoAddress& address) {
  const Network* network = networks.ForZone(address.zone);
  return network && network->name == kFidonetName;
}

// A set-up of FidoNet alone keeps the lines scripts were written for, without
// a domain: every hub (configured, with the network and address its section
// may give, or in the journal), OwnAddress and the tosser's addresses in
// FidoNet. Once a second network is in play, every line names its hub's
// network. An INI of FidoNet settings alone (how a hub is sent to) changes
// nothing here.
bool FidonetOnly(const ConfigRecord& config, const TosserAddresses& tosser, const HubOriginsRead& origins,
                 const RequestJournal& journal) {
  std::vector<FidoAddress> addresses = tosser.akas;
  addresses.push_back(config.ownAddress);
  for (int i = 0; i < config.UsedHubCount(); ++i) {
    const HubOrigin& origin = origins.origins[static_cast<std::size_t>(i)];
    if (origin.network != kFidonetName) return false;
    addresses.push_back(config.hubs[static_cast<std::size_t>(i)].hubAddress);
    addresses.push_back(origin.address);
  }
  for (const JournalRequest& request : journal.Requests()) addresses.push_back(request.hub);
  for (const HubOffer& offer : journal.Offers()) addresses.push_back(offer.hub);
  return std::all_of(addresses.begin(), addresses.end(),
                     [&](const FidoAddress& address) { return InFidonet(origins.networks, address); });
}

// A configured hub's network is the one its origin was chosen in (its
// section may name one); any other hub's is the network of its zone.
HubDomain DomainOfHubs(const ConfigRecord& config, const HubOriginsRead& origins) {
  return [&config, &origins](const FidoAddress& hub) -> std::string {
    const Network* network = nullptr;
    for (int i = 0; i < config.UsedHubCount() && !network; ++i) {
      if (config.hubs[static_cast<std::size_t>(i)].hubAddress == hub) {
        network = origins.networks.Named(origins.origins[static_cast<std::size_t>(i)].network);
      }
    }
    if (!network) network = origins.networks.ForZone(hub.zone);
    return network ? network->domain : std::string();
  };
}

}  // namespace

int RunRequestsCommand(const platform::FileSystem& files, const platform::DateTime& now, std::ostream& out,
                       std::ostream& errors, const platform::Environment* environment) {
  if (!files.FileExists(kConfigFileName)) {
    errors << "zorblin: " << kConfigFileName << " cannot be read in " << files.CurrentDirectory().string() << "\n";
    return kCannotRead;
  }
  ConfigRecord config;
  ReadConfig(files, config);
  AreaConfiguration tosser;
  if (environment) tosser = FindAreaConfiguration(*environment, files);
  const HubOriginsRead origins = ReadHubOrigins(files, config, tosser.addresses, tosser.netmail, tosser.zoneNetmail);
  for (const std::string& notice : origins.notices) errors << "zorblin: " << notice << "\n";
  RequestJournal journal;
  const ReplyReading reading = ReadRequests(journal, files, config, now, &origins.origins, origins.places);
  journal.KeepNotices(NetmailOpenToOthers(files, config, origins.places));
  for (const std::string& notice : journal.TakeNotices()) errors << "zorblin: " << notice << "\n";
  if (!reading.problem.empty()) {
    errors << "zorblin: " << reading.problem << "\n";
    return kCannotRead;
  }
  HubDomain domain;
  if (!FidonetOnly(config, tosser.addresses, origins, journal)) domain = DomainOfHubs(config, origins);
  const AnswerWait wait{now, origins.noAnswerDays};
  for (const std::string& line : RequestReportLines(journal, files, domain, &wait)) out << line << "\n";
  out.flush();
  return 0;
}

}  // namespace zorblin
