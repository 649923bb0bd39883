/*
 * Turns each kind of request-journal record into a JournalLine of named fields and back, and
 * writes and parses the journal's date and time text. Each Line() starts from Begin, which sets
 * the record word and, for kinds that speak of a request, its id serial. It then adds fields
 * through shared helpers and constants, so writer and reader use the same names. Each From() gives
 * none when a required field is missing or unreadable, and falls back to defaults for the rest.
 * ReadJournalRecord picks the kind by the line's word across the JournalRecord variant.
 */
#include "areafix/journal_records.h"

#include "common/fido/fido_address_text.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// The field names, shared by the kinds that carry them.
constexpr std::string_view kId = "id";
constexpr std::string_view kDate = "date";
constexpr std::string_view kTime = "time";
constexpr std::string_view kHub = "hub";
constexpr std::string_view kMessage = "msg";
constexpr std::string_view kWork = "work";
// A line without this field is still read through RobotKindFromWord, as every AreaFix line is.
constexpr std::string_view kRobot = "robot";

// Only a FileFix record names its robot: an AreaFix record is written as
// it always was.
JournalLine& SetRobot(JournalLine& line, RobotKind robot) {
  if (robot != RobotKind::AreaFix) line.Set(std::string(kRobot), std::string(RobotKindWord(robot)));
  return line;
}

RobotKind Robot(const JournalLine& line) { return RobotKindFromWord(line.Field(kRobot)); }

std::optional<std::uint32_t> Id(const JournalLine& line) { return ParseSerial(line.Field(kId)); }

// Needs both fields in the fixed layout that ParseJournalDateTime checks; either one unreadable
// gives none.
std::optional<platform::DateTime> When(const JournalLine& line) {
  return ParseJournalDateTime(line.Field(kDate), line.Field(kTime));
}

JournalLine& SetWhen(JournalLine& line, const platform::DateTime& when) {
  return line.Set(std::string(kDate), JournalDate(when)).Set(std::string(kTime), JournalTime(when));
}

JournalLine Begin(std::string_view word) {
  JournalLine line;
  line.word = std::string(word);
  return line;
}

// The id is written by SerialText and read back by Id through ParseSerial, so the two must stay a
// pair.
JournalLine Begin(std::string_view word, std::uint32_t serial) {
  JournalLine line = Begin(word);
  line.Set(std::string(kId), SerialText(serial));
  return line;
}

// A missing or unreadable optional field gives `otherwise` instead of voiding the record: a
// Request without lines reads with a line count of 0.
template <typename Number>
Number NumberOr(const JournalLine& line, std::string_view name, Number otherwise) {
  return ParseJournalNumber<Number>(line.Field(name)).value_or(otherwise);
}

// The variant pointer is never dereferenced; it only lets the kinds after NewerRecord be deduced,
// and ReadJournalRecord passes a null one.
template <typename... Kinds>
std::optional<JournalRecord> ReadKnown(const JournalLine& line, std::variant<NewerRecord, Kinds...>* /*kinds*/) {
  // Starting as NewerRecord means a word that no kind claims is kept as a newer record.
  std::optional<JournalRecord> record = JournalRecord{NewerRecord{}};
  const auto readAs = [&]<typename Kind>(Kind* /*kind*/) {
    if (line.word != Kind::kWord) return false;
    if (auto read = Kind::From(line)) {
      record = std::move(*read);
    } else {
      // A matching word whose fields fail makes the whole result none, so damage is not mistaken
      // for a newer kind.
      record.reset();
    }
    return true;
  };
  // The || fold tries kinds in variant order and stops at the first whose kWord equals the line's
  // word; the fold's own result is discarded.
  static_cast<void>((readAs(static_cast<Kinds*>(nullptr)) || ...));
  return record;
}

}  // namespace

// The year is written without padding, while ParseJournalDateTime demands a ten-character date, so
// only four-digit years read back.
std::string JournalDate(const platform::DateTime& when) {
  return std::to_string(when.year) + "-" + TwoDigits(when.month) + "-" + TwoDigits(when.day);
}

std::string JournalTime(const platform::DateTime& when) {
  // Each part takes two digits from TwoDigits: hour 7, minute 5 and second 0 give 07:05:00.
  return TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" + TwoDigits(when.second);
}

std::optional<platform::DateTime> ParseJournalDateTime(std::string_view date, std::string_view time) {
  // The layout is checked before any digits are parsed: dashes at 4 and 7 of ten characters, and
  // colons at 2 and 5 of eight.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
  const auto year = ParseJournalNumber<int>(date.substr(0, 4));
  const auto month = ParseJournalNumber<int>(date.substr(5, 2));
  const auto day = ParseJournalNumber<int>(date.substr(8, 2));
  const auto hour = ParseJournalNumber<int>(time.substr(0, 2));
  const auto minute = ParseJournalNumber<int>(time.substr(3, 2));
  const auto second = ParseJournalNumber<int>(time.substr(6, 2));
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The day is checked only against 1 to 31, not against its month, and the year is not
  // range-checked at all.
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return platform::DateTime{*year, *month, *day, *hour, *minute, *second};
}

