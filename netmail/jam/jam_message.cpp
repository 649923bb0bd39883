// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#include "netmail/jam/jam_message.h"

#include <optional>
#include <string_view>

#include "common/fido/fido_address_text.h"
#include "netmail/intl_address.h"
#include "netmail/message_id.h"
#include "common/text/text_helpers.h"

namespace zorblin::jam {

namespace {

// The kludge's value when `line` is "^A<name><rest>".
std::optional<std::string> KludgeValue(std::string_view line, std::string_view name) {
  // A line that is too short, or that lacks the ^A or the exact name, gives none; blanks after the
  // name are dropped, e.g. "\x01MSGID: 2:5020/1 abc" gives "2:5020/1 abc".
  if (line.size() < 1 + name.size() || line[0] != '\x01' || line.substr(1, name.size()) != name) return std::nullopt;
  return std::string(WithoutLeadingBlanks(line.substr(1 + name.size())));
}

// Called only for lines that start with ^A, so the name is compared from the second byte onward.
bool IsAddressKludge(std::string_view line) {
  for (const std::string_view name : {"INTL ", "FMPT ", "TOPT "}) {
    if (line.substr(1, name.size()) == name) return true;
  }
  return false;
}

// FNV-1a over the parts that do not change when a tosser touches a
// message.
std::string ContentKey(const MessageHeader& header, const std::string& text) {
  // 64-bit FNV-1a offset basis and prime; mixing 0xFF after each part keeps ("ab","c") and
  // ("a","bc") from hashing alike.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  const auto mix = [&](std::string_view part) {
    for (const char c : part) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
    hash ^= 0xFF;
    hash *= 0x100000001b3ULL;
  };
  // Only names, subject, addresses and MSGID go in; attributes, dates and counters are left out,
  // so a tosser setting the sent bit keeps the key.
  for (const std::uint16_t id : {kSenderName, kReceiverName, kSubject, kOriginAddress, kDestinationAddress, kMsgid}) {
    mix(header.Find(id));
  }
  mix(text);
  return "J" + SerialText(static_cast<std::uint32_t>(hash >> 32)) + SerialText(static_cast<std::uint32_t>(hash));
}

}  // namespace

std::uint32_t JamSeconds(std::int64_t calendarSeconds) {
  // Dates before 1970 become 0, e.g. -5 gives 0.
  return calendarSeconds < 0 ? 0 : static_cast<std::uint32_t>(calendarSeconds);
}

Composed ComposeMessage(const OutgoingNetmail& message, std::uint32_t now) {
  Composed composed;
  MessageHeader& header = composed.header;
  // Keeping the message sets the sent bit, so a tosser does not send it; otherwise it is marked
  // kill-sent.
  header.attribute = attribute::kLocal | attribute::kPrivate | (message.keep ? attribute::kSent : attribute::kKillSent) |
                     attribute::kTypeNet | (message.crash ? attribute::kCrash : 0);
  header.dateWritten = now;
  header.subfields = {{kOriginAddress, IntlAddressText(message.orig)},
                      {kDestinationAddress, IntlAddressText(message.dest)},
                      {kSenderName, message.from},
                      {kReceiverName, message.to},
                      {kSubject, message.subject}};
  // These are collected apart so that FTSKLUDGE subfields always come after the MSGID, REPLY and
  // PID ones, whatever order the lines had.
  std::vector<Subfield> kludges;
  for (const std::string& line : message.lines) {
    // An empty line goes into the text as a lone CR.
    if (line.empty() || line[0] != '\x01') {
      composed.text += line;
      composed.text += '\r';
    } else if (auto msgid = KludgeValue(line, "MSGID:")) {
      // The CRC is taken over the value after its leading blanks have been dropped.
      header.msgidCrc = Crc32(*msgid);
      header.subfields.push_back({kMsgid, std::move(*msgid)});
    } else if (auto reply = KludgeValue(line, "REPLY:")) {
      header.replyCrc = Crc32(*reply);
      header.subfields.push_back({kReplyId, std::move(*reply)});
    } else if (auto pid = KludgeValue(line, "PID:")) {
      header.subfields.push_back({kPid, std::move(*pid)});
    } else if (!IsAddressKludge(line)) {
      kludges.push_back({kFtsKludge, line.substr(1)});
    }
  }
  header.subfields.insert(header.subfields.end(), kludges.begin(), kludges.end());
  return composed;
}

NetmailMessage ReadMessage(const MessageHeader& header, const std::string& text, std::uint32_t number) {
  NetmailMessage message;
  message.number = number;
  message.key = ContentKey(header, text);
  message.from = header.Find(kSenderName);
  message.to = header.Find(kReceiverName);
  message.subject = header.Find(kSubject);
  message.local = (header.attribute & attribute::kLocal) != 0;
  const auto orig = ParseFidoAddress(header.Find(kOriginAddress));
  const auto dest = ParseFidoAddress(header.Find(kDestinationAddress));
  if (orig) message.orig = *orig;
  if (dest) message.dest = *dest;
  message.zonesKnown = orig && dest && orig->zone != 0 && dest->zone != 0;
  message.msgid = header.Find(kMsgid);
  message.reply = header.Find(kReplyId);
  for (const Subfield& subfield : header.subfields) {
    // "\x01" is put back in front so KludgeValue can match; a kludge that is not CHRS gives "" and
    // the loop goes on, so the first CHRS one wins.
    if (subfield.id == kFtsKludge && message.charset.empty()) {
      message.charset = KludgeValue("\x01" + subfield.data, "CHRS:").value_or("");
    }
  }

  std::size_t start = 0;
  // The text is split at CR, and a final line without a CR is kept; e.g. "a\r\nb" gives "a" and
  // "b".
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.front() == '\n') line.remove_prefix(1);  // CR LF line ends
    if (!line.empty() && line.front() == '\x01') {
      // Kludge lines in the text only fill values the subfields left empty.
      if (message.msgid.empty()) message.msgid = KludgeValue(line, "MSGID:").value_or("");
      if (message.reply.empty()) message.reply = KludgeValue(line, "REPLY:").value_or("");
      if (message.charset.empty()) message.charset = KludgeValue(line, "CHRS:").value_or("");
      continue;
    }
    if (line.starts_with("SEEN-BY:")) continue;
    message.lines.emplace_back(line);
  }
  return message;
}

}  // namespace zorblin::jam
