#include "platform/terminal/transliteration.h"

#include <array>
#include <cctype>

namespace zorblin::platform {

namespace {

// А to Я, U+0410 to U+042F, in capitals.
constexpr std::array<char, 32> kRussian = {
    'A', 'B', 'V', 'G', 'D', 'E', 'Z', 'Z', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',
    'R', 'S', 'T', 'U', 'F', 'X', 'C', 'C', 'S', 'S', '`', 'Y', '`', 'E', 'Y', 'Y',
};

// Ѐ to Џ, U+0400 to U+040F, in capitals (0 where the letter has no
// transliteration of its own here).
constexpr std::array<char, 16> kCyrillicExtra = {
    'E', 'Y', 'D', 'G', 'Y', 'Z', 'I', 'Y', 'J', 'L', 'N', 'C', 'K', 'I', 'U', 'D',
};

// À to ÿ, U+00C0 to U+00FF, the letters without their accents.
constexpr std::array<char, 64> kLatin1 = {
    'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    'D', 'N', 'O', 'O', 'O', 'O', 'O', 'x', 'O', 'U', 'U', 'U', 'U', 'Y', 'T', 's',
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', '/', 'o', 'u', 'u', 'u', 'u', 'y', 't', 'y',
};

char InCase(char capital, bool small) {
  return small ? static_cast<char>(std::tolower(static_cast<unsigned char>(capital))) : capital;
}

}  // namespace

char AsciiOfCharacter(char32_t c) {
  if (c >= 0x0410 && c <= 0x042F) return kRussian[c - 0x0410];
  if (c >= 0x0430 && c <= 0x044F) return InCase(kRussian[c - 0x0430], true);
  if (c >= 0x0400 && c <= 0x040F) return kCyrillicExtra[c - 0x0400];
  if (c >= 0x0450 && c <= 0x045F) return InCase(kCyrillicExtra[c - 0x0450], true);
  if (c == 0x0490) return 'G';  // Ґ
  if (c == 0x0491) return 'g';
  if (c == 0x2116) return 'N';  // №
  if (c >= 0x00C0 && c <= 0x00FF) return kLatin1[c - 0x00C0];
  return 0;
}

}  // namespace zorblin::platform
