#include "areafix/journal_compaction.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "areafix/journal_records.h"
#include "areafix/request_journal.h"
#include "common/text/text_helpers.h"
#include "netmail/message_id.h"

namespace zorblin {

namespace {

// The serials whose records a compacted journal keeps: requests of the last
// kJournalKeepDays, the oldest of them dropped while what they take is more
// than half the limit; sendings not settled yet; recent netmails.
std::set<std::uint32_t> KeptSerials(const std::vector<RawJournalLine>& lines, const RequestJournal& journal,
                                    std::int64_t oldest) {
  std::map<std::uint32_t, std::uint64_t> bytesBySerial;
  for (const RawJournalLine& line : lines) {
    if (!line.parsed) continue;
    if (const auto serial = RecordSerial(*line.parsed)) bytesBySerial[*serial] += line.text.size() + 1;
  }
  std::vector<const JournalRequest*> kept;
  for (const JournalRequest& request : journal.Requests()) {
    if (CalendarSeconds(request.written) >= oldest) kept.push_back(&request);
  }
  std::sort(kept.begin(), kept.end(), [](const JournalRequest* a, const JournalRequest* b) {
    return CalendarSeconds(a->written) < CalendarSeconds(b->written);
  });
  std::uint64_t total = 0;
  for (const JournalRequest* request : kept) total += bytesBySerial[request->serial];
  std::size_t first = 0;
  while (first < kept.size() && total > kJournalLimitBytes / 2) total -= bytesBySerial[kept[first++]->serial];

  std::set<std::uint32_t> keptSerials;
  for (std::size_t i = first; i < kept.size(); ++i) keptSerials.insert(kept[i]->serial);
  // A sending not settled yet stays for the next start to settle; a recent
  // netmail stays with the word of its number.
  for (const auto& [serial, pending] : journal.Pending()) keptSerials.insert(serial);
  for (const RawJournalLine& line : lines) {
    if (!line.parsed) continue;
    const auto record = ReadJournalRecord(*line.parsed);
    const auto* netmail = record ? std::get_if<journal::Netmail>(&*record) : nullptr;
    if (netmail && netmail->written && CalendarSeconds(*netmail->written) >= oldest) {
      keptSerials.insert(netmail->serial);
    }
  }
  return keptSerials;
}

// The last read mark of each place, in the order the places were first read.
class LastReadMarks {
 public:
  void Note(const journal::ReadMark& read, const RawJournalLine& line) {
    const std::string place = UpperText(read.mark.place);
    const auto known = std::find_if(marks_.begin(), marks_.end(), [&](const auto& seen) { return seen.first == place; });
    if (known == marks_.end()) {
      marks_.emplace_back(place, &line);
    } else {
      known->second = &line;
    }
  }
  void WriteTo(std::vector<std::string>& out) const {
    for (const auto& [place, line] : marks_) out.push_back(line->text);
  }

 private:
  std::vector<std::pair<std::string, const RawJournalLine*>> marks_;
};

}  // namespace

std::vector<std::string> CompactedJournalLines(const std::vector<RawJournalLine>& lines,
                                               const RequestJournal& journal, const platform::DateTime& now) {
  const std::int64_t oldest = CalendarSeconds(now) - std::int64_t{kJournalKeepDays} * 86400;
  const std::set<std::uint32_t> keptSerials = KeptSerials(lines, journal, oldest);
  // A hub's two latest lists and its latest %QUERY answer, as the journal
  // holds them, and its FileFix robot's latest of each.
  const auto isIn = [](const std::vector<HubOffer>& lists, std::uint32_t serial, const FidoAddress& hub) {
    return std::ranges::any_of(lists, [&](const HubOffer& offer) { return offer.serial == serial && offer.hub == hub; });
  };
  const auto isLatestList = [&](std::uint32_t serial, const FidoAddress& hub) {
    return isIn(journal.Offers(), serial, hub) || isIn(journal.EarlierOffers(), serial, hub) ||
           isIn(journal.FileOffers(), serial, hub);
  };
  const auto isLatestLinks = [&](std::uint32_t serial, const FidoAddress& hub) {
    return isIn(journal.LinkedAtHubs(), serial, hub) || isIn(journal.FileLinkedAtHubs(), serial, hub);
  };
  std::vector<std::string> out;
  out.push_back(lines.front().text);
  out.emplace_back(kJournalHeadComment);
  out.push_back(FormatJournalLine(journal::Serial{journal.LastSerial()}.Line()));
  LastReadMarks lastRead;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const RawJournalLine& line = lines[i];
    if (!line.parsed) continue;  // comments: the head comment is written anew
    const auto record = ReadJournalRecord(*line.parsed);
    // The serial is written anew; the lines told of are left out.
    if (!record || std::holds_alternative<journal::Serial>(*record)) continue;
    if (std::holds_alternative<journal::Skipped>(*record)) continue;
    if (const auto* read = std::get_if<journal::ReadMark>(&*record)) {
      lastRead.Note(*read, line);
    } else if (const auto* list = std::get_if<journal::List>(&*record)) {
      if (isLatestList(list->serial, list->hub)) out.push_back(line.text);
    } else if (const auto* offered = std::get_if<journal::Offered>(&*record)) {
      if (isLatestList(offered->serial, offered->hub)) out.push_back(line.text);
    } else if (const auto* linked = std::get_if<journal::Linked>(&*record)) {
      if (isLatestLinks(linked->serial, linked->hub)) out.push_back(line.text);
    } else if (const auto* area = std::get_if<journal::LinkedArea>(&*record)) {
      if (isLatestLinks(area->serial, area->hub)) out.push_back(line.text);
    } else if (!HasRecordSerial(*line.parsed)) {
      out.push_back(line.text);
    } else if (const auto serial = RecordSerial(*line.parsed); serial && keptSerials.contains(*serial)) {
      out.push_back(line.text);
    }
  }
  lastRead.WriteTo(out);
  return out;
}

}  // namespace zorblin
