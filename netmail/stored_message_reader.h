// Follows FTS-0001 (the stored message: one *.MSG file a message, its header and text).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"

namespace zorblin {

// A stored FTS-0001 message as the reply reader needs it. Addresses come
// from the header's net and node, the zones from INTL (0 when there is
// none), the points from FMPT and TOPT.
struct StoredMessage {
  std::string from;
  std::string to;
  std::string subject;
  std::string dateText;  // the header's 20-byte date field as it stands
  std::uint16_t attribute = 0;
  FidoAddress orig;
  FidoAddress dest;
  bool hasIntl = false;
  std::string msgid;  // the values of the MSGID and REPLY kludges, as written
  std::string reply;
  // The value of the CHRS kludge (or of CHARSET, its older name), as written:
  // the charset the text is in ("CP866 2"); empty when none is given.
  std::string charset;
  // The text's lines (split at CR, a following LF dropped), without kludge
  // lines (^A...) and SEEN-BY lines; ends at the first 0 byte.
  std::vector<std::string> lines;
};

// The header alone; none when fewer than 190 bytes are given.
std::optional<StoredMessage> DecodeMessageHeader(std::string_view bytes);
// Header and text.
std::optional<StoredMessage> DecodeStoredMessage(std::string_view bytes);

// Reads the first `limit` bytes of a message file; none when it cannot be
// read or is shorter than a header.
std::optional<std::string> ReadMessageBytes(const std::filesystem::path& file, std::size_t limit);

}  // namespace zorblin