namespace journal {

JournalLine Request::Line() const {
  JournalLine line = Begin(kWord, serial);
  SetWhen(line, written).Set(std::string(kHub), IntlAddressText(hub)).Set("from", IntlAddressText(from));
  line.Set(std::string(kMessage), std::to_string(message)).Set("lines", std::to_string(lineCount));
  // An empty work name writes no work field at all.
  if (!work.empty()) line.Set(std::string(kWork), work);
  return SetRobot(line, robot);
}

std::optional<Request> Request::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto written = When(line);
  const auto hub = ParseFidoAddress(line.Field(kHub));
  const auto from = ParseFidoAddress(line.Field("from"));
  const auto message = ParseJournalNumber<std::uint32_t>(line.Field(kMessage));
  // Only id, date, time, hub, from and msg are required; lines falls back to 0 and work to the
  // field's text as found.
  if (!serial || !written || !hub || !from || !message) return std::nullopt;
  return Request{*serial,
                 *written,
                 *hub,
                 *from,
                 *message,
                 NumberOr<std::size_t>(line, "lines", 0),
                 std::string(line.Field(kWork)),
                 Robot(line)};
}

JournalLine Sent::Line() const { return Begin(kWord, serial).Set("n", std::to_string(n)).Text(text); }

std::optional<Sent> Sent::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto n = ParseJournalNumber<std::size_t>(line.Field("n"));
  // Lines count from 1, so an n of 0 is damage, and a Sent line without its text is rejected too.
  if (!serial || !n || *n == 0 || !line.text) return std::nullopt;
  return Sent{*serial, *n, *line.text};
}

JournalLine Outcome::Line() const {
  JournalLine line = Begin(kWord, serial);
  // An absent outcome is written with Waiting's word.
  line.Set("n", std::to_string(n)).Set("is", std::string(OutcomeWord(outcome.value_or(RequestOutcome::Waiting))));
  // Empty words write no text.
  if (!words.empty()) line.Text(words);
  return line;
}

std::optional<Outcome> Outcome::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto n = ParseJournalNumber<std::size_t>(line.Field("n"));
  if (!serial || !n || *n == 0) return std::nullopt;
  return Outcome{*serial, *n, OutcomeFromWord(line.Field("is")), line.text.value_or("")};
}

JournalLine Answer::Line() const {
  JournalLine line = Begin(kWord, serial);
  return SetWhen(line, read).Set(std::string(kMessage), std::to_string(message)).Set("key", key);
}

std::optional<Answer> Answer::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto read = When(line);
  if (!serial || !read) return std::nullopt;
  // Only id and the read time are required; a missing msg gives 0.
  return Answer{*serial, *read, NumberOr<std::uint32_t>(line, kMessage, 0), std::string(line.Field("key"))};
}

JournalLine Netmail::Line() const {
  JournalLine line = Begin(kWord, serial);
  // Without a written time, the line has no date or time field, and From then reads the time as
  // none.
  if (written) SetWhen(line, *written);
  line.Set("to", IntlAddressText(to)).Set(std::string(kMessage), std::to_string(message));
  if (!work.empty()) line.Set(std::string(kWork), work);
  return line;
}

std::optional<Netmail> Netmail::From(const JournalLine& line) {
  const auto serial = Id(line);
  if (!serial) return std::nullopt;
  // Only id is required: an unreadable to gives a default FidoAddress, and a missing msg gives 0.
  return Netmail{*serial, When(line), ParseFidoAddress(line.Field("to")).value_or(FidoAddress{}),
                 NumberOr<std::uint32_t>(line, kMessage, 0), std::string(line.Field(kWork))};
}

// Carries no id: the serial goes under last instead.
JournalLine Serial::Line() const { return Begin(kWord).Set("last", SerialText(last)); }

std::optional<Serial> Serial::From(const JournalLine& line) {
  const auto last = ParseSerial(line.Field("last"));
  if (!last) return std::nullopt;
  return Serial{*last};
}

JournalLine List::Line() const {
  JournalLine line = Begin(kWord, serial);
  line.Set(std::string(kHub), IntlAddressText(hub));
  // Date and count are set before robot, and an AreaFix list writes no robot field.
  return SetRobot(SetWhen(line, date).Set("count", std::to_string(count)), robot);
}

std::optional<List> List::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto hub = ParseFidoAddress(line.Field(kHub));
  const auto date = When(line);
  if (!serial || !hub || !date) return std::nullopt;
  // A missing count reads as 0 rather than voiding the list.
  return List{*serial, *hub, *date, NumberOr<std::size_t>(line, "count", 0), Robot(line)};
}

