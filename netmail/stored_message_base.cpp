// Follows FTS-0001 (the stored message: one *.MSG file a message, its header and text).
#include "netmail/stored_message_base.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "common/text/text_helpers.h"
#include "netmail/dos_date_time.h"
#include "netmail/intl_address.h"
#include "netmail/message_header.h"
#include "netmail/message_numbers.h"
#include "netmail/unique_file_name.h"
#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr char kKludge = '\x01';
constexpr char kCarriageReturn = '\r';
constexpr std::size_t kDirectoryLength = 110;

// Characters `from` to `from + count - 1` (0-based) of a text, as far as the
// text reaches.
std::string_view Part(std::string_view text, std::size_t from, std::size_t count) {
  return from >= text.size() ? std::string_view{} : text.substr(from, count);
}

// A small number in a date or time text; spaces around it are ignored and
// anything that is not a number gives 0.
int SmallNumber(std::string_view text) {
  text = WithoutOuterBlanks(text);
  if (text.empty()) return 0;
  int value = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The text cut or filled with spaces to exactly `length` characters.
std::string Exactly(std::string_view text, std::size_t length) { return PadText(text, ' ', length); }

}  // namespace

StoredMessageBase::StoredMessageBase(const platform::FileSystem& files, platform::Clock& clock)
    : StoredMessageBase(files, clock, std::make_unique<BufferedFile>()) {}

StoredMessageBase::StoredMessageBase(const platform::FileSystem& files, platform::Clock& clock,
                                     std::unique_ptr<BufferedFile> file)
    : files_(files), clock_(clock), file_(std::move(file)) {}

StoredMessageBase::~StoredMessageBase() { StoredMessageBase::Done(); }

void StoredMessageBase::Done() {
  if (!workFileOpen_) return;
  workFileOpen_ = false;
  file_->Done();
  files_.RemoveHost(workPath_);
}

void StoredMessageBase::SetPath(std::string_view directory) {
  directory_ = AddBackslash(Cut(directory, kDirectoryLength));
}

void StoredMessageBase::CreateMessage() {
  lastError_ = 0;
  writeError_ = 0;
  systemError_ = 0;
  textPosition_ = msg_header::kSize;
  dest_.zone = dest_.point = 0;
  orig_.zone = orig_.point = 0;
  Done();  // an unsaved message before this one is abandoned

  auto unique = UniqueFileName(files_, directory_, systemError_);
  if (!unique) {
    lastError_ = kNoWorkFileName;
    return;
  }
  workFileName_ = std::move(unique->name);
  workPath_ = unique->file.Path();
  if (!file_->Attach(std::move(unique->file))) {
    systemError_ = file_->LastSystemError();
    files_.RemoveHost(workPath_);
    lastError_ = kWorkFileNotOpened;
    return;
  }
  workFileOpen_ = true;
  Put(0, std::string(msg_header::kSize, '\0'));
  if (writeError_ != 0) {
    Done();
    lastError_ = kWorkFileNotOpened;
  }
}

// --- bytes of the work file ---

void StoredMessageBase::Put(std::uint32_t offset, std::string_view bytes) {
  if (!workFileOpen_) return;
  if (!file_->Seek(offset) || !file_->Write(bytes.data(), bytes.size())) {
    if (writeError_ == 0) {
      writeError_ = file_->LastError() != 0 ? file_->LastError() : platform::kDosWriteError;
      systemError_ = file_->LastSystemError();
    }
  }
}

void StoredMessageBase::Put16(std::uint32_t offset, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  Put(offset, std::string_view(bytes, 2));
}

