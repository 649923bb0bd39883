/*
 * Reads which of our addresses each hub knows us by and spreads the result over the browser
 * context and the session: origins, no-answer days, netmail settings, netmail places and networks.
 * TakeHubAddresses does the reading and, only at start, gathers notices; TellHubNotices writes
 * them and keeps them as start notices; ReadHubAddresses runs both. NetmailOrigin and
 * NetmailPlaceOf use the networks and origins stored here, so they reflect the latest read.
 */
#include "browser/hub_addresses.h"

#include "browser/browser_context.h"
#include "browser/start_notices.h"
#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "index/areas/crashmail_jam_export.h"

namespace zorblin {

std::vector<std::string> TakeHubAddresses(BrowserContext& context, bool atStart) {
  Session& session = context.session;
  HubOriginsRead read =
      ReadHubOrigins(session.machine.files, session.config, context.areas.addresses, context.areas.netmail,
                     context.areas.zoneNetmail);
  context.origins = read.origins;
  context.noAnswerDays = read.noAnswerDays;
  session.netmail = read.netmail;
  session.netmailPlaces = read.places;
  context.networks = read.networks;
  const Network* fidonet = read.networks.Named(kFidonetName);
  // The list charset follows the network named FidoNet, or Auto when there is none. The decoder is
  // reset only on a change, so an unchanged charset keeps its decoder.
  const platform::TextCharset listCharset = fidonet ? fidonet->charset : platform::TextCharset::Auto;
  if (listCharset != context.listCharset) {
    context.listCharset = listCharset;
    context.listDecoder.reset();
  }
  // On a re-read the addresses are still taken in, but every notice is dropped.
  if (!atStart) return {};
  // A combination that cannot work is named before the first send.
  for (std::string& notice :
       CrashmailJamHubNotices(context.areas, read.netmail, session.config, ReadIni(session.machine.files).ini)) {
    read.notices.push_back(std::move(notice));
  }
  return std::move(read.notices);
}

void TellHubNotices(BrowserContext& context, std::vector<std::string> notices) {
  if (notices.empty()) return;
  auto& console = context.session.console;
  // A fresh line is started when the cursor is mid-row, so the first notice begins at column 1.
  if (console.WhereX() > 1) console.WriteLine();
  for (const std::string& notice : notices) console.WriteLine(notice);
  KeepStartNotice(context, std::move(notices));
}

void ReadHubAddresses(BrowserContext& context, bool atStart) {
  TellHubNotices(context, TakeHubAddresses(context, atStart));
}

}  // namespace zorblin

namespace zorblin {

FidoAddress NetmailOrigin(const BrowserContext& context, const FidoAddress& to) {
  const FidoAddress& own = context.session.config.ownAddress;
  const Network* network = context.networks.ForZone(to.zone);
  if (network == nullptr) return own;
  // A hub's aka for the zone's network wins. With origins unset or no aka there, the choice falls
  // to ChooseHubOrigin.
  if (context.origins) {
    for (const HubOrigin& origin : *context.origins) {
      if (origin.network == network->name && origin.source == OriginSource::HubAka) return origin.address;
    }
  }
  return ChooseHubOrigin(to, *network, std::nullopt, own, context.areas.addresses).address;
}

const NetmailPlace& NetmailPlaceOf(const BrowserContext& context, const FidoAddress& to) {
  const Network* network = context.networks.ForZone(to.zone);
  return network ? context.session.netmailPlaces.For(network->name) : context.session.netmailPlaces.general;
}

}  // namespace zorblin
