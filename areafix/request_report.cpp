#include "areafix/request_report.h"

#include <algorithm>

#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "netmail/sending_store.h"
#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

bool ShowsWords(RequestOutcome outcome) {
  return outcome == RequestOutcome::Unrecognised || outcome == RequestOutcome::Refused ||
         outcome == RequestOutcome::UnknownAtHub || outcome == RequestOutcome::Answered;
}

std::string HubText(const FidoAddress& hub, const HubDomain& domain) {
  std::string text = IntlAddressText(hub);
  if (domain) {
    if (const std::string name = domain(hub); !name.empty()) text += "@" + name;
  }
  return text;
}

}  // namespace

std::string_view WaitingName(const JournalRequest& request, const platform::FileSystem& files) {
  if (request.packet.empty()) return OutcomeName(RequestOutcome::Waiting);
  const bool waits = std::ranges::any_of(request.lines, [](const SentLine& line) {
    return line.outcome == RequestOutcome::Waiting;
  });
  if (!waits) return "sent";  // no need to look
  const auto sender = SenderOfQueued(files, request.packet);
  return sender->StillQueued(request.packet, MsgidKludgeLine(request.from, request.serial)) ? "queued" : "sent";
}

std::string_view LineStatusName(const SentLine& line, std::string_view waiting) {
  return line.outcome == RequestOutcome::Waiting ? waiting : OutcomeName(line.outcome);
}

std::vector<std::string> RequestReportLines(const RequestJournal& journal, const platform::FileSystem& files,
                                            const HubDomain& domain, const SentTextAsUtf8& sentAsUtf8) {
  const auto sent = [&](const FidoAddress& hub, std::string_view text) {
    return sentAsUtf8 ? sentAsUtf8(hub, text) : std::string(text);
  };
  const auto carried = [&](std::string_view text) {
    return sentAsUtf8 ? CarriedTextAsUtf8(text) : std::string(text);
  };
  std::vector<std::string> lines;
  for (const JournalRequest& request : journal.Requests()) {
    const std::string head = JournalDate(request.written) + " " + HubText(request.hub, domain) + " ";
    const std::string_view waiting = WaitingName(request, files);
    for (const SentLine& line : request.lines) {
      std::string text = head + sent(request.hub, WithoutTrailingBlanks(line.text)) + ": " +
                         std::string(LineStatusName(line, waiting));
      if (ShowsWords(line.outcome) && !line.words.empty()) text += ": " + carried(line.words);
      lines.push_back(std::move(text));
    }
  }
  for (const HubOffer& offer : journal.Offers()) {
    const std::string head = JournalDate(offer.date) + " " + HubText(offer.hub, domain) + " offers ";
    for (const OfferedEcho& echo : offer.echos) {
      lines.push_back(head + carried(echo.tag) + ": " + carried(echo.description));
    }
  }
  return lines;
}

}  // namespace zorblin
