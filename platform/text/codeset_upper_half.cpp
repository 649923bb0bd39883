#include "platform/text/codeset_upper_half.h"

#include <iconv.h>

#include <cstddef>

namespace zorblin::platform {

std::optional<std::array<char32_t, 128>> CodesetUpperHalf(const char* codeset) {
  iconv_t convert = ::iconv_open("UTF-32LE", codeset);
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<char32_t, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    char in = static_cast<char>(0x80 + i);
    std::array<unsigned char, 8> out{};
    char* inPointer = &in;
    std::size_t inLeft = 1;
    char* outPointer = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size();
    ::iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) continue;
    if (out.size() - outLeft != 4) continue;  // not one character
    table[i] = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
               static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
  }
  ::iconv_close(convert);
  return table;
}

}  // namespace zorblin::platform
