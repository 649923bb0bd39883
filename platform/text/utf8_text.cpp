#include "platform/text/utf8_text.h"

#include <cstdint>

namespace zorblin::platform {

namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces and the smallest character that length
// may carry (anything smaller is an overlong form); 0 for a byte that
// cannot lead.
struct Lead {
  std::size_t length;
  char32_t smallest;
  char32_t bits;
};

Lead LeadOf(std::uint8_t byte) {
  if (byte < 0x80) return {1, 0, byte};
  if ((byte & 0xE0) == 0xC0) return {2, 0x80, static_cast<char32_t>(byte & 0x1F)};
  if ((byte & 0xF0) == 0xE0) return {3, 0x800, static_cast<char32_t>(byte & 0x0F)};
  if ((byte & 0xF8) == 0xF0) return {4, 0x10000, static_cast<char32_t>(byte & 0x07)};
  return {0, 0, 0};
}

}  // namespace

char32_t NextUtf8Character(std::string_view text, std::size_t& position) {
  const auto first = static_cast<std::uint8_t>(text[position]);
  const Lead lead = LeadOf(first);
  if (lead.length == 1) {
    ++position;
    return first;
  }
  if (lead.length == 0 || position + lead.length > text.size()) {
    ++position;
    return kReplacementCharacter;
  }
  char32_t character = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[position + i]);
    if (!IsContinuation(byte)) {
      ++position;
      return kReplacementCharacter;
    }
    character = (character << 6) | (byte & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < lead.smallest || character > 0x10FFFF || surrogate) {
    ++position;
    return kReplacementCharacter;
  }
  position += lead.length;
  return character;
}

bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyondAscii = false;
  std::size_t position = 0;
  while (position < text.size()) {
    if (static_cast<std::uint8_t>(text[position]) < 0x80) {
      ++position;
      continue;
    }
    const std::size_t start = position;
    // A broken sequence passes over one byte; U+FFFD written out is three.
    if (NextUtf8Character(text, position) == kReplacementCharacter && position - start == 1) return false;
    beyondAscii = true;
  }
  return beyondAscii;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t position = 0; position < text.size(); ++count) NextUtf8Character(text, position);
  return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t position = 0;
  for (std::size_t i = 0; i < count && position < text.size(); ++i) NextUtf8Character(text, position);
  return text.substr(0, position);
}

bool TakesOneColumn(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) return false;
  if (c >= 0x0300 && c < 0x0370) return false;  // combining diacritics
  if (c >= 0x0483 && c < 0x048A) return false;  // Cyrillic combining marks
  if (c < 0x1100) return true;
  if (c >= 0x200B && c <= 0x200F) return false;  // zero-width and direction marks
  if (c >= 0x2028 && c <= 0x202E) return false;
  if (c >= 0x2060 && c <= 0x206F) return false;
  // General punctuation, letterlike symbols, arrows, mathematics, boxes
  // and shapes; the rest (East Asian, emoji) are left out rather than guessed.
  return c >= 0x2000 && c < 0x2E80;
}

}  // namespace zorblin::platform
