#pragma once

#include <string>
#include <string_view>

#include "platform/console/text_charset.h"

namespace zorblin {

// Text read from outside (a list's description, a robot's answer) is
// carried in one of two forms that never meet in one string: code page 437
// bytes, as the program has always kept text, or UTF-8 when it holds a
// character beyond ASCII. A text is UTF-8 exactly when it is well-formed
// UTF-8 with a character beyond ASCII (IsUtf8BeyondAscii), so code page 437
// text, the default everywhere, stays byte for byte as it was.

// The carried form of text read in the decoder's charset: code page 437
// stays as it is (unless its bytes happen to read as UTF-8, then it is
// converted so it is never taken for UTF-8); every other charset becomes
// UTF-8 when it holds anything beyond ASCII.
std::string CarriedText(const platform::TextDecoder& decoder, std::string_view bytes);

// Whether carried text is in its UTF-8 form.
bool IsCarriedUtf8(std::string_view text);

// Carried text in UTF-8 whatever its form (code page 437 converted).
std::string CarriedTextAsUtf8(std::string_view text);

// Carried text as its characters (ASCII as itself, code page 437's other
// bytes as the characters they show), and characters back in their carried
// form (code page 437 bytes while every one has a glyph there).
std::u32string CarriedCharacters(std::string_view text);
std::string CarriedTextOfCharacters(std::u32string_view characters);

// The first `count` characters of carried text (a UTF-8 character is
// never cut in half).
std::string_view CutCarried(std::string_view text, std::size_t count);

// The charset of one text: the one it declares when it names one this
// program reads, else its default resolved against the text itself (Auto:
// UTF-8 when the text is, else code page 437).
platform::TextCharset CharsetOfText(std::string_view declared, platform::TextCharset fallback,
                                    std::string_view text);

}  // namespace zorblin
