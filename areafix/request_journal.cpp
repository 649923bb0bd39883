#include "areafix/request_journal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// The journal is read whole; one far past the limit is not ours to read.
constexpr std::uint64_t kLargestReadable = 16 * kJournalLimitBytes;
constexpr std::string_view kHeadComment = "# Zorblin request journal: appended, never edited; see zorblin-lists(5)";
// Follows a line that was cut short (the system stopped while it was
// written): that line is then no record.
constexpr std::string_view kCutComment = "# the line above was cut short and is no record";

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string TagKey(std::string_view tag) {
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  return UpperText(tag);
}

std::string DosReason(const platform::DosError& error) {
  switch (error.Number()) {
    case platform::kDosFileNotFound: return "file not found (DOS error 2)";
    case platform::kDosPathNotFound: return "path not found (DOS error 3)";
    case platform::kDosAccessDenied: return "access denied (DOS error 5)";
    case platform::kDosReadError: return "read error (DOS error 100)";
    case platform::kDosWriteError: return "write error (DOS error 101)";
    default: return "DOS error " + std::to_string(error.Number());
  }
}

struct RawLine {
  std::string text;
  std::optional<JournalLine> parsed;
};

// The lines of the file; a last line without its line end is left out.
std::vector<RawLine> SplitLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({std::string(line), std::nullopt});
    start = end + 1;
  }
  return lines;
}

bool IsHeadLine(std::string_view line, int& version) {
  if (!line.starts_with(kJournalHead) || line.size() <= kJournalHead.size() + 1 ||
      line[kJournalHead.size()] != ' ') {
    return false;
  }
  const auto parsed = ParseNumber<int>(line.substr(kJournalHead.size() + 1));
  if (!parsed || *parsed < 1) return false;
  version = *parsed;
  return true;
}