JournalLine Offered::Line() const {
  JournalLine line = Begin(kWord, serial);
  line.Set(std::string(kHub), IntlAddressText(hub)).Set("tag", tag);
  if (!description.empty()) line.Text(description);
  return line;
}

std::optional<Offered> Offered::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto hub = ParseFidoAddress(line.Field(kHub));
  const std::string_view tag = line.Field("tag");
  // An empty tag voids the record, even when id and hub are readable.
  if (!serial || !hub || tag.empty()) return std::nullopt;
  return Offered{*serial, *hub, std::string(tag), line.text.value_or("")};
}

JournalLine Linked::Line() const {
  JournalLine line = Begin(kWord, serial);
  line.Set(std::string(kHub), IntlAddressText(hub));
  return SetRobot(SetWhen(line, date).Set("count", std::to_string(count)), robot);
}

std::optional<Linked> Linked::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto hub = ParseFidoAddress(line.Field(kHub));
  const auto date = When(line);
  if (!serial || !hub || !date) return std::nullopt;
  return Linked{*serial, *hub, *date, NumberOr<std::size_t>(line, "count", 0), Robot(line)};
}

JournalLine LinkedArea::Line() const {
  JournalLine line = Begin(kWord, serial);
  line.Set(std::string(kHub), IntlAddressText(hub)).Set("tag", tag);
  return line;
}

std::optional<LinkedArea> LinkedArea::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto hub = ParseFidoAddress(line.Field(kHub));
  const std::string_view tag = line.Field("tag");
  if (!serial || !hub || tag.empty()) return std::nullopt;
  return LinkedArea{*serial, *hub, std::string(tag)};
}

// Carries no id; its count goes under n.
JournalLine Batch::Line() const { return Begin(kWord).Set("n", std::to_string(count)); }

std::optional<Batch> Batch::From(const JournalLine& line) {
  const auto count = ParseJournalNumber<std::size_t>(line.Field("n"));
  // A batch of no records is damage: for n=0, From gives none.
  if (!count || *count == 0) return std::nullopt;
  return Batch{*count};
}

JournalLine Stored::Line() const {
  JournalLine line = Begin(kWord, serial).Set(std::string(kMessage), std::to_string(message));
  if (!packet.empty()) line.Text(packet);
  return line;
}

std::optional<Stored> Stored::From(const JournalLine& line) {
  const auto serial = Id(line);
  const auto message = ParseJournalNumber<std::uint32_t>(line.Field(kMessage));
  // msg is required, though 0 is a readable value and passes: only a missing or unreadable number
  // voids the record.
  if (!serial || !message) return std::nullopt;
  return Stored{*serial, *message, line.text.value_or(std::string())};
}

JournalLine Unsent::Line() const { return Begin(kWord, serial); }

std::optional<Unsent> Unsent::From(const JournalLine& line) {
  const auto serial = Id(line);
  if (!serial) return std::nullopt;
  return Unsent{*serial};
}

JournalLine Skipped::Line() const {
  // Its count goes under lines, not n, beside the last line number under upto.
  return Begin(kWord).Set("lines", std::to_string(count)).Set("upto", std::to_string(upto));
}

std::optional<Skipped> Skipped::From(const JournalLine& line) {
  const auto count = ParseJournalNumber<std::size_t>(line.Field("lines"));
  const auto upto = ParseJournalNumber<std::size_t>(line.Field("upto"));
  if (!count || !upto) return std::nullopt;
  return Skipped{*count, *upto};
}

JournalLine ReadMark::Line() const {
  return Begin(kWord)
      .Set("upto", std::to_string(mark.highestNumber))
      .Set("mtime", std::to_string(mark.newestModifiedNs))
      .Text(mark.place);
}

std::optional<ReadMark> ReadMark::From(const JournalLine& line) {
  const auto upto = ParseJournalNumber<std::uint32_t>(line.Field("upto"));
  const auto modified = ParseJournalNumber<std::int64_t>(line.Field("mtime"));
  if (!upto || !modified) return std::nullopt;
  // upto and mtime are both required; a missing text gives an empty place.
  return ReadMark{StoreMark{line.text.value_or(""), *upto, *modified}};
}

}  // namespace journal

// The null variant pointer selects every kind of JournalRecord for ReadKnown.
std::optional<JournalRecord> ReadJournalRecord(const JournalLine& line) {
  return ReadKnown(line, static_cast<JournalRecord*>(nullptr));
}

// Reads the id whatever the word, without checking the rest of the line.
std::optional<std::uint32_t> RecordSerial(const JournalLine& line) { return Id(line); }

bool HasRecordSerial(const JournalLine& line) { return line.Has(kId); }

}  // namespace zorblin
