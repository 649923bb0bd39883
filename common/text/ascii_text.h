#pragma once

#include <string>
#include <string_view>

namespace zorblin {

// Carried text (carried_text.h) in plain ASCII, for what other systems
// read byte by byte, like the names in a netmail's header. ASCII stays as
// it is; a letter is spelled out (AsciiLettersOf): a capital with a capital
// first letter ("Zhuk"), all in capitals when a capital stands next to it
// ("ZHUK"). The marks lists and editors bring become their ASCII kin: a
// no-break space a space, « » “ ” „ a double quote, ‘ ’ ‚ an apostrophe,
// – — a hyphen, … three dots. Anything else is '?'. Code page 437 text
// goes by the characters its bytes show, so "Jos\x82" is "Jose".
std::string AsciiText(std::string_view carried);

}  // namespace zorblin
