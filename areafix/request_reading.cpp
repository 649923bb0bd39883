/*
 * Brings the journal up to date with what the hubs answered. The journal is reloaded from disk,
 * then MendSendings reconciles it with the netmail stores, then each distinct netmail place is
 * read for replies. Reply counts are summed across places and their problems are joined.
 * NetmailOpenToOthers opens each place's store again on its own to collect warnings.
 */
#include "areafix/request_reading.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "areafix/journal_mending.h"
#include "common/config/config_record.h"
#include "netmail/open_netmail_store.h"
#include "netmail/sending_store.h"

namespace zorblin {

ReplyReading ReadRequests(RequestJournal& journal, const platform::FileSystem& files, const ConfigRecord& config,
                          const platform::DateTime& now, const HubOrigins* origins, const NetmailPlaces& netmail) {
  // Reloading first means mending and reading work on the file as it stands now, not on a stale
  // copy.
  journal.Reload(files, now);
  const std::vector<NetmailPlace> places = netmail.Distinct();
  std::vector<std::unique_ptr<NetmailStore>> networkStores;
  // The first distinct place is passed apart as MendSendings' main store; only places from index 1
  // on fill networkStores.
  for (std::size_t i = 1; i < places.size(); ++i) networkStores.push_back(OpenNetmailStore(files, config, places[i]));
  MendSendings(journal, files, *OpenNetmailStore(files, config, places.front()), config.ownAddress,
               OpenOutboundStores(files, config), networkStores);
  // Each place is read on its own from its own mark; what one cannot be
  // read for keeps the others from nothing.
  ReplyReading reading;
  for (const NetmailPlace& place : places) {
    // One place's failure is recorded in read.problem and does not stop the loop.
    const ReplyReading read = ReadReplies(files, config, journal, now, origins, place);
    reading.answersRead += read.answersRead;
    // Problems are joined with "; ", so "a" then "b" gives "a; b".
    if (!read.problem.empty()) reading.problem += (reading.problem.empty() ? "" : "; ") + read.problem;
  }
  return reading;
}

std::vector<std::string> NetmailOpenToOthers(const platform::FileSystem& files, const ConfigRecord& config,
                                             const NetmailPlaces& netmail) {
  std::vector<std::string> notes;
  for (const NetmailPlace& place : netmail.Distinct()) {
    // An empty note means this store raised nothing to say.
    if (std::string note = OpenNetmailStore(files, config, place)->OpenToOthers(); !note.empty()) {
      notes.push_back(std::move(note));
    }
  }
  return notes;
}

}  // namespace zorblin
