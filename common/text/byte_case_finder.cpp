#include "common/text/byte_case_finder.h"

#include <algorithm>
#include <optional>

#include "common/text/case_folding.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

// The byte that shows `character` in the charset, the lowest where several
// do.
std::optional<std::uint8_t> ByteOf(const platform::TextDecoder& decoder, char32_t character) {
  for (int byte = 0; byte < 256; ++byte) {
    if (decoder.CharacterOf(static_cast<std::uint8_t>(byte)) == character) return static_cast<std::uint8_t>(byte);
  }
  return std::nullopt;
}

}  // namespace

ByteCaseFinder::ByteCaseFinder(std::string_view wanted, const platform::TextDecoder& decoder) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto self = static_cast<std::uint8_t>(byte);
    folded_[self] = ByteOf(decoder, FoldCase(decoder.CharacterOf(self))).value_or(self);
  }
  std::size_t position = 0;
  while (position < wanted.size()) {
    const std::optional<std::uint8_t> byte = ByteOf(decoder, FoldCase(platform::NextUtf8Character(wanted, position)));
    if (!byte) {
      representable_ = false;
      return;
    }
    wanted_ += static_cast<char>(folded_[*byte]);
  }
}

bool ByteCaseFinder::FoundIn(std::string_view bytes) const {
  if (!representable_) return false;
  const auto same = [this](char text, char wanted) {
    return static_cast<char>(folded_[static_cast<std::uint8_t>(text)]) == wanted;
  };
  return std::search(bytes.begin(), bytes.end(), wanted_.begin(), wanted_.end(), same) != bytes.end();
}

}  // namespace zorblin
