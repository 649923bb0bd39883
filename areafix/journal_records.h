#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "areafix/journal_line.h"
#include "areafix/request_outcome.h"
#include "areafix/robot_kind.h"
#include "common/fido/fido_address.h"
#include "netmail/netmail_store.h"
#include "platform/clock/clock.h"

namespace zorblin {

// "YYYY-MM-DD" and "HH:MM:SS" of a reading, and back.
std::string JournalDate(const platform::DateTime& when);
std::string JournalTime(const platform::DateTime& when);
std::optional<platform::DateTime> ParseJournalDateTime(std::string_view date, std::string_view time);

// The kinds of record the request journal holds. Each has its record word,
// Line() that writes it and From() that reads it back: none when a field
// the record needs is missing or unreadable (the journal is then damaged).
// Fields a record can do without are read where they are readable. `id` is
// the serial of the request a record speaks of.
namespace journal {

// A request written to a hub's robot; its lines follow as Sent records. A
// FileFix request says so ("robot=filefix"); an AreaFix request carries no
// robot field, as every request did before there was a FileFix.
// One written while its message still lay in its work file carries the
// work file's name and message number 0: a Stored record gives the number
// once the message has its name, an Unsent one says it never got it.
struct Request {
  static constexpr std::string_view kWord = "request";
  std::uint32_t serial = 0;
  platform::DateTime written;
  FidoAddress hub;
  FidoAddress from;
  std::uint32_t message = 0;  // the number it was stored under
  std::size_t lineCount = 0;
  std::string work;  // the work file, when written ahead of the message's name
  RobotKind robot = RobotKind::AreaFix;
  JournalLine Line() const;
  static std::optional<Request> From(const JournalLine& line);
};

// Line `n` (from 1) of a request, as sent.
struct Sent {
  static constexpr std::string_view kWord = "sent";
  std::uint32_t serial = 0;
  std::size_t n = 0;
  std::string text;
  JournalLine Line() const;
  static std::optional<Sent> From(const JournalLine& line);
};

// What the hub said to line `n`; the later outcome of a line wins. An
// outcome word of a newer version reads as none.
struct Outcome {
  static constexpr std::string_view kWord = "outcome";
  std::uint32_t serial = 0;
  std::size_t n = 0;
  std::optional<RequestOutcome> outcome;
  std::string words;  // the robot's line, where one is kept
  JournalLine Line() const;
  static std::optional<Outcome> From(const JournalLine& line);
};

// One answer message read for a request; its key is never read again.
struct Answer {
  static constexpr std::string_view kWord = "answer";
  std::uint32_t serial = 0;
  platform::DateTime read;
  std::uint32_t message = 0;
  std::string key;
  JournalLine Line() const;
  static std::optional<Answer> From(const JournalLine& line);
};

// Another netmail written from the browser (to a moderator): only its
// serial matters, so that no MSGID repeats it. Written ahead of its
// message's name as a request is.
struct Netmail {
  static constexpr std::string_view kWord = "netmail";
  std::uint32_t serial = 0;
  std::optional<platform::DateTime> written;
  FidoAddress to;
  std::uint32_t message = 0;
  std::string work;
  JournalLine Line() const;
  static std::optional<Netmail> From(const JournalLine& line);
};

// The last serial used, written at the head of a compacted journal.
struct Serial {
  static constexpr std::string_view kWord = "serial";
  std::uint32_t last = 0;
  JournalLine Line() const;
  static std::optional<Serial> From(const JournalLine& line);
};

// A hub's list of the areas it offers; Offered records follow. A newer list
// of a hub replaces its older one of the same robot: a FileFix robot's list
// (file echos) says so as its request does.
struct List {
  static constexpr std::string_view kWord = "list";
  std::uint32_t serial = 0;
  FidoAddress hub;
  platform::DateTime date;
  std::size_t count = 0;
  RobotKind robot = RobotKind::AreaFix;
  JournalLine Line() const;
  static std::optional<List> From(const JournalLine& line);
};

// One area of a hub's list.
struct Offered {
  static constexpr std::string_view kWord = "offered";
  std::uint32_t serial = 0;
  FidoAddress hub;
  std::string tag;
  std::string description;
  JournalLine Line() const;
  static std::optional<Offered> From(const JournalLine& line);
};

// A hub's answer to %QUERY: the areas linked to us at `date`; LinkedArea
// records follow. A newer one of a hub replaces its older one of the same
// robot.
struct Linked {
  static constexpr std::string_view kWord = "linked";
  std::uint32_t serial = 0;
  FidoAddress hub;
  platform::DateTime date;
  std::size_t count = 0;
  RobotKind robot = RobotKind::AreaFix;
  JournalLine Line() const;
  static std::optional<Linked> From(const JournalLine& line);
};

// One area of a hub's answer to %QUERY.
struct LinkedArea {
  static constexpr std::string_view kWord = "linked-area";
  std::uint32_t serial = 0;
  FidoAddress hub;
  std::string tag;
  JournalLine Line() const;
  static std::optional<LinkedArea> From(const JournalLine& line);
};

// Opens a batch: the `count` records after it were written in one go, and
// count only when every one of them is there.
struct Batch {
  static constexpr std::string_view kWord = "batch";
  std::size_t count = 0;
  JournalLine Line() const;
  static std::optional<Batch> From(const JournalLine& line);
};

// The message of a request or netmail written ahead got its name, with
// number `message`; 0 when it had left the netmail before the number could
// be noted, or when it went as a packet into the mailer's outbound, whose
// file `packet` names (a path that may hold blanks, so kept as the text).
struct Stored {
  static constexpr std::string_view kWord = "stored";
  std::uint32_t serial = 0;
  std::uint32_t message = 0;
  std::string packet;
  JournalLine Line() const;
  static std::optional<Stored> From(const JournalLine& line);
};

// The message of a request or netmail written ahead never got its name:
// it was never sent.
struct Unsent {
  static constexpr std::string_view kWord = "unsent";
  std::uint32_t serial = 0;
  JournalLine Line() const;
  static std::optional<Unsent> From(const JournalLine& line);
};

// The sysop was told of the `count` unreadable lines up to line `upto`.
struct Skipped {
  static constexpr std::string_view kWord = "skipped";
  std::size_t count = 0;
  std::size_t upto = 0;
  JournalLine Line() const;
  static std::optional<Skipped> From(const JournalLine& line);
};

// How far the netmail was read: the mark of its last listing.
struct ReadMark {
  static constexpr std::string_view kWord = "read";
  StoreMark mark;
  JournalLine Line() const;
  static std::optional<ReadMark> From(const JournalLine& line);
};

}  // namespace journal

// A record of a word this version does not know: kept, not read.
struct NewerRecord {};

using JournalRecord = std::variant<NewerRecord, journal::Request, journal::Sent, journal::Outcome, journal::Answer,
                                   journal::Netmail, journal::Serial, journal::List, journal::Offered,
                                   journal::ReadMark, journal::Batch, journal::Stored, journal::Unsent,
                                   journal::Skipped, journal::Linked, journal::LinkedArea>;

// The record a line holds; none when it is of a known kind but damaged.
std::optional<JournalRecord> ReadJournalRecord(const JournalLine& line);

// The serial in a record's `id`, for records of every kind (newer ones
// too); none when it has no `id` or an unreadable one.
std::optional<std::uint32_t> RecordSerial(const JournalLine& line);
bool HasRecordSerial(const JournalLine& line);

}  // namespace zorblin
