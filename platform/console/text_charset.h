#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorblin::platform {

// The charsets an echo list, an area description or a robot's answer may be
// written in. Auto stands for "look at the text": UTF-8 when it is, the
// list's default otherwise.
enum class TextCharset : std::uint8_t { Cp437, Cp850, Cp866, Cp1251, Koi8R, Latin1, Utf8, Auto };

// The charset a `charset =` value names (cp437, cp850, cp866, cp1251,
// koi8-r, latin-1, utf-8, auto; any letter case, with or without the dash:
// "koi8r", "latin1", "utf8", "iso-8859-1" too); nullopt for anything else.
std::optional<TextCharset> TextCharsetNamed(std::string_view name);

// The name a charset is written by in ZORBLIN.INI.
std::string_view TextCharsetName(TextCharset charset);

// The charset of a whole text: a definite charset stays; Auto is UTF-8 when
// the text is well-formed UTF-8 with at least one character beyond ASCII,
// else `fallback` (which is not Auto).
TextCharset ResolveTextCharset(TextCharset chosen, std::string_view text, TextCharset fallback);

// Turns text of one charset into UTF-8. Bytes below 128 are ASCII, and the
// control bytes the PC's pictures, in every charset; a byte the code page
// leaves undefined and broken UTF-8 become U+FFFD. The tables of the code
// pages come from the system's converter once, when the decoder is made.
class TextDecoder {
 public:
  // Auto is taken as code page 437 here: resolve it first.
  explicit TextDecoder(TextCharset charset);

  TextCharset Charset() const { return charset_; }
  std::string ToUtf8(std::string_view bytes) const;
  // The character of one byte (single-byte charsets; UTF-8 gives its ASCII
  // half and U+FFFD above).
  char32_t CharacterOf(std::uint8_t byte) const { return table_[byte]; }

 private:
  TextCharset charset_;
  std::array<char32_t, 256> table_{};
};

}  // namespace zorblin::platform
