#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/request_journal.h"
#include "common/config/request_wait.h"
#include "platform/clock/clock.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

// When a request still without an answer is named as such: at `now`, once
// `days` whole days have passed since it was written.
struct AnswerWait {
  platform::DateTime now;
  int days = kDefaultNoAnswerDays;
};

// The domain a hub's network goes by ("fsxnet"); empty when none is known.
using HubDomain = std::function<std::string(const FidoAddress& hub)>;

// A line sent to a hub (the tags as the list spells them, its bytes) in
// UTF-8, read in the charset of the hub's network.
using SentTextAsUtf8 = std::function<std::string(const FidoAddress& hub, std::string_view text)>;

// The journal for cron and grep, oldest request first: one line per line
// sent, "YYYY-MM-DD HUB LINE: OUTCOME" (LineStatusName), with the robot's
// words after another ": " where they matter (unrecognised, refused, unknown at hub, answered);
// then the latest list of each hub, one line per area:
// "YYYY-MM-DD HUB offers TAG: DESCRIPTION". A FileFix request's lines and
// the file echos its robot offers have "filefix" after HUB ("YYYY-MM-DD HUB
// filefix +TAG: linked", "... HUB filefix offers TAG: ..."), after those of
// the AreaFix robots. HUB is "1:234/5", or with
// `domain` the 5D "21:1/100@fsxnet" where the hub's domain is known.
// `files` finds what a request left for the mailer, `wait` when one no
// robot answered is named so (WaitingName). With `sentAsUtf8` every line is
// UTF-8: the lines sent as it reads them, the hubs' words and offered echos
// from the form they were carried in.
std::vector<std::string> RequestReportLines(const RequestJournal& journal, const platform::FileSystem& files,
                                            const HubDomain& domain = {}, const AnswerWait* wait = nullptr,
                                            const SentTextAsUtf8& sentAsUtf8 = {});

// What a line still without an answer is: "queued" while what the request
// left for the mailer (a packet in the outbound) still holds it, as its
// sender says (SenderOfQueued), "sent" once the mailer has taken it,
// "waiting" for a request stored in the netmail base; and, sent or waiting,
// "no answer for 9 days" once `wait` says it has waited too long.
std::string WaitingName(const JournalRequest& request, const platform::FileSystem& files,
                        const AnswerWait* wait = nullptr);

// "no answer for 9 days" when the request was written `wait->days` or more
// whole days before `wait->now`; empty otherwise.
std::string NoAnswerName(const platform::DateTime& written, const AnswerWait& wait);

// The line's outcome as sysops read it, with `waiting` (WaitingName) for a
// line without an answer.
std::string_view LineStatusName(const SentLine& line, std::string_view waiting);

}  // namespace zorblin
