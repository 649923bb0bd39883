#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fido/fido_address.h"
#include "netmail/message_header.h"
#include "tests/netmail/message_bytes.h"

namespace zorblin::testing {

inline constexpr FidoAddress kOwn{1, 234, 56, 0};
inline constexpr FidoAddress kHub{1, 234, 5, 0};

// A hub's answer as a tosser leaves it in our netmail directory: the
// header's net/node, kludges before the text, a Via line after it.
struct Answer {
  FidoAddress from = kHub;
  FidoAddress to = kOwn;
  std::string subject = "AreaFix response";
  std::vector<std::string> kludges;
  std::vector<std::string> lines;
  std::uint16_t attribute = msg_attribute::kPrivate | msg_attribute::kSent;

  std::string Bytes() const {
    MessageBytes message;
    message.Text(msg_header::kFrom, "Hub Sysop").Text(msg_header::kTo, "Sysop").Text(msg_header::kSubject, subject);
    message.Text(msg_header::kDate, "13 Dec 26  10:59:00");
    message.Word(msg_header::kOrigNet, from.net).Word(msg_header::kOrigNode, from.node);
    message.Word(msg_header::kDestNet, to.net).Word(msg_header::kDestNode, to.node);
    message.Word(msg_header::kAttribute, attribute);
    for (const std::string& kludge : kludges) message.Body("\x01" + kludge + "\r");
    for (const std::string& line : lines) message.Body(line + "\r");
    message.Body("\x01Via 1:234/5 @20261213.105900 CrashMail II\r");
    return message.Bytes();
  }
};

}  // namespace zorblin::testing
