#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/text_charset.h"

namespace zorblin {

// One text looked for without regard to letter case in many texts of one
// single-byte charset (code page 437, 866, KOI8-R, CP1251, Latin-1), on
// their bytes as they stand: each byte is folded through a table made once,
// so a walk over a whole list converts nothing. A letter the charset lacks
// is in none of its texts.
class ByteCaseFinder {
 public:
  // `wanted` in UTF-8; `decoder` of a single-byte charset (not UTF-8).
  ByteCaseFinder(std::string_view wanted, const platform::TextDecoder& decoder);
  bool FoundIn(std::string_view bytes) const;

 private:
  std::array<std::uint8_t, 256> folded_{};  // each byte's small letter, as a byte
  std::string wanted_;                      // folded, in the charset's bytes
  bool representable_ = true;
};

}  // namespace zorblin