// Moves a journal that cannot be used out of the way, under a name that is
// still free: ZORBLIN.JNL.bad, then .bad2 to .bad9.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  for (int attempt = 1; attempt <= 9; ++attempt) {
    std::filesystem::path target = file;
    target += attempt == 1 ? ".bad" : ".bad" + std::to_string(attempt);
    try {
      if (platform::RenameNoReplace(file, target)) return target;
    } catch (const platform::DosError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string JournalDate(const platform::DateTime& when) {
  return std::to_string(when.year) + "-" + TwoDigits(when.month) + "-" + TwoDigits(when.day);
}

std::string JournalTime(const platform::DateTime& when) {
  return TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

std::optional<platform::DateTime> ParseJournalDateTime(std::string_view date, std::string_view time) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
  const auto year = ParseNumber<int>(date.substr(0, 4));
  const auto month = ParseNumber<int>(date.substr(5, 2));
  const auto day = ParseNumber<int>(date.substr(8, 2));
  const auto hour = ParseNumber<int>(time.substr(0, 2));
  const auto minute = ParseNumber<int>(time.substr(3, 2));
  const auto second = ParseNumber<int>(time.substr(6, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return platform::DateTime{*year, *month, *day, *hour, *minute, *second};
}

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
  const auto serial = ParseSerial(line.Field("id"));
  const auto when = ParseJournalDateTime(line.Field("date"), line.Field("time"));
  if (line.word == "request") {
    const auto hub = ParseFidoAddress(line.Field("hub"));
    const auto from = ParseFidoAddress(line.Field("from"));
    const auto message = ParseNumber<std::uint32_t>(line.Field("msg"));
    if (!serial || !when || !hub || !from || !message) return false;
    lastSerial_ = std::max(lastSerial_, *serial);
    if (requestBySerial_.contains(*serial)) return true;  // written twice: the first counts
    requestBySerial_[*serial] = requests_.size();
    requests_.push_back({*serial, *when, *hub, *from, *message, {}, 0, std::nullopt});
    return true;
  }
  if (line.word == "sent") {
    const auto number = ParseNumber<std::size_t>(line.Field("n"));
    if (!serial || !number || *number == 0 || !line.text) return false;
    const auto found = requestBySerial_.find(*serial);
    if (found == requestBySerial_.end()) return true;  // its request was dropped
    JournalRequest& request = requests_[found->second];
    if (*number != request.lines.size() + 1) return true;  // out of order: not ours to guess
    request.lines.push_back({*line.text, RequestOutcome::Waiting, {}});
    if (const auto tag = RequestLineTag(*line.text)) tagStatus_[*tag] = {found->second, *number - 1};
    return true;
  }
  if (line.word == "outcome") {
    const auto number = ParseNumber<std::size_t>(line.Field("n"));
    const auto outcome = OutcomeFromWord(line.Field("is"));
    if (!serial || !number || *number == 0) return false;
    const auto found = requestBySerial_.find(*serial);
    // An outcome word of a newer version is left to it.
    if (!outcome || found == requestBySerial_.end()) return true;
    JournalRequest& request = requests_[found->second];
    if (*number > request.lines.size()) return true;
    request.lines[*number - 1].outcome = *outcome;
    request.lines[*number - 1].words = line.text.value_or("");
    return true;
  }
  if (line.word == "answer") {
    if (!serial || !when) return false;
    if (const auto key = line.Field("key"); !key.empty()) answerKeys_.insert(std::string(key));
    const auto found = requestBySerial_.find(*serial);
    if (found == requestBySerial_.end()) return true;
    JournalRequest& request = requests_[found->second];
    ++request.answerParts;
    request.answered = *when;
    return true;
  }
  if (line.word == "netmail") {
    if (!serial) return false;
    lastSerial_ = std::max(lastSerial_, *serial);
    return true;
  }
  if (line.word == "serial") {
    const auto last = ParseSerial(line.Field("last"));
    if (!last) return false;
    lastSerial_ = std::max(lastSerial_, *last);
    return true;
  }
  if (line.word == "list") {
    const auto hub = ParseFidoAddress(line.Field("hub"));
    if (!serial || !hub || !when) return false;
    // A newer list of a hub replaces its older one.
    std::erase_if(offers_, [&](const HubOffer& offer) { return offer.hub == *hub; });
    offers_.push_back({*hub, *serial, *when, {}});
    return true;
  }
  if (line.word == "offered") {
    const auto hub = ParseFidoAddress(line.Field("hub"));
    const std::string_view tag = line.Field("tag");
    if (!serial || !hub || tag.empty()) return false;
    for (HubOffer& offer : offers_) {
      if (offer.hub == *hub && offer.serial == *serial) {
        offer.echos.push_back({std::string(tag), line.text.value_or("")});
      }
    }
    return true;
  }
  if (line.word == "read") {
    const auto upto = ParseNumber<std::uint32_t>(line.Field("upto"));
    const auto modified = ParseNumber<std::int64_t>(line.Field("mtime"));
    if (!upto || !modified) return false;
    marks_ = StoreMark{line.text.value_or(""), *upto, *modified};
    return true;
  }
  return true;  // a record of a newer version: kept, not read
}

bool RequestJournal::Append(const std::vector<JournalLine>& records) {
  for (const JournalLine& record : records) Apply(record);
  if (records.empty()) return true;
  if (file_.empty()) return false;  // no journal this run (already said why)
  try {
    platform::File file = platform::File::Open(file_, platform::File::Mode::ReadWrite, std::string(kJournalFileName));
    std::string text;
    const std::uint64_t size = file.Size();
    if (size == 0) {
      text = std::string(kJournalHead) + " " + std::to_string(kJournalVersion) + "\n" + std::string(kHeadComment) + "\n";
    } else if (endsInsideLine_) {
      text = "\n" + std::string(kCutComment) + "\n";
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
                       DosReason(error) + "; requests and answers are not remembered.");
    file_.clear();  // said once; the rest of the run goes on without it
    return false;
  }
}

std::vector<JournalLine> RequestJournal::RequestRecords(std::uint32_t serial, const platform::DateTime& written,
                                                        const FidoAddress& hub, const FidoAddress& from,
                                                        std::uint32_t message, const std::vector<std::string>& lines) {
  std::vector<JournalLine> records;
  JournalLine request;
  request.word = "request";
  request.Set("id", SerialText(serial)).Set("date", JournalDate(written)).Set("time", JournalTime(written));
  request.Set("hub", IntlAddressText(hub)).Set("from", IntlAddressText(from));
  request.Set("msg", std::to_string(message)).Set("lines", std::to_string(lines.size()));
  records.push_back(request);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    JournalLine sent;
    sent.word = "sent";
    sent.Set("id", SerialText(serial)).Set("n", std::to_string(i + 1)).Text(lines[i]);
    records.push_back(sent);
  }
  return records;
}

JournalLine RequestJournal::NetmailRecord(std::uint32_t serial, const platform::DateTime& written,
                                          const FidoAddress& to, std::uint32_t message) {
  JournalLine record;
  record.word = "netmail";
  record.Set("id", SerialText(serial)).Set("date", JournalDate(written)).Set("time", JournalTime(written));
  record.Set("to", IntlAddressText(to)).Set("msg", std::to_string(message));
  return record;
}

namespace {

// The lines a compacted journal keeps: requests (with everything said about
// them) of the last kJournalKeepDays, and while that is still more than half
// the limit, the oldest of them go too; the latest list of each hub; the last
// read marks; the last serial; records of a newer version without an id.
std::vector<std::string> CompactedLines(const std::vector<RawLine>& lines, const RequestJournal& journal,
                                        const platform::DateTime& now) {
  const std::int64_t oldest = CalendarSeconds(now) - std::int64_t{kJournalKeepDays} * 86400;
  std::map<std::string, std::uint64_t> bytesById;
  for (const RawLine& line : lines) {
    if (line.parsed) bytesById[std::string(line.parsed->Field("id"))] += line.text.size() + 1;
  }
  std::vector<const JournalRequest*> kept;
  for (const JournalRequest& request : journal.Requests()) {
    if (CalendarSeconds(request.written) >= oldest) kept.push_back(&request);
  }
  std::sort(kept.begin(), kept.end(), [](const JournalRequest* a, const JournalRequest* b) {
    return CalendarSeconds(a->written) < CalendarSeconds(b->written);
  });
  std::uint64_t total = 0;
  for (const JournalRequest* request : kept) total += bytesById[SerialText(request->serial)];
  std::size_t first = 0;
  while (first < kept.size() && total > kJournalLimitBytes / 2) total -= bytesById[SerialText(kept[first++]->serial)];

  std::set<std::string> keptIds;
  for (std::size_t i = first; i < kept.size(); ++i) keptIds.insert(SerialText(kept[i]->serial));
  std::set<std::string> listIds;
  for (const HubOffer& offer : journal.Offers()) listIds.insert(SerialText(offer.serial) + IntlAddressText(offer.hub));

  std::vector<std::string> out;
  out.push_back(lines.front().text);
  out.emplace_back(kHeadComment);
  JournalLine serial;
  serial.word = "serial";
  serial.Set("last", SerialText(journal.LastSerial()));
  out.push_back(FormatJournalLine(serial));
  const RawLine* lastRead = nullptr;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const RawLine& line = lines[i];
    if (!line.parsed) continue;  // comments: the head comment is written anew
    const JournalLine& record = *line.parsed;
    const std::string id(record.Field("id"));
    if (record.word == "serial") continue;
    if (record.word == "read") {
      lastRead = &line;
      continue;
    }
    if (record.word == "list" || record.word == "offered") {
      if (listIds.contains(id + std::string(record.Field("hub")))) out.push_back(line.text);
      continue;
    }
    if (record.word == "netmail") {
      const auto when = ParseJournalDateTime(record.Field("date"), record.Field("time"));
      if (when && CalendarSeconds(*when) >= oldest) out.push_back(line.text);
      continue;
    }
    if (!record.Has("id") || keptIds.contains(id)) out.push_back(line.text);
  }
  if (lastRead) out.push_back(lastRead->text);
  return out;
}

}  // namespace

