#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/text_charset.h"

namespace zorblin {

// The charset a CHRS (or CHARSET) kludge's value names: "CP866 2",
// "+7_FIDO" (the old name of code page 866), "IBMPC" (code page 437),
// "UTF-8 4" and the "UTF-8 2" some writers put. The level after the name is
// not looked at; letter case does not matter. ASCII is taken as code page
// 437, whose lower half it is. Nothing for a name this program cannot read,
// so the text is read as its network's is.
std::optional<platform::TextCharset> CharsetOfKludge(std::string_view value);

// The "\x01CHRS: NAME LEVEL" line that declares text in `charset`; none for
// Auto.
std::optional<std::string> ChrsKludgeLine(platform::TextCharset charset);

}  // namespace zorblin
