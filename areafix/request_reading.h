#pragma once

#include <string>
#include <vector>

#include "areafix/reply_reader.h"
#include "areafix/request_journal.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The one way in to what the hubs said: reads ZORBLIN.JNL from the current
// directory anew into `journal`, settles what a crash left between a
// netmail and the journal (MendSendings), then reads the hubs' new answers
// from the netmail into it (ReadReplies), from every place netmail lives
// (the general one and each network's own). Notices `journal` still held are kept
// after the new ones (one already waiting is not added twice) and its last
// serial never goes back, so the browser reads again this way after a
// program it ran may have added to the journal.
ReplyReading ReadRequests(RequestJournal& journal, const platform::FileSystem& files, const ConfigRecord& config,
                          const platform::DateTime& now, const HubOrigins* origins = nullptr,
                          const NetmailPlaces& netmail = {});

// For each netmail base requests are written to whose messages other users
// can read (they hold AreaFix passwords), a sentence naming it: said once at
// a start, as a ZORBLIN.INI others can read is.
std::vector<std::string> NetmailOpenToOthers(const platform::FileSystem& files, const ConfigRecord& config,
                                             const NetmailPlaces& netmail = {});

}  // namespace zorblin
