/*
 * Builds the journal's memory from its records and answers questions about it. Apply parses one
 * line, and std::visit hands the record to the matching Take overload. The Take overloads share
 * one state: requests_ with its serial index, the per-tag status map, pending sendings, hub lists,
 * read marks, answer keys and lastSerial_. A request with a work file waits in pending_ until a
 * Stored record moves it into requests_. A request without one is added at once. Sent and Outcome
 * records only attach to a request already known, so they must come after their Request record.
 */
#include "areafix/request_journal.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "areafix/journal_file.h"
#include "common/text/text_helpers.h"
#include "netmail/message_id.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"

namespace zorblin {

namespace {

// Trailing blanks are cut before upper-casing, so "echo  " and "ECHO" give the same key.
std::string TagKey(std::string_view tag) { return UpperText(WithoutTrailingBlanks(tag)); }

// The key a tag's status is kept under: a file echo's apart from an echo's
// of the same name ("\x01" can stand in no tag).
std::string StatusKey(const std::string& tag, RobotKind robot) {
  return robot == RobotKind::FileFix ? "\x01" + tag : tag;
}

// The list of `hub` in `lists`, if there is one.
std::vector<HubOffer>::iterator ListOfHub(std::vector<HubOffer>& lists, const FidoAddress& hub) {
  // Only the first match is found; Take of a List keeps at most one list per hub in each vector,
  // so that match is the hub's only list.
  return std::find_if(lists.begin(), lists.end(), [&](const HubOffer& offer) { return offer.hub == hub; });
}

}  // namespace

// "-foo " gives "FOO"; "%LIST" gives none, and so does a bare "+" or "+   ", because nothing is
// left after trimming.
std::optional<std::string> RequestLineTag(std::string_view line) {
  if (!line.starts_with('+') && !line.starts_with('-')) return std::nullopt;
  std::string tag = TagKey(line.substr(1));
  if (tag.empty()) return std::nullopt;
  return tag;
}

// The pointer is into requests_, so it is only good until the next AddRequest, whose push_back may
// move the elements.
const JournalRequest* RequestJournal::FindRequest(std::uint32_t serial) const {
  const auto found = requestBySerial_.find(serial);
  return found == requestBySerial_.end() ? nullptr : &requests_[found->second];
}

JournalRequest* RequestJournal::RequestOf(std::uint32_t serial) {
  const auto found = requestBySerial_.find(serial);
  return found == requestBySerial_.end() ? nullptr : &requests_[found->second];
}

std::optional<TagRequestStatus> RequestJournal::StatusOf(std::string_view tag) const {
  return StatusOf(tag, [](std::uint16_t) { return true; });
}

// Among the per-zone entries of the key, the one with the largest order whose zone hubZone accepts
// wins. For example, with zone 1 at order 5 and zone 2 at order 9, a hubZone that accepts only 1
// gives the zone 1 line.
std::optional<TagRequestStatus> RequestJournal::StatusOf(std::string_view tag,
                                                         const std::function<bool(std::uint16_t)>& hubZone,
                                                         RobotKind robot) const {
  const auto found = tagStatus_.find(StatusKey(TagKey(tag), robot));
  if (found == tagStatus_.end()) return std::nullopt;
  const ZoneTagStatus* latest = nullptr;
  for (const ZoneTagStatus& status : found->second) {
    if (hubZone(status.zone) && (latest == nullptr || status.order > latest->order)) latest = &status;
  }
  if (latest == nullptr) return std::nullopt;
  // tagStatus_ keeps indexes rather than pointers, so growing requests_ leaves them valid; the
  // pointers returned here are made fresh on each call.
  const JournalRequest& request = requests_[latest->request];
  return TagRequestStatus{&request, &request.lines[latest->line]};
}

// A tag keeps one entry per zone: a later line in the same zone overwrites it. order comes from a
// counter raised on every call, so "latest" means the latest taken in, not the highest serial.
void RequestJournal::NoteTagStatus(const std::string& tag, std::uint16_t zone, std::size_t request, std::size_t line) {
  std::vector<ZoneTagStatus>& statuses = tagStatus_[tag];
  const auto same = std::find_if(statuses.begin(), statuses.end(),
                                 [zone](const ZoneTagStatus& status) { return status.zone == zone; });
  const ZoneTagStatus noted{zone, request, line, ++tagStatusOrder_};
  if (same == statuses.end()) {
    statuses.push_back(noted);
  } else {
    *same = noted;
  }
}

// The swap leaves notices_ empty, so each notice is handed out once.
std::vector<std::string> RequestJournal::TakeNotices() {
  std::vector<std::string> taken;
  taken.swap(notices_);
  return taken;
}

// Kept notices are added only when the same text is not already waiting, and their order is kept.
void RequestJournal::KeepNotices(const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) {
    if (std::find(notices_.begin(), notices_.end(), notice) == notices_.end()) notices_.push_back(notice);
  }
}