RequestJournal RequestJournal::Load(const platform::FileSystem& files, const platform::DateTime& now) {
  std::filesystem::path path;
  try {
    path = files.ToHost(kJournalFileName);
  } catch (const platform::DosError&) {
    return RequestJournal();
  }
  RequestJournal journal(path);
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return journal;

  std::string bytes;
  try {
    platform::File file = platform::File::Open(path, platform::File::Mode::Read, std::string(kJournalFileName));
    const std::uint64_t size = std::min(file.Size(), kLargestReadable + 1);
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
  } catch (const platform::DosError& error) {
    journal.notices_.push_back("The request journal " + std::string(kJournalFileName) + " cannot be read: " +
                               DosReason(error) + "; it is left as it is and not used.");
    journal.file_.clear();
    return journal;
  }

  std::vector<RawLine> lines = SplitLines(bytes);
  journal.endsInsideLine_ = !bytes.empty() && bytes.back() != '\n';
  int version = 0;
  std::string problem;
  if (bytes.empty()) return journal;
  if (lines.empty() || !IsHeadLine(lines.front().text, version)) {
    problem = "is not a Zorblin request journal";
  } else if (bytes.size() > kLargestReadable) {
    problem = "is larger than a request journal can be";
  } else if (bytes.find('\0') != std::string::npos) {
    problem = "holds binary data";
  } else {
    for (std::size_t i = 1; i < lines.size() && problem.empty(); ++i) {
      if (lines[i].text.empty() || lines[i].text.starts_with('#')) continue;
      if (i + 1 < lines.size() && lines[i + 1].text == kCutComment) continue;
      lines[i].parsed = ParseJournalLine(lines[i].text);
      if (!lines[i].parsed || !journal.Apply(*lines[i].parsed)) {
        problem = "is damaged at line " + std::to_string(i + 1);
      }
    }
  }
  if (!problem.empty()) {
    RequestJournal fresh(path);
    const auto aside = SetAside(path);
    fresh.notices_.push_back(
        "The request journal " + std::string(kJournalFileName) + " " + problem +
        (aside ? "; it was set aside as " + aside->filename().string() + " and a new one is started."
               : "; it could not be set aside and is not used."));
    if (!aside) fresh.file_.clear();
    return fresh;
  }

  if (bytes.size() > kJournalLimitBytes) {
    const std::vector<std::string> kept = CompactedLines(lines, journal, now);
    std::filesystem::path work;
    try {
      platform::File copy = platform::File::CreateUnique(path.parent_path(), "zrbjnl", ".tmp", 0644);
      work = copy.Path();
      std::string text;
      for (const std::string& line : kept) text += line + "\n";
      copy.Write(text);
      copy.Sync();
      copy.Close();
      platform::RenameReplacing(copy.Path(), path);
      // Read back what is now on the disk, so the journal and the file agree.
      RequestJournal compacted(path);
      for (std::size_t i = 1; i < kept.size(); ++i) {
        if (const auto record = ParseJournalLine(kept[i])) compacted.Apply(*record);
      }
      compacted.lastSerial_ = std::max(compacted.lastSerial_, journal.lastSerial_);
      return compacted;
    } catch (const platform::DosError& error) {
      // A half-written copy is no journal: only the old file counts.
      std::error_code ignored;
      if (!work.empty()) std::filesystem::remove(work, ignored);
      journal.notices_.push_back("The request journal " + std::string(kJournalFileName) +
                                 " is over its size and cannot be compacted: " + DosReason(error) + ".");
    }
  }
  return journal;
}

}  // namespace zorblin
