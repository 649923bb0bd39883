#include "areafix/request_journal.h"

#include <algorithm>
#include <variant>

#include "areafix/journal_file.h"
#include "common/text/text_helpers.h"
#include "netmail/message_id.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"

namespace zorblin {

namespace {

std::string TagKey(std::string_view tag) {
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  return UpperText(tag);
}

}  // namespace

std::optional<std::string> RequestLineTag(std::string_view line) {
  if (!line.starts_with('+') && !line.starts_with('-')) return std::nullopt;
  std::string tag = TagKey(line.substr(1));
  if (tag.empty()) return std::nullopt;
  return tag;
}

RequestJournal::RequestJournal(std::filesystem::path file) : file_(std::move(file)) {}

const JournalRequest* RequestJournal::FindRequest(std::uint32_t serial) const {
  const auto found = requestBySerial_.find(serial);
  return found == requestBySerial_.end() ? nullptr : &requests_[found->second];
}

JournalRequest* RequestJournal::RequestOf(std::uint32_t serial) {
  const auto found = requestBySerial_.find(serial);
  return found == requestBySerial_.end() ? nullptr : &requests_[found->second];
}

std::optional<TagRequestStatus> RequestJournal::StatusOf(std::string_view tag) const {
  const auto found = tagStatus_.find(TagKey(tag));
  if (found == tagStatus_.end()) return std::nullopt;
  const JournalRequest& request = requests_[found->second.first];
  return TagRequestStatus{&request, &request.lines[found->second.second]};
}

std::vector<std::string> RequestJournal::TakeNotices() {
  std::vector<std::string> taken;
  taken.swap(notices_);
  return taken;
}

void RequestJournal::KeepNotices(const std::vector<std::string>& notices) {
  for (const std::string& notice : notices) {
    if (std::find(notices_.begin(), notices_.end(), notice) == notices_.end()) notices_.push_back(notice);
  }
}

std::uint32_t RequestJournal::TakeSerial(const platform::DateTime& now) {
  lastSerial_ = NextMessageSerial(now, lastSerial_);
  return lastSerial_;
}

bool RequestJournal::Apply(const JournalLine& line) {
  const auto record = ReadJournalRecord(line);
  if (!record) return false;
  std::visit([this](const auto& known) { Take(known); }, *record);
  return true;
}

void RequestJournal::Take(const journal::Request& record) {
  lastSerial_ = std::max(lastSerial_, record.serial);
  if (requestBySerial_.contains(record.serial)) return;  // written twice: the first counts
  requestBySerial_[record.serial] = requests_.size();
  requests_.push_back({record.serial, record.written, record.hub, record.from, record.message, {}, 0, std::nullopt});
}

void RequestJournal::Take(const journal::Sent& record) {
  const auto found = requestBySerial_.find(record.serial);
  if (found == requestBySerial_.end()) return;  // its request was dropped
  JournalRequest& request = requests_[found->second];
  if (record.n != request.lines.size() + 1) return;  // out of order: not ours to guess
  request.lines.push_back({record.text, RequestOutcome::Waiting, {}});
  if (const auto tag = RequestLineTag(record.text)) tagStatus_[*tag] = {found->second, record.n - 1};
}

void RequestJournal::Take(const journal::Outcome& record) {
  JournalRequest* request = RequestOf(record.serial);
  // An outcome word of a newer version is left to it.
  if (!record.outcome || !request || record.n > request->lines.size()) return;
  request->lines[record.n - 1].outcome = *record.outcome;
  request->lines[record.n - 1].words = record.words;
}

void RequestJournal::Take(const journal::Answer& record) {
  if (!record.key.empty()) answerKeys_.insert(record.key);
  JournalRequest* request = RequestOf(record.serial);
  if (!request) return;
  ++request->answerParts;
  request->answered = record.read;
}

void RequestJournal::Take(const journal::Netmail& record) { lastSerial_ = std::max(lastSerial_, record.serial); }

void RequestJournal::Take(const journal::Serial& record) { lastSerial_ = std::max(lastSerial_, record.last); }

void RequestJournal::Take(const journal::List& record) {
  // A newer list of a hub replaces its older one.
  std::erase_if(offers_, [&](const HubOffer& offer) { return offer.hub == record.hub; });
  offers_.push_back({record.hub, record.serial, record.date, {}});
}

void RequestJournal::Take(const journal::Offered& record) {
  for (HubOffer& offer : offers_) {
    if (offer.hub == record.hub && offer.serial == record.serial) offer.echos.push_back({record.tag, record.description});
  }
}

void RequestJournal::Take(const journal::ReadMark& record) { marks_ = record.mark; }

bool RequestJournal::Append(const std::vector<JournalLine>& records) {
  for (const JournalLine& record : records) Apply(record);
  if (records.empty()) return true;
  if (file_.empty()) return false;  // no journal this run (already said why)
  try {
    platform::File file = platform::File::Open(file_, platform::File::Mode::ReadWrite, std::string(kJournalFileName));
    std::string text;
    const std::uint64_t size = file.Size();
    if (size == 0) {
      text = NewJournalHead();
    } else if (endsInsideLine_) {
      text = "\n" + std::string(kJournalCutComment) + "\n";
    }
    for (const JournalLine& record : records) text += FormatJournalLine(record) + "\n";
    file.Seek(size);
    file.Write(text);
    file.Sync();
    file.Close();
    endsInsideLine_ = false;
    return true;
  } catch (const platform::DosError& error) {
    notices_.push_back("The request journal " + std::string(kJournalFileName) + " cannot be written: " +
                       JournalErrorReason(error) + "; requests and answers are not remembered.");
    file_.clear();  // said once; the rest of the run goes on without it
    return false;
  }
}

std::vector<JournalLine> RequestJournal::RequestRecords(std::uint32_t serial, const platform::DateTime& written,
                                                        const FidoAddress& hub, const FidoAddress& from,
                                                        std::uint32_t message, const std::vector<std::string>& lines) {
  std::vector<JournalLine> records{journal::Request{serial, written, hub, from, message, lines.size()}.Line()};
  for (std::size_t i = 0; i < lines.size(); ++i) records.push_back(journal::Sent{serial, i + 1, lines[i]}.Line());
  return records;
}

JournalLine RequestJournal::NetmailRecord(std::uint32_t serial, const platform::DateTime& written,
                                          const FidoAddress& to, std::uint32_t message) {
  return journal::Netmail{serial, written, to, message}.Line();
}

}  // namespace zorblin