// Storing the result makes the next call build on it, so two calls in one run never return the
// same serial unless NextMessageSerial does.
std::uint32_t RequestJournal::TakeSerial(const platform::DateTime& now) {
  lastSerial_ = NextMessageSerial(now, lastSerial_);
  return lastSerial_;
}

// False only when the record cannot be read. NewerRecord and Batch records are read but their Take
// does nothing, and still give true.
bool RequestJournal::Apply(const JournalLine& line) {
  auto record = ReadJournalRecord(line);
  if (!record) return false;
  std::visit([this](auto& known) { Take(std::move(known)); }, *record);
  return true;
}

void RequestJournal::AddRequest(JournalRequest request) {
  if (requestBySerial_.contains(request.serial)) return;  // written twice: the first counts
  // The index is taken before the push_back, so the tag entries noted below point at the slot the
  // request is about to fill. With 3 requests stored, the new one is index 3.
  const std::size_t index = requests_.size();
  requestBySerial_[request.serial] = index;
  for (std::size_t n = 0; n < request.lines.size(); ++n) {
    if (const auto tag = RequestLineTag(request.lines[n].text)) {
      NoteTagStatus(StatusKey(*tag, request.robot), request.hub.zone, index, n);
    }
  }
  requests_.push_back(std::move(request));
}

// The request starts with no lines: its Sent records add them. lastSerial_ is raised even when the
// request is then dropped as a duplicate.
void RequestJournal::Take(const journal::Request& record) {
  lastSerial_ = std::max(lastSerial_, record.serial);
  JournalRequest request{
      record.serial, record.written, record.hub, record.from, record.message, {}, 0, std::nullopt, {}, record.robot};
  if (record.work.empty()) {
    AddRequest(std::move(request));
  } else if (!requestBySerial_.contains(record.serial)) {
    pending_.try_emplace(record.serial,
                         PendingSending{record.serial, record.written, record.work, request, record.hub});
  }
}

void RequestJournal::Take(const journal::Sent& record) {
  const SentLine line{record.text, RequestOutcome::Waiting, {}};
  if (JournalRequest* request = RequestOf(record.serial)) {
    // n counts from 1. A Sent with n 3 is taken only when exactly 2 lines are already there.
    if (record.n != request->lines.size() + 1) return;  // out of order: not ours to guess
    request->lines.push_back(line);
    if (const auto tag = RequestLineTag(record.text)) {
      NoteTagStatus(StatusKey(*tag, request->robot), request->hub.zone, requestBySerial_[record.serial], record.n - 1);
    }
    return;
  }
  // Its request is not stored yet; a line of a request dropped is no one's.
  const auto pending = pending_.find(record.serial);
  // A pending netmail has no request, so it has nowhere to keep lines.
  if (pending == pending_.end() || !pending->second.request) return;
  std::vector<SentLine>& lines = pending->second.request->lines;
  if (record.n == lines.size() + 1) lines.push_back(line);
}

void RequestJournal::Take(const journal::Outcome& record) {
  JournalRequest* request = RequestOf(record.serial);
  // An outcome word of a newer version is left to it.
  if (!record.outcome || !request || record.n > request->lines.size()) return;
  request->lines[record.n - 1].outcome = *record.outcome;
  request->lines[record.n - 1].words = record.words;
}

void RequestJournal::Take(const journal::Answer& record) {
  // The key is kept even when no request has this serial. answerParts counts each Answer record,
  // and answered holds the last one's time.
  if (!record.key.empty()) answerKeys_.insert(record.key);
  JournalRequest* request = RequestOf(record.serial);
  if (!request) return;
  ++request->answerParts;
  request->answered = record.read;
}

void RequestJournal::Take(const journal::Netmail& record) {
  lastSerial_ = std::max(lastSerial_, record.serial);
  // A netmail without a work file only raises lastSerial_.
  if (!record.work.empty()) {
    pending_.try_emplace(record.serial, PendingSending{record.serial, record.written.value_or(platform::DateTime{}),
                                                       record.work, std::nullopt, record.to});
  }
}

// The request keeps what it gathered while pending and takes its message number and packet from
// this record; a pending netmail is just removed.
void RequestJournal::Take(const journal::Stored& record) {
  const auto pending = pending_.find(record.serial);
  if (pending == pending_.end()) return;  // settled already, or dropped by a compaction
  if (pending->second.request) {
    JournalRequest request = std::move(*pending->second.request);
    request.message = record.message;
    request.packet = record.packet;
    AddRequest(std::move(request));
  }
  pending_.erase(pending);
}

// Dropping the entry makes any later Stored for this serial find nothing.
void RequestJournal::Take(const journal::Unsent& record) { pending_.erase(record.serial); }

