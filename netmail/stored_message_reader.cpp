// Follows FTS-0001 (the stored message: one *.MSG file a message, its header and text).
#include "netmail/stored_message_reader.h"

#include <algorithm>

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"
#include "netmail/intl_address.h"
#include "netmail/message_header.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"

namespace zorblin {

namespace {

// Reads a little-endian 16-bit value: bytes 0x34 then 0x12 give 0x1234. The caller must leave two
// bytes at `offset`; DecodeMessageHeader does this by rejecting anything shorter than a header.
std::uint16_t Word(std::string_view bytes, std::uint32_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// A zero-ended text field of `length` bytes.
std::string Field(std::string_view bytes, std::uint32_t offset, std::uint32_t length) {
  // When the field holds no 0 byte, find gives npos and all `length` bytes are kept, so a full
  // 36-byte name comes back as 36 characters.
  std::string_view field = bytes.substr(offset, length);
  return std::string(field.substr(0, field.find('\0')));
}

// Blanks before the number and spaces or CRs after it are dropped first, so " 5 \r" reads as 5.
// There is no value when DecimalWord gives none.
std::optional<std::uint16_t> SmallNumber(std::string_view text) {
  return DecimalWord(WithoutTrailing(WithoutLeadingBlanks(text), " \r"));
}

// `kludge` is the line without its leading ^A. A CHRS value always replaces the charset, while
// CHARSET only fills an empty one, so CHRS wins in whichever order the two appear.
void TakeKludge(StoredMessage& message, std::string_view kludge) {
  // The match is case-sensitive and on a prefix. FMPT and TOPT carry no blank in their names, so
  // "FMPT 3" and "FMPT3" both give 3.
  const auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
    if (!kludge.starts_with(name)) return std::nullopt;
    return WithoutLeadingBlanks(kludge.substr(name.size()));
  };
  // The destination comes first and the origin second, as in "INTL 2:5020/1 2:5030/2". Only the
  // zones are taken, because net and node stay as the header gives them. If either address fails
  // to parse, nothing changes and hasIntl stays false.
  if (const auto intl = valueOf("INTL ")) {
    const auto blank = intl->find(' ');
    if (blank == std::string_view::npos) return;
    const auto dest = ParseFidoAddress(intl->substr(0, blank));
    const auto orig = ParseFidoAddress(WithoutTrailingBlanks(intl->substr(blank + 1)));
    if (!dest || !orig) return;
    message.hasIntl = true;
    message.dest.zone = dest->zone;
    message.orig.zone = orig->zone;
  } else if (const auto fmpt = valueOf("FMPT")) {
    if (const auto point = SmallNumber(*fmpt)) message.orig.point = *point;
  } else if (const auto topt = valueOf("TOPT")) {
    if (const auto point = SmallNumber(*topt)) message.dest.point = *point;
  } else if (const auto msgid = valueOf("MSGID:")) {
    message.msgid = std::string(*msgid);
  } else if (const auto reply = valueOf("REPLY:")) {
    message.reply = std::string(*reply);
  } else if (const auto chrs = valueOf("CHRS:")) {
    message.charset = std::string(WithoutTrailingBlanks(*chrs));
  } else if (const auto charset = valueOf("CHARSET:")) {
    if (message.charset.empty()) message.charset = std::string(WithoutTrailingBlanks(*charset));
  }
}

}  // namespace

std::optional<StoredMessage> DecodeMessageHeader(std::string_view bytes) {
  if (bytes.size() < msg_header::kSize) return std::nullopt;
  StoredMessage message;
  message.from = Field(bytes, msg_header::kFrom, 36);
  message.to = Field(bytes, msg_header::kTo, 36);
  message.subject = Field(bytes, msg_header::kSubject, 72);
  message.dateText = Field(bytes, msg_header::kDate, 20);
  message.attribute = Word(bytes, msg_header::kAttribute);
  message.orig.net = Word(bytes, msg_header::kOrigNet);
  message.orig.node = Word(bytes, msg_header::kOrigNode);
  message.dest.net = Word(bytes, msg_header::kDestNet);
  message.dest.node = Word(bytes, msg_header::kDestNode);
  return message;
}

std::optional<StoredMessage> DecodeStoredMessage(std::string_view bytes) {
  auto message = DecodeMessageHeader(bytes);
  if (!message) return std::nullopt;
  std::string_view text = bytes.substr(msg_header::kSize);
  // The text starts right after the fixed header and ends at its first 0 byte.
  text = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  // Each line ends at a CR, and an LF right after it is skipped: "A\r\nB" gives "A" and "B". A CR
  // at the very end adds no empty line, but "A\r\rB" keeps an empty line between the two.
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
    // Some writers end lines with LF alone.
    while (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    // Kludge lines are taken wherever they stand in the text and are never added to `lines`.
    if (line.starts_with('\x01')) {
      TakeKludge(*message, line.substr(1));
      continue;
    }
    // SEEN-BY must start the line and is matched case-sensitively.
    if (line.starts_with("SEEN-BY:")) continue;
    message->lines.emplace_back(line);
  }
  return message;
}

std::optional<std::string> ReadMessageBytes(const std::filesystem::path& file, std::size_t limit) {
  try {
    platform::File opened = platform::File::Open(file, platform::File::Mode::Read);
    // The 64-bit size is clamped to `limit` before it becomes a size_t. Read may return fewer
    // bytes, so the string is cut to what arrived, and a short result is then refused.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(opened.Size(), limit)), '\0');
    bytes.resize(opened.Read(bytes.data(), bytes.size()));
    if (bytes.size() < msg_header::kSize) return std::nullopt;
    return bytes;
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
}

}  // namespace zorblin