void StoredMessageBase::Put32(std::uint32_t offset, std::uint32_t value) {
  Put16(offset, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// A name or subject field: its first `length` characters and one 0 byte.
void StoredMessageBase::PutText(std::uint32_t offset, std::string_view text, std::size_t length) {
  std::string field(Cut(text, length));
  field += '\0';
  Put(offset, field);
}

std::optional<std::uint8_t> StoredMessageBase::ByteAt(std::uint32_t offset) {
  if (!workFileOpen_) return std::nullopt;
  char byte = 0;
  std::size_t got = 0;
  if (!file_->Seek(offset) || !file_->Read(&byte, 1, got)) {
    if (writeError_ == 0) {
      writeError_ = file_->LastError() != 0 ? file_->LastError() : platform::kDosReadError;
      systemError_ = file_->LastSystemError();
    }
    return std::nullopt;
  }
  if (got != 1) return std::nullopt;
  return static_cast<std::uint8_t>(byte);
}

// --- header fields ---

void StoredMessageBase::SetFrom(std::string_view name) { PutText(msg_header::kFrom, name, msg_header::kNameLength); }

void StoredMessageBase::SetTo(std::string_view name) { PutText(msg_header::kTo, name, msg_header::kNameLength); }

void StoredMessageBase::SetSubject(std::string_view subject) {
  PutText(msg_header::kSubject, subject, msg_header::kSubjectLength);
}

void StoredMessageBase::SetCost(std::uint16_t cost) { Put16(msg_header::kCost, cost); }

void StoredMessageBase::SetReplyTo(std::uint32_t number) {
  Put16(msg_header::kReplyTo, static_cast<std::uint16_t>(number & 0xFFFF));
}

void StoredMessageBase::SetNextReply(std::uint32_t number) {
  Put16(msg_header::kNextReply, static_cast<std::uint16_t>(number & 0xFFFF));
}

// "MM-DD-YY" becomes "DD Mon YY  " in the header.
void StoredMessageBase::SetDate(std::string_view dateText) {
  messageDate_ = std::string(Cut(dateText, 8));
  const std::string date = Exactly(messageDate_, 8);
  const int month = SmallNumber(Part(date, 0, 2));
  Put(msg_header::kDate,
      date.substr(3, 2) + " " + std::string(MonthName(month)) + " " + date.substr(6, 2) + "  ");
}

// "HH:MM" becomes "HH:MM:00"; a full "HH:MM:SS" stays as it is.
void StoredMessageBase::SetTime(std::string_view timeText) {
  messageTime_ = std::string(Cut(timeText, 5));
  std::string field = Exactly(std::string(Cut(timeText, 8)) + ":00", 8);
  field += '\0';
  Put(msg_header::kTime, field);
}

void StoredMessageBase::SetAttribute(std::uint16_t bit, bool on) {
  const bool lowByte = bit <= 0x00FF;
  const std::uint32_t offset = msg_header::kAttribute + (lowByte ? 0 : 1);
  const auto mask = static_cast<std::uint8_t>(lowByte ? bit : bit >> 8);
  const auto current = ByteAt(offset);
  if (!current) return;
  const auto updated = static_cast<char>(on ? (*current | mask) : (*current & ~mask));
  Put(offset, std::string_view(&updated, 1));
}

void StoredMessageBase::SetLocal(bool on) { SetAttribute(msg_attribute::kLocal, on); }
void StoredMessageBase::SetReceived(bool on) { SetAttribute(msg_attribute::kReceived, on); }
void StoredMessageBase::SetPrivate(bool on) { SetAttribute(msg_attribute::kPrivate, on); }
void StoredMessageBase::SetCrash(bool on) { SetAttribute(msg_attribute::kCrash, on); }
void StoredMessageBase::SetKillSent(bool on) { SetAttribute(msg_attribute::kKillSent, on); }
void StoredMessageBase::SetSent(bool on) { SetAttribute(msg_attribute::kSent, on); }
void StoredMessageBase::SetFileAttached(bool on) { SetAttribute(msg_attribute::kFileAttached, on); }
void StoredMessageBase::SetReturnReceiptRequest(bool on) { SetAttribute(msg_attribute::kReturnReceiptRequest, on); }
void StoredMessageBase::SetAuditRequest(bool on) { SetAttribute(msg_attribute::kAuditRequest, on); }
void StoredMessageBase::SetIsReturnReceipt(bool on) { SetAttribute(msg_attribute::kIsReturnReceipt, on); }
void StoredMessageBase::SetFileRequest(bool on) { SetAttribute(msg_attribute::kFileRequest, on); }

// --- addresses and their kludge lines ---

void StoredMessageBase::SetDest(const FidoAddress& address) {
  dest_ = address;
  Put16(msg_header::kDestNet, address.net);
  Put16(msg_header::kDestNode, address.node);
  WriteKludgeLines(address, "TOPT", orig_);
}

void StoredMessageBase::SetOrig(const FidoAddress& address) {
  orig_ = address;
  Put16(msg_header::kOrigNet, address.net);
  Put16(msg_header::kOrigNode, address.node);
  WriteKludgeLines(address, "FMPT", dest_);
}

// The point line of the address just set, then INTL as soon as the other
// address has a zone: so whichever of SetDest and SetOrig comes second
// writes it, whether or not the zones differ.
void StoredMessageBase::WriteKludgeLines(const FidoAddress& address, std::string_view pointKludge,
                                         const FidoAddress& other) {
  if (address.point != 0) {
    StartLine();
    WriteLine(std::string(1, kKludge) + std::string(pointKludge) + " " + std::to_string(address.point));
  }
  if (other.zone != 0) {
    StartLine();
    WriteLine(std::string(1, kKludge) + "INTL " + IntlAddressText(dest_) + " " + IntlAddressText(orig_));
  }
}

// A kludge line must begin a line: unless the text is empty or already ends
// in a carriage return, one is written first.
void StoredMessageBase::StartLine() {
  if (textPosition_ == msg_header::kSize) return;
  if (ByteAt(textPosition_ - 1) != static_cast<std::uint8_t>(kCarriageReturn)) WriteChar(kCarriageReturn);
}

// --- text ---

void StoredMessageBase::WriteChar(char byte) {
  Put(textPosition_, std::string_view(&byte, 1));
  ++textPosition_;
}

void StoredMessageBase::WriteText(std::string_view text) {
  Put(textPosition_, text);
  textPosition_ += static_cast<std::uint32_t>(text.size());
}

void StoredMessageBase::WriteLine(std::string_view text) {
  WriteText(text);
  WriteChar(kCarriageReturn);
}

// --- saving ---

std::uint32_t StoredMessageBase::HighestMessageNumber() {
  try {
    const MessageNumbers numbers = ScanMessageNumbers(files_, directory_);
    return std::max<std::uint32_t>(numbers.highest, numbers.highWaterMark);
  } catch (const platform::DosError&) {
    return 1;  // a directory that cannot be searched holds no messages
  }
}

std::uint16_t StoredMessageBase::SaveMessage() {
  if (!workFileOpen_) return lastError_ != 0 ? lastError_ : kNoWorkFileName;

  Put32(msg_header::kArrived, PackedNow(clock_));
  // The written stamp comes from the date and time texts, seconds 0; two-digit
  // years 80-99 are 1980-1999, 0-79 are 2000-2079.
  int year = SmallNumber(Part(messageDate_, 6, 2));
  if (year < 0 || year > 99) year = 0;
  year += year >= 80 ? 1900 : 2000;
  Put32(msg_header::kWritten,
        PackDateTime(year, SmallNumber(Part(messageDate_, 0, 2)), SmallNumber(Part(messageDate_, 3, 2)),
                     SmallNumber(Part(messageTime_, 0, 2)), SmallNumber(Part(messageTime_, 3, 2)), 0));

  // Complete and on the disk before a mailer can see it under a message name.
  if (writeError_ != 0) return DiscardWorkFile(static_cast<std::uint16_t>(writeError_));
  if (!file_->Sync() || !file_->SetPermissions(kMessagePermissions)) {
    systemError_ = file_->LastSystemError();
    return DiscardWorkFile(static_cast<std::uint16_t>(file_->LastError()));
  }
  if (written_) written_();
  // Named while still open, so that its lock keeps it from being taken for a
  // leftover; the data is on the disk since the sync, so closing only lets go.
  const std::uint16_t named = GiveMessageName();
  workFileOpen_ = false;
  file_->Done();
  return named;
}

// A message that cannot be stored is removed: its work file may hold a
// password, and nobody would ever pick it up.
std::uint16_t StoredMessageBase::DiscardWorkFile(std::uint16_t error) {
  workFileOpen_ = false;
  file_->Done();
  files_.RemoveHost(workPath_);
  return error != 0 ? error : static_cast<std::uint16_t>(platform::kDosWriteError);
}

std::uint16_t StoredMessageBase::GiveMessageName() {
  std::filesystem::path current = workPath_;
  // The message goes, under whatever name it has by now, when no number
  // could be had.
  const auto giveUp = [&](std::uint16_t error) {
    files_.RemoveHost(current);
    return error;
  };
  try {
    for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
      const std::uint32_t number = HighestMessageNumber() + 1;
      if (number > kLargestMessageNumber) return giveUp(kNoFreeMessageNumber);
      if (numberChosen_) numberChosen_(number);
      const auto target = workPath_.parent_path() / (std::to_string(number) + ".msg");
      // Taken since the scan: scan again.
      if (!platform::RenameNoReplace(current, target)) continue;
      current = target;
      // Names differing only in case are different files here but the same
      // message number to every tosser: move on past one that appeared.
      if (HasTwinSpelling(number)) continue;
      number_ = number;
      return 0;
    }
  } catch (const platform::DosError& error) {
    systemError_ = error.SystemError();
    return giveUp(static_cast<std::uint16_t>(error.Number()));
  }
  return giveUp(kDosFileExists);
}

bool StoredMessageBase::HasTwinSpelling(std::uint32_t number) const {
  try {
    return files_.FindNames(directory_ + std::to_string(number) + ".MSG").size() > 1;
  } catch (const platform::DosError&) {
    return false;
  }
}

}  // namespace zorblin
