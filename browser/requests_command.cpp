#include "browser/requests_command.h"

#include <algorithm>
#include <map>
#include <vector>

#include "areafix/request_reading.h"
#include "areafix/request_report.h"
#include "browser/list_charset.h"
#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "index/areas/area_configuration.h"
#include "platform/files/file_system.h"
#include "platform/console/locale_text.h"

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
const Network* NetworkOfHub(const ConfigRecord& config, const HubOriginsRead& origins, const FidoAddress& hub) {
  const Network* network = nullptr;
  for (int i = 0; i < config.UsedHubCount() && !network; ++i) {
    if (config.hubs[static_cast<std::size_t>(i)].hubAddress == hub) {
      network = origins.networks.Named(origins.origins[static_cast<std::size_t>(i)].network);
    }
  }
  return network ? network : origins.networks.ForZone(hub.zone);
}

HubDomain DomainOfHubs(const ConfigRecord& config, const HubOriginsRead& origins) {
  return [&config, &origins](const FidoAddress& hub) -> std::string {
    const Network* network = NetworkOfHub(config, origins, hub);
    return network ? network->domain : std::string();
  };
}

// The lines sent to a hub read in its network's list's charset
// (ListCharsetOf), one decoder a charset for the whole report.
class SentTextReader {
 public:
  SentTextReader(const ConfigRecord& config, const HubOriginsRead& origins) : config_(config), origins_(origins) {}

  std::string operator()(const FidoAddress& hub, std::string_view text) {
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return std::string(text);
    const platform::TextCharset charset = ListCharsetOf(NetworkOfHub(config_, origins_, hub), text);
    auto decoder = decoders_.try_emplace(charset, charset).first;
    return decoder->second.ToUtf8(text);
  }

 private:
  const ConfigRecord& config_;
  const HubOriginsRead& origins_;
  std::map<platform::TextCharset, platform::TextDecoder> decoders_;
};

}  // namespace

int RunRequestsCommand(const platform::FileSystem& files, const platform::DateTime& now, std::ostream& out,
                       std::ostream& errors, const platform::Environment* environment,
                       const platform::LocaleTextEncoder* localeText) {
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
  SentTextAsUtf8 sentAsUtf8;
  if (localeText) sentAsUtf8 = SentTextReader(config, origins);
  for (const std::string& line : RequestReportLines(journal, files, domain, &wait, sentAsUtf8)) {
    out << (localeText ? localeText->FromUtf8(line) : line) << "\n";
  }
  out.flush();
  return 0;
}

}  // namespace zorblin
