#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/text_charset.h"

namespace zorblin {

struct BrowserContext;
struct Network;

// The charset text of a network's list (its tags, the lines sent to its
// hubs) is read in: the network's `charset`; under "auto" (or with no
// network known) UTF-8 when the text is, else the default of the network's
// list format (code page 866 for the comma lists, else code page 437).
platform::TextCharset ListCharsetOf(const Network* network, std::string_view text);

// The echo list's description of an entry in its carried form (see
// carried_text.h), read in the list's charset. The charset is settled at the
// first description asked for: the network's `charset`, and for "auto" one
// look through the whole list (UTF-8 when all of it is, else the default of
// the list's format), so the start of the browser reads no more than it did.
std::string ListDescription(BrowserContext& context, std::string_view bytes);
// The decoder ListDescription reads in, the charset settled as it says.
const platform::TextDecoder& ListDecoder(BrowserContext& context);

// Texts of the database (descriptions, moderators) in their carried form,
// read in the FidoNet network's charset; under "auto" each text by itself:
// UTF-8 when it is, else code page 437. One is made per window or walk, so a
// charset's table is built once for a whole search.
class SummaryTextReader {
 public:
  explicit SummaryTextReader(platform::TextCharset charset);
  std::string Carried(std::string_view bytes) const;

 private:
  std::optional<platform::TextDecoder> decoder_;  // none under "auto"
};

// A tag of a network's list as the screens show it: as it stands where the
// list is read in code page 437, else each byte beyond ASCII (kept as it is
// for requests) as '?', never as a code page 437 glyph of a list that is
// not (ListCharsetOf: a named charset, a comma list's code page 866 or a
// UTF-8 tag under "auto").
std::string TagAsShown(const Network* network, std::string_view tag);

// The same for a tag of the list shown now.
std::string ShownTag(const BrowserContext& context, std::string_view tag);

}  // namespace zorblin
