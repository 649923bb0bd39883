#include "areafix/request_report.h"

#include "netmail/intl_address.h"

namespace zorblin {

namespace {

bool ShowsWords(RequestOutcome outcome) {
  return outcome == RequestOutcome::Unrecognised || outcome == RequestOutcome::Refused ||
         outcome == RequestOutcome::UnknownAtHub || outcome == RequestOutcome::Answered;
}

std::string TrimmedEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HubText(const FidoAddress& hub, const HubDomain& domain) {
  std::string text = IntlAddressText(hub);
  if (domain) {
    if (const std::string name = domain(hub); !name.empty()) text += "@" + name;
  }
  return text;
}

}  // namespace

std::vector<std::string> RequestReportLines(const RequestJournal& journal, const HubDomain& domain) {
  std::vector<std::string> lines;
  for (const JournalRequest& request : journal.Requests()) {
    const std::string head = JournalDate(request.written) + " " + HubText(request.hub, domain) + " ";
    for (const SentLine& line : request.lines) {
      std::string text = head + TrimmedEnd(line.text) + ": " + std::string(OutcomeName(line.outcome));
      if (ShowsWords(line.outcome) && !line.words.empty()) text += ": " + line.words;
      lines.push_back(std::move(text));
    }
  }
  for (const HubOffer& offer : journal.Offers()) {
    const std::string head = JournalDate(offer.date) + " " + HubText(offer.hub, domain) + " offers ";
    for (const OfferedEcho& echo : offer.echos) lines.push_back(head + echo.tag + ": " + echo.description);
  }
  return lines;
}

}  // namespace zorblin
