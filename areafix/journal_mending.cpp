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
#include "netmail/sending_store.h"

namespace zorblin {

namespace {

// The file name of a work file as the store named it (after its directory).
std::string LeafOf(const std::string& workName) {
  const std::size_t slash = workName.find_last_of("\\/");
  return slash == std::string::npos ? workName : workName.substr(slash + 1);
}

// The number of each pending sending's message still in the netmail.
std::map<std::uint32_t, std::uint32_t> FindMessages(const RequestJournal& journal, const NetmailReader& netmail,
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

// A work file removed, and the sender it was of, which words the notice.
struct Leftover {
  std::string name;
  const NetmailSender* sender;
};

// Where a start looks, and what it found: the work files of every sender
// that nobody writes any more, removed.
class Mending {
 public:
  Mending(RequestJournal& journal, const platform::FileSystem& files, const NetmailStore& netmail,
          const FidoAddress& own, const std::vector<std::unique_ptr<NetmailStore>>& networkPlaces)
      : journal_(journal), files_(files), netmail_(netmail), own_(own), networkPlaces_(networkPlaces) {}

  // The netmail base's first, then the outbounds', then those beside the
  // work the journal noted (a packet is made in the mailer's outbound, which
  // the netmail base does not hold), and last the network bases'.
  void ClearLeftovers(const std::vector<std::unique_ptr<NetmailSender>>& outbounds) {
    Clear(netmail_);
    for (const auto& outbound : outbounds) Clear(*outbound);
    for (const auto& [serial, pending] : journal_.Pending()) {
      if (auto sender = SenderOfWork(files_, pending.work)) {
        Clear(*sender);
        noted_.push_back(std::move(sender));
      }
    }
    for (const auto& place : networkPlaces_) Clear(*place);
  }

  // The records that settle each pending sending; none when the netmail
  // cannot be read.
  std::vector<JournalLine> Settle() {
    std::vector<JournalLine> records;
    if (journal_.Pending().empty() || !netmail_.Unreadable().empty()) return records;
    std::map<std::uint32_t, std::uint32_t> found = FindMessages(journal_, netmail_, own_);
    for (const auto& place : networkPlaces_) {
      if (place->Unreadable().empty()) found.merge(FindMessages(journal_, *place, own_));
    }
    for (const auto& [serial, pending] : journal_.Pending()) {
      if (const auto number = found.find(serial); number != found.end()) {
        records.push_back(journal::Stored{serial, number->second, {}}.Line());
      } else if (TakeLeftover(pending.work) || HalfKept(pending.work)) {
        records.push_back(journal::Unsent{serial}.Line());
        journal_.AddNotice(NotSentNotice(pending));
      } else {
        // What got its name and still waits for the mailer is named, so
        // that it reads as queued until the mailer takes it.
        const FidoAddress& from = pending.request ? pending.request->from : own_;
        const auto sender = SenderOfWork(files_, pending.work);
        const std::string queued = sender ? sender->FindQueued(MsgidKludgeLine(from, serial)) : std::string();
        records.push_back(journal::Stored{serial, 0, queued}.Line());
      }
    }
    return records;
  }

  // Work files of no remembered sending: a program stopped while it wrote
  // them, before it could say anything of them.
  void TellRemoved() {
    for (const Leftover& left : leftovers_) {
      journal_.AddNotice(left.sender->LeftoverNotice(left.name));
    }
  }

 private:
  void Clear(const NetmailSender& sender) {
    for (std::string& name : sender.ClearLeftovers()) leftovers_.push_back({std::move(name), &sender});
  }
  // Whether `work` was among the work files removed; it is then told as
  // the sending's, not as one of nobody's.
  bool TakeLeftover(const std::string& work) {
    return std::erase_if(leftovers_, [&](const Leftover& left) { return left.name == LeafOf(work); }) > 0;
  }
  bool HalfKept(const std::string& work) const {
    if (netmail_.ClearHalfKept(work)) return true;
    return std::ranges::any_of(networkPlaces_, [&](const auto& place) { return place->ClearHalfKept(work); });
  }

  RequestJournal& journal_;
  const platform::FileSystem& files_;
  const NetmailStore& netmail_;
  const FidoAddress& own_;
  const std::vector<std::unique_ptr<NetmailStore>>& networkPlaces_;
  std::vector<std::unique_ptr<NetmailSender>> noted_;  // the senders of noted work, for their sentences
  std::vector<Leftover> leftovers_;
};

}  // namespace

void MendSendings(RequestJournal& journal, const platform::FileSystem& files, const NetmailStore& netmail,
                  const FidoAddress& own, const std::vector<std::unique_ptr<NetmailSender>>& outbounds,
                  const std::vector<std::unique_ptr<NetmailStore>>& networkPlaces) {
  // Another program may have settled them meanwhile: read under the lock.
  std::optional<JournalHold> hold;
  if (!journal.Pending().empty()) hold.emplace(journal);
  Mending mending(journal, files, netmail, own, networkPlaces);
  mending.ClearLeftovers(outbounds);
  const std::vector<JournalLine> records = mending.Settle();
  mending.TellRemoved();
  if (!hold || records.empty()) return;
  if (const auto failure = hold->Write(records)) {
    journal.AddNotice("The request journal " + std::string(kJournalFileName) + " cannot be written (" +
                      failure->reason + "): what the last run left unsettled is settled again at the next start.");
  }
}

}  // namespace zorblin
