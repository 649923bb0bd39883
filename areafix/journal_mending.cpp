#include "areafix/journal_mending.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "areafix/journal_hold.h"
#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "common/fido/fido_address_text.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "netmail/netmail_store.h"
#include "netmail/outbound_packet_store.h"

namespace zorblin {

namespace {

// The file name of a work file as the store named it (after its directory).
std::string LeafOf(const std::string& workName) {
  const std::size_t slash = workName.find_last_of("\\/");
  return slash == std::string::npos ? workName : workName.substr(slash + 1);
}

// The number of each pending sending's message still in the netmail.
std::map<std::uint32_t, std::uint32_t> FindMessages(const RequestJournal& journal, const NetmailStore& netmail,
                                                    const FidoAddress& own) {
  std::map<std::uint32_t, std::uint32_t> found;
  for (const ListedMessage& listed : netmail.ListSince(nullptr, 0).messages) {
    const auto message = netmail.Read(listed);
    if (!message) continue;
    // "address serial", as MsgidKludgeLine writes it.
    const std::size_t blank = message->msgid.rfind(' ');
    if (blank == std::string::npos) continue;
    const auto serial = ParseSerial(message->msgid.substr(blank + 1));
    const auto address = ParseFidoAddress(message->msgid.substr(0, blank));
    const auto pending = serial ? journal.Pending().find(*serial) : journal.Pending().end();
    if (pending == journal.Pending().end() || !address) continue;
    const FidoAddress& from = pending->second.request ? pending->second.request->from : own;
    if (*address == from) found[*serial] = listed.number;
  }
  return found;
}

std::string NotSentNotice(const PendingSending& pending) {
  const std::string what = pending.request ? "The AreaFix request to " : "The netmail to ";
  return what + IntlAddressText(pending.to) + " written " + JournalDate(pending.written) + " " +
         JournalTime(pending.written) + " was not sent: Zorblin stopped before it was stored." +
         (pending.request ? " Tag its echos again." : "");
}

}  // namespace

void MendSendings(RequestJournal& journal, const NetmailStore& netmail, const FidoAddress& own,
                  const std::vector<std::unique_ptr<NetmailStore>>& outbounds,
                  const std::vector<std::unique_ptr<NetmailStore>>& networkPlaces) {
  // Another program may have settled them meanwhile: read under the lock.
  std::optional<JournalHold> hold;
  if (!journal.Pending().empty()) hold.emplace(journal);
  std::vector<std::string> removed = netmail.ClearLeftovers();
  // A network's own netmail base holds the requests to its hubs.
  std::vector<std::pair<std::string, const NetmailStore*>> placeLeftovers;
  for (const auto& place : networkPlaces) {
    for (std::string& name : place->ClearLeftovers()) placeLeftovers.emplace_back(std::move(name), place.get());
  }
  // A packet is made in the mailer's outbound, which the netmail base does
  // not hold: its work files are looked for in the outbounds of the hubs
  // and where the journal says one was.
  std::vector<std::string> packets;
  for (const auto& outbound : outbounds) {
    for (std::string& name : outbound->ClearLeftovers()) packets.push_back(std::move(name));
  }
  for (const auto& [serial, pending] : journal.Pending()) {
    for (std::string& name : ClearPacketLeftoversBeside(pending.work)) packets.push_back(std::move(name));
  }
  removed.insert(removed.end(), packets.begin(), packets.end());
  std::vector<JournalLine> records;
  if (!journal.Pending().empty() && netmail.Unreadable().empty()) {
    std::map<std::uint32_t, std::uint32_t> found = FindMessages(journal, netmail, own);
    for (const auto& place : networkPlaces) {
      if (place->Unreadable().empty()) found.merge(FindMessages(journal, *place, own));
    }
    const auto halfKept = [&](const std::string& work) {
      if (netmail.ClearHalfKept(work)) return true;
      return std::ranges::any_of(networkPlaces, [&](const auto& place) { return place->ClearHalfKept(work); });
    };
    const auto placeWork = [&](const std::string& work) {
      return std::ranges::find_if(placeLeftovers, [&](const auto& left) { return left.first == LeafOf(work); });
    };
    for (const auto& [serial, pending] : journal.Pending()) {
      const auto work = std::ranges::find(removed, LeafOf(pending.work));
      if (const auto number = found.find(serial); number != found.end()) {
        records.push_back(journal::Stored{serial, number->second, {}}.Line());
      } else if (const auto left = placeWork(pending.work);
                 work != removed.end() || left != placeLeftovers.end() || halfKept(pending.work)) {
        records.push_back(journal::Unsent{serial}.Line());
        journal.AddNotice(NotSentNotice(pending));
        if (work != removed.end()) removed.erase(work);
        if (left != placeLeftovers.end()) placeLeftovers.erase(left);
      } else {
        // A packet that got its name and still lies in the outbound is
        // named, so that it reads as queued until the mailer takes it.
        const FidoAddress& from = pending.request ? pending.request->from : own;
        records.push_back(
            journal::Stored{serial, 0, FindQueuedPacket(pending.work, MsgidKludgeLine(from, serial))}.Line());
      }
    }
  }
  // Work files of no remembered sending: a program stopped while it wrote
  // them, before it could say anything of them.
  for (const std::string& name : removed) {
    const bool packet = std::ranges::find(packets, name) != packets.end();
    journal.AddNotice("A netmail that Zorblin was writing when it stopped was never sent: " +
                      (packet ? "its unfinished file " + name + " was removed from the outbound."
                              : netmail.LeftoverRemoved(name)));
  }
  for (const auto& [name, place] : placeLeftovers) {
    journal.AddNotice("A netmail that Zorblin was writing when it stopped was never sent: " +
                      place->LeftoverRemoved(name));
  }
  if (!hold || records.empty()) return;
  if (const auto failure = hold->Write(records)) {
    journal.AddNotice("The request journal " + std::string(kJournalFileName) + " cannot be written (" +
                      failure->reason + "): what the last run left unsettled is settled again at the next start.");
  }
}

}  // namespace zorblin
