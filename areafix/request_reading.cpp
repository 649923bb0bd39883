#include "areafix/request_reading.h"

#include <memory>
#include <string>
#include <vector>

#include "areafix/journal_mending.h"
#include "common/config/config_record.h"
#include "netmail/open_netmail_store.h"
#include "netmail/sending_store.h"

namespace zorblin {

ReplyReading ReadRequests(RequestJournal& journal, const platform::FileSystem& files, const ConfigRecord& config,
                          const platform::DateTime& now, const HubOrigins* origins, const NetmailPlace& netmail) {
  const std::vector<std::string> waiting = journal.TakeNotices();
  const std::uint32_t lastSerial = journal.LastSerial();
  JournalStepHook hook = journal.StepHook();
  journal = RequestJournal::Load(files, now);
  journal.KeepNotices(waiting);
  journal.KeepSerial(lastSerial);
  journal.SetStepHook(std::move(hook));
  MendSendings(journal, *OpenNetmailStore(files, config, netmail), config.ownAddress,
               OpenOutboundStores(files, config));
  return ReadReplies(files, config, journal, now, origins, netmail);
}

}  // namespace zorblin
