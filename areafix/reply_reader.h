#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/answer_body.h"
#include "areafix/request_journal.h"
#include "common/config/hub_origin.h"
#include "common/config/netmail_place.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

struct ReplyReading {
  int answersRead = 0;   // answer messages taken into the journal
  std::string problem;   // why the netmail could not be read; empty when it could
};

// Reads the hubs' answers to our requests from the netmail store where the
// sysop's netmail lives (OpenNetmailStore) into the journal. An answer is a
// message that
//   - is not ours (not local) and comes from a configured hub: net, node
//     and point, and the zone where the message names zones;
//   - is addressed, compared the same way, to the address that hub knows us
//     by (`origins`; OwnAddress without them);
//   - names one of our requests to that hub in a REPLY kludge, or, without
//     one, has an AreaFix robot's subject, or a file robot's subject or name
//     (IsFileRobotAnswer: the names of ZORBLIN.INI's "filefix" too), and a
//     number no lower than the request's (a request killed after sending
//     frees its number);
//   - has not been read before.
// An answer without REPLY goes to the request of that hub and robot (its
// AreaFix, or its FileFix for a file robot's answer) it speaks of, or,
// speaking of none (a refused password, a help text), to the oldest one no
// other answer claims (see MatchAnswers). A file robot's lists become the
// hub's offered file echos (FileOffers), kept apart from its echos.
// Only messages listed as new since the last reading's mark (the journal
// keeps it) are read, so a base of thousands of old messages costs a
// listing; without a mark, those numbered from the oldest request on.
// Without requests in the journal nothing is read.
ReplyReading ReadReplies(const platform::FileSystem& files, const ConfigRecord& config, RequestJournal& journal,
                         const platform::DateTime& now, const HubOrigins* origins = nullptr,
                         const NetmailPlace& netmail = {});

// The records one batch of answer messages to one request adds: an
// "answer" per message, an "outcome" per line whose outcome changed, and
// the hub's list of areas when one came. The messages come in the order of
// their numbers; the parts of one answer are read together.
std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now);

}  // namespace zorblin
