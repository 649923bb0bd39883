// Follows FTS-0001 (the stored message: one *.MSG file a message, its header and text).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"
#include "netmail/buffered_file.h"
#include "netmail/message_base.h"

namespace zorblin {

namespace platform {
class Clock;
class FileSystem;
}  // namespace platform

// Errors of the stored message base besides the DOS errors of its files.
inline constexpr std::uint16_t kNoWorkFileName = 1001;    // no work file could be made
inline constexpr std::uint16_t kWorkFileNotOpened = 1002;  // the work file could not be prepared
inline constexpr std::uint16_t kNoFreeMessageNumber = 1003;  // the next number would pass 65535
// DOS "file exists": every number tried was taken by another writer first.
inline constexpr std::uint16_t kDosFileExists = 80;

// Netmail stored as one FTS-0001 *.MSG file per message in a directory.
//
// A message is written to a work file of its own ("zr??????.tmp", made
// exclusively in the directory, readable by its owner alone and locked while
// it is open) and gets its message name "<n>.msg" only when it is complete:
// written, flushed and on the disk, with the permissions of a message. n is chosen at that
// moment, above every *.MSG number present (any letter case) and above the
// high-water mark in 1.msg, and the work file takes that name only if it is
// still free; when another writer took the number meanwhile, the directory is
// scanned again. No message is ever overwritten and 1.msg is never written.
//
// One object holds at most one message. Errors are 16-bit codes, 0 = done.
class StoredMessageBase final : public MessageBase {
 public:
  // Attempts at finding a free number before SaveMessage gives up.
  static constexpr int kNumberAttempts = 5;

  // Init: an empty directory (the current one), no work file.
  StoredMessageBase(const platform::FileSystem& files, platform::Clock& clock);
  // The same over a buffered file of the caller's kind.
  StoredMessageBase(const platform::FileSystem& files, platform::Clock& clock,
                    std::unique_ptr<BufferedFile> file);
  // Done.
  ~StoredMessageBase() override;

  // Abandons a work file that is still open: closed and deleted.
  void Done() override;
  // The first 110 characters of a DOS directory path, then a backslash.
  void SetPath(std::string_view directory) override;
  std::uint16_t OpenArea() override { return 0; }
  std::uint16_t CloseArea() override { return 0; }
  // Net and node into the header. A point gives a TOPT (destination) or FMPT
  // (origin) line; once the other address has a zone, an INTL line follows.
  void SetDest(const FidoAddress& address) override;
  void SetOrig(const FidoAddress& address) override;
  // At most 35, 35 and 71 characters, then one 0 byte.
  void SetFrom(std::string_view name) override;
  void SetTo(std::string_view name) override;
  void SetSubject(std::string_view subject) override;
  void SetCost(std::uint16_t cost) override;
  // The low 16 bits of a message number.
  void SetReplyTo(std::uint32_t number) override;
  void SetNextReply(std::uint32_t number) override;
  // "MM-DD-YY" as DateText makes it; header bytes 144-154.
  void SetDate(std::string_view dateText) override;
  // "HH:MM" or "HH:MM:SS"; header bytes 155-163, seconds 00 when not given.
  void SetTime(std::string_view timeText) override;
  void SetLocal(bool on) override;
  void SetReceived(bool on) override;
  void SetPrivate(bool on) override;
  void SetCrash(bool on) override;
  void SetKillSent(bool on) override;
  void SetSent(bool on) override;
  void SetFileAttached(bool on) override;
  void SetReturnReceiptRequest(bool on) override;
  void SetAuditRequest(bool on) override;
  void SetIsReturnReceipt(bool on) override;
  void SetFileRequest(bool on) override;
  void WriteText(std::string_view text) override;
  void WriteChar(char byte) override;
  // The text, then a carriage return (no line feed).
  void WriteLine(std::string_view text) override;
  // Stamps the message and gives it its message name. Non-zero when the
  // message was not stored: 1001/1002 when it never had a work file, the DOS
  // error of a failed write, 1003 when no number is left, 80 when other
  // writers took every number tried. The work file is then removed: it may
  // hold a password.
  std::uint16_t SaveMessage() override;
  // The number of the last saved message (0 before any).
  std::uint32_t MessageNumber() override { return number_; }
  // Starts a message in a new work file with a zeroed header.
  void CreateMessage() override;
  // The highest number taken: of the *.MSG files present and the high-water
  // mark of 1.msg; at least 1.
  std::uint32_t HighestMessageNumber() override;

  // The outcome of the last CreateMessage: 0, 1001 or 1002.
  std::uint16_t LastError() const { return lastError_; }
  // The system's error number behind the last failure of CreateMessage or
  // SaveMessage; 0 when the failure had none (no number left, an unmapped
  // drive).
  int SystemError() const { return systemError_; }
  const std::string& Directory() const { return directory_; }
  // The work file's name (directory text and generated name) and host path.
  const std::string& WorkFileName() const { return workFileName_; }
  const std::filesystem::path& WorkFilePath() const { return workPath_; }

  // Called by SaveMessage with each number it is about to give the message,
  // just before the rename: lets a test play another writer.
  void SetNumberChosenHook(std::function<void(std::uint32_t)> hook) { numberChosen_ = std::move(hook); }
  // Called by SaveMessage once the message is whole on the disk and before
  // it gets its name (the work file is still there, under WorkFileName).
  void SetWrittenHook(std::function<void()> hook) { written_ = std::move(hook); }

 private:
  void Put(std::uint32_t offset, std::string_view bytes);
  void Put16(std::uint32_t offset, std::uint16_t value);
  void Put32(std::uint32_t offset, std::uint32_t value);
  void PutText(std::uint32_t offset, std::string_view text, std::size_t length);
  void SetAttribute(std::uint16_t bit, bool on);
  std::optional<std::uint8_t> ByteAt(std::uint32_t offset);
  void StartLine();
  void WriteKludgeLines(const FidoAddress& address, std::string_view pointKludge, const FidoAddress& other);
  std::uint16_t DiscardWorkFile(std::uint16_t error);
  std::uint16_t GiveMessageName();
  bool HasTwinSpelling(std::uint32_t number) const;

  const platform::FileSystem& files_;
  platform::Clock& clock_;
  std::unique_ptr<BufferedFile> file_;
  std::string directory_;
  std::string workFileName_;
  std::filesystem::path workPath_;
  bool workFileOpen_ = false;
  std::uint16_t lastError_ = 0;
  int writeError_ = 0;  // the first failed write of the current message
  int systemError_ = 0;
  std::uint32_t textPosition_ = 190;
  FidoAddress dest_;
  FidoAddress orig_;
  std::string messageDate_;
  std::string messageTime_;
  std::uint32_t number_ = 0;
  std::function<void(std::uint32_t)> numberChosen_;
  std::function<void()> written_;
};

}  // namespace zorblin
