#include "areafix/request_reading.h"

#include <string>
#include <vector>

namespace zorblin {

ReplyReading ReadRequests(RequestJournal& journal, const platform::FileSystem& files, const ConfigRecord& config,
                          const platform::DateTime& now) {
  const std::vector<std::string> waiting = journal.TakeNotices();
  const std::uint32_t lastSerial = journal.LastSerial();
  journal = RequestJournal::Load(files, now);
  journal.KeepNotices(waiting);
  journal.KeepSerial(lastSerial);
  return ReadReplies(files, config, journal, now);
}

}  // namespace zorblin