// TellUnreadableLines only reports lines numbered above toldUpTo_, so lines already reported are
// not reported again.
void RequestJournal::Take(const journal::Skipped& record) { toldUpTo_ = std::max(toldUpTo_, record.upto); }

void RequestJournal::Take(const journal::Serial& record) { lastSerial_ = std::max(lastSerial_, record.last); }

void RequestJournal::Take(const journal::List& record) {
  // A newer list of a hub replaces its older one, which is kept as the
  // earlier list: what the hub offers since is their difference. A FileFix
  // robot's list of file echos is kept apart, its latest only.
  if (record.robot == RobotKind::FileFix) {
    if (const auto older = ListOfHub(fileOffers_, record.hub); older != fileOffers_.end()) fileOffers_.erase(older);
    fileOffers_.push_back({record.hub, record.serial, record.date, {}});
    return;
  }
  const auto older = ListOfHub(offers_, record.hub);
  if (older != offers_.end()) {
    // A list of the same request written again is no earlier list.
    if (older->serial != record.serial) {
      std::erase_if(earlierOffers_, [&](const HubOffer& offer) { return offer.hub == record.hub; });
      earlierOffers_.push_back(std::move(*older));
    }
    offers_.erase(older);
  }
  // The new list starts empty; the Offered records that follow fill it.
  offers_.push_back({record.hub, record.serial, record.date, {}});
}

void RequestJournal::Take(const journal::Linked& record) {
  // One %QUERY answer is kept per hub for each robot; its areas come from the LinkedArea records
  // that carry its serial.
  std::vector<HubOffer>& links = record.robot == RobotKind::FileFix ? fileLinkedAtHubs_ : linkedAtHubs_;
  std::erase_if(links, [&](const HubOffer& known) { return known.hub == record.hub; });
  links.push_back({record.hub, record.serial, record.date, {}});
}

void RequestJournal::Take(const journal::LinkedArea& record) {
  // The serial tells the robot: one request went to one of them.
  for (std::vector<HubOffer>* lists : {&linkedAtHubs_, &fileLinkedAtHubs_}) {
    // Both hub and serial must match, so an area of an answer already replaced finds no list and
    // is dropped.
    const auto links = std::find_if(lists->begin(), lists->end(), [&](const HubOffer& known) {
      return known.hub == record.hub && known.serial == record.serial;
    });
    if (links != lists->end()) links->echos.push_back({record.tag, {}});
  }
}

void RequestJournal::Take(journal::Offered&& record) {
  // A hub has one latest list of each robot at a time (Take of a List): the
  // area goes to the one of its serial.
  for (std::vector<HubOffer>* lists : {&offers_, &fileOffers_}) {
    // Matching on the serial picks the list this area belongs to; the first list that matches
    // takes it.
    const auto list = std::find_if(lists->begin(), lists->end(), [&](const HubOffer& offer) {
      return offer.hub == record.hub && offer.serial == record.serial;
    });
    if (list != lists->end()) {
      list->echos.push_back({std::move(record.tag), std::move(record.description)});
      return;
    }
  }
}

void RequestJournal::Take(const journal::ReadMark& record) {
  for (StoreMark& mark : marks_) {
    // Places are compared in any letter case, and a known place has its whole mark replaced.
    if (UpperText(mark.place) == UpperText(record.mark.place)) {
      mark = record.mark;
      return;
    }
  }
  marks_.push_back(record.mark);
}

const StoreMark* RequestJournal::MarkOf(std::string_view place) const {
  for (const StoreMark& mark : marks_) {
    if (UpperText(mark.place) == UpperText(place)) return &mark;
  }
  return nullptr;
}

std::vector<JournalLine> RequestJournal::RequestRecords(std::uint32_t serial, const platform::DateTime& written,
                                                        const FidoAddress& hub, const FidoAddress& from,
                                                        std::uint32_t message, const std::vector<std::string>& lines,
                                                        const std::string& work, RobotKind robot) {
  // The Request record carries the line count, and the Sent records are numbered from 1 (i + 1) to
  // pass the order check in Take of a Sent.
  std::vector<JournalLine> records{
      journal::Request{serial, written, hub, from, message, lines.size(), work, robot}.Line()};
  for (std::size_t i = 0; i < lines.size(); ++i) records.push_back(journal::Sent{serial, i + 1, lines[i]}.Line());
  return records;
}

JournalLine RequestJournal::NetmailRecord(std::uint32_t serial, const platform::DateTime& written,
                                          const FidoAddress& to, std::uint32_t message, const std::string& work) {
  // A netmail is one record; it only waits in pending_ when `work` is given.
  return journal::Netmail{serial, written, to, message, work}.Line();
}

}  // namespace zorblin
