#include "platform/text/ascii_letters.h"

#include <array>
#include <cctype>
#include <string_view>

namespace zorblin::platform {

namespace {

// а to я, U+0430 to U+044F (the capitals 0x20 below).
constexpr std::array<std::string_view, 32> kRussian = {
    "a", "b", "v", "g",  "d",  "e",   "zh", "z",  "i",  "j", "k",  "l",  "m",  "n",  "o",  "p",
    "r", "s", "t", "u",  "f",  "x",   "cz", "ch", "sh", "shh", "``", "y`", "`", "e`", "yu", "ya",
};

// ѐ to џ, U+0450 to U+045F (the capitals 0x50 below).
constexpr std::array<std::string_view, 16> kCyrillicExtra = {
    "e", "yo", "dj", "g`", "ye", "z`", "i", "yi", "j", "l`", "n`", "c", "k`", "i", "u`", "dh",
};

// À to ÿ, U+00C0 to U+00FF, in their own case ("" for × and ÷).
constexpr std::array<std::string_view, 64> kLatin1 = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

std::string Capital(std::string_view small) {
  std::string spelled(small);
  spelled[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(spelled[0])));
  return spelled;
}

}  // namespace

std::string AsciiLettersOf(char32_t c) {
  if (c >= 0x0430 && c <= 0x044F) return std::string(kRussian[c - 0x0430]);
  if (c >= 0x0410 && c <= 0x042F) return Capital(kRussian[c - 0x0410]);
  if (c >= 0x0450 && c <= 0x045F) return std::string(kCyrillicExtra[c - 0x0450]);
  if (c >= 0x0400 && c <= 0x040F) return Capital(kCyrillicExtra[c - 0x0400]);
  if (c == 0x0491) return "g`";  // ґ
  if (c == 0x0490) return "G`";
  if (c == 0x2116) return "N";  // №
  if (c >= 0x00C0 && c <= 0x00FF) return std::string(kLatin1[c - 0x00C0]);
  return "";
}

}  // namespace zorblin::platform
