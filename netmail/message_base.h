#pragma once

#include <cstdint>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

// A message base as the netmail writer sees it: one message at a time is
// created, filled and saved. Results are 16-bit error codes (0 = success)
// unless a number is asked for. Every operation does nothing and reports 0
// here; a base implements the ones it supports. Reading existing messages is
// not part of this interface: readers go through NetmailStore.
class MessageBase {
 public:
  MessageBase() = default;
  MessageBase(const MessageBase&) = delete;
  MessageBase& operator=(const MessageBase&) = delete;
  // Pure, so that only real bases are made; defined below.
  virtual ~MessageBase() = 0;

  virtual void Done() {}
  virtual void SetPath(std::string_view /*directory*/) {}
  virtual std::uint16_t OpenArea() { return 0; }
  virtual std::uint16_t CloseArea() { return 0; }
  virtual void SetDest(const FidoAddress& /*address*/) {}
  virtual void SetOrig(const FidoAddress& /*address*/) {}
  virtual void SetFrom(std::string_view /*name*/) {}
  virtual void SetTo(std::string_view /*name*/) {}
  virtual void SetSubject(std::string_view /*subject*/) {}
  virtual void SetCost(std::uint16_t /*cost*/) {}
  virtual void SetReplyTo(std::uint32_t /*number*/) {}
  virtual void SetNextReply(std::uint32_t /*number*/) {}
  virtual void SetDate(std::string_view /*dateText*/) {}
  virtual void SetTime(std::string_view /*timeText*/) {}
  virtual void SetLocal(bool /*on*/) {}
  virtual void SetReceived(bool /*on*/) {}
  virtual void SetPrivate(bool /*on*/) {}
  virtual void SetCrash(bool /*on*/) {}
  virtual void SetKillSent(bool /*on*/) {}
  virtual void SetSent(bool /*on*/) {}
  virtual void SetFileAttached(bool /*on*/) {}
  virtual void SetReturnReceiptRequest(bool /*on*/) {}
  virtual void SetAuditRequest(bool /*on*/) {}
  virtual void SetIsReturnReceipt(bool /*on*/) {}
  virtual void SetFileRequest(bool /*on*/) {}
  virtual void WriteText(std::string_view /*text*/) {}
  virtual void WriteChar(char /*byte*/) {}
  virtual void WriteLine(std::string_view /*text*/) {}
  virtual std::uint16_t SaveMessage() { return 0; }
  virtual std::uint32_t MessageNumber() { return 0; }
  virtual void CreateMessage() {}
  virtual std::uint32_t HighestMessageNumber() { return 0; }
};

inline MessageBase::~MessageBase() = default;

}  // namespace zorblin
