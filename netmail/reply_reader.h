#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "netmail/answer_body.h"
#include "netmail/request_journal.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The largest part of a message file the reader looks at.
inline constexpr std::size_t kLargestAnswerBytes = 1024 * 1024;

struct ReplyReading {
  int answersRead = 0;   // answer messages taken into the journal
  std::string problem;   // why the netmail directory could not be read; empty when it could
};

// Reads the hubs' answers to our requests from the netmail directory into
// the journal. An answer is a stored message that
//   - is not ours (Local clear) and is addressed to our address (net/node
//     in the header, the zone from INTL when there is one, the point from
//     TOPT);
//   - comes from a configured hub (INTL, or net/node with the hub's zone;
//     FMPT for a point);
//   - names one of our requests to that hub in a REPLY kludge, or, without
//     one, has an AreaFix robot's subject and a number no lower than the
//     request's (a request killed after sending frees its number);
//   - has not been read before.
// An answer without REPLY goes to the request of that hub it speaks of, or,
// speaking of none (a refused password, a help text), to the oldest one no
// other answer claims (see MatchAnswers).
// Only messages that are new since the last reading are opened: numbered
// above the highest number seen then, or changed since (the journal keeps
// both), so a directory of thousands of old messages costs a listing.
// Without requests in the journal nothing is read.
ReplyReading ReadReplies(const platform::FileSystem& files, const ConfigRecord& config, RequestJournal& journal,
                         const platform::DateTime& now);

// The records one batch of answer messages to one request adds: an
// "answer" per message, an "outcome" per line whose outcome changed, and
// the hub's list of areas when one came. The messages come in the order of
// their numbers; the parts of one answer are read together.
std::vector<JournalLine> AnswerRecords(const JournalRequest& request, const std::vector<AnswerMessage>& answers,
                                       const platform::DateTime& now);

}  // namespace zorblin
