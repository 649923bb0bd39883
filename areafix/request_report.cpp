/*
 * Formats the request journal as flat text lines for scripts. Each sent line carries its status;
 * still-waiting lines get a name from WaitingName, which may ask the queued packet's sender
 * whether the packet is still queued and compares the elapsed whole days against AnswerWait. The
 * hubs' latest AreaFix and FileFix offers follow. Optional callbacks add a hub's domain and
 * convert text to UTF-8.
 */
#include "areafix/request_report.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "netmail/sending_store.h"

namespace zorblin {

namespace {

// Whole days from `from` to `to` (none when `to` is earlier).
long WholeDaysBetween(const platform::DateTime& from, const platform::DateTime& to) {
  const auto at = [](const platform::DateTime& t) {
    const std::chrono::sys_days day{std::chrono::year{t.year} / t.month / t.day};
    return day + std::chrono::hours{t.hour} + std::chrono::minutes{t.minute} + std::chrono::seconds{t.second};
  };
  const auto elapsed = at(to) - at(from);
  // The seconds count too, then the result is floored to whole days. From 10:00 one day to 09:59
  // three days later gives 2. Zero or a negative span gives 0.
  return elapsed.count() <= 0 ? 0 : static_cast<long>(std::chrono::floor<std::chrono::days>(elapsed).count());
}

// Only these outcomes carry the robot's own words into the report line.
bool ShowsWords(RequestOutcome outcome) {
  return outcome == RequestOutcome::Unrecognised || outcome == RequestOutcome::Refused ||
         outcome == RequestOutcome::UnknownAtHub || outcome == RequestOutcome::Answered;
}

std::string HubText(const FidoAddress& hub, const HubDomain& domain) {
  std::string text = IntlAddressText(hub);
  // With no domain function, or an empty name, the plain address stands alone.
  if (domain) {
    if (const std::string name = domain(hub); !name.empty()) text += "@" + name;
  }
  return text;
}

}  // namespace

std::string NoAnswerName(const platform::DateTime& written, const AnswerWait& wait) {
  const auto days = WholeDaysBetween(written, wait.now);
  // With wait.days = 7, six days gives empty and nine gives "no answer for 9 days"; exactly one
  // day reads "1 day".
  if (days < wait.days) return {};
  return "no answer for " + std::to_string(days) + (days == 1 ? " day" : " days");
}

std::string WaitingName(const JournalRequest& request, const platform::FileSystem& files, const AnswerWait* wait) {
  const bool waits = std::ranges::any_of(request.lines, [](const SentLine& line) {
    return line.outcome == RequestOutcome::Waiting;
  });
  if (!request.packet.empty()) {
    // With a packet and no line waiting, the sender is never consulted.
    if (!waits) return "sent";  // no need to look
    const auto sender = SenderOfQueued(files, request.packet);
    // A packet the mailer has not taken yet is the mailer's delay, not the
    // robot's.
    if (sender->StillQueued(request.packet, MsgidKludgeLine(request.from, request.serial))) return "queued";
  }
  // Without `wait`, a request is never called late.
  if (waits && wait) {
    if (std::string late = NoAnswerName(request.written, *wait); !late.empty()) return late;
  }
  // A request with no packet went to the netmail base, so it reads "waiting"; otherwise "sent".
  return request.packet.empty() ? std::string(OutcomeName(RequestOutcome::Waiting)) : "sent";
}

std::string_view LineStatusName(const SentLine& line, std::string_view waiting) {
  return line.outcome == RequestOutcome::Waiting ? waiting : OutcomeName(line.outcome);
}

std::vector<std::string> RequestReportLines(const RequestJournal& journal, const platform::FileSystem& files,
                                            const HubDomain& domain, const AnswerWait* wait,
                                            const SentTextAsUtf8& sentAsUtf8) {
  const auto sent = [&](const FidoAddress& hub, std::string_view text) {
    // Without sentAsUtf8, both lambdas pass the text through unchanged.
    return sentAsUtf8 ? sentAsUtf8(hub, text) : std::string(text);
  };
  const auto carried = [&](std::string_view text) {
    return sentAsUtf8 ? CarriedTextAsUtf8(text) : std::string(text);
  };
  std::vector<std::string> lines;
  for (const JournalRequest& request : journal.Requests()) {
    // A FileFix request's lines say "filefix" after the hub; an AreaFix
    // request's lines are as they always were (scripts read them).
    const std::string head = JournalDate(request.written) + " " + HubText(request.hub, domain) + " " +
                             (request.robot == RobotKind::FileFix ? "filefix " : "");
    // This is computed once per request and shared by all of its lines, so it looks up the queued
    // packet at most once per request.
    const std::string waiting = WaitingName(request, files, wait);
    for (const SentLine& line : request.lines) {
      std::string text = head + sent(request.hub, WithoutTrailingBlanks(line.text)) + ": " +
                         std::string(LineStatusName(line, waiting));
      if (ShowsWords(line.outcome) && !line.words.empty()) text += ": " + carried(line.words);
      lines.push_back(std::move(text));
    }
  }
  // The AreaFix offers come first, then the FileFix ones. Each word carries its own surrounding
  // spaces.
  for (const auto& [offers, word] :
       {std::pair{&journal.Offers(), " offers "}, std::pair{&journal.FileOffers(), " filefix offers "}}) {
    for (const HubOffer& offer : *offers) {
      const std::string head = JournalDate(offer.date) + " " + HubText(offer.hub, domain) + word;
      for (const OfferedEcho& echo : offer.echos) {
        lines.push_back(head + carried(echo.tag) + ": " + carried(echo.description));
      }
    }
  }
  return lines;
}

}  // namespace zorblin
