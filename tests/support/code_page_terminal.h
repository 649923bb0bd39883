#pragma once

// What a code page 437 terminal such as SyncTERM shows for the bytes it is
// sent, turned into UTF-8 for an emulator that reads UTF-8 (libvterm): every
// byte above 127 and the pictures of the control range are glyphs of the
// code page; NUL, BEL, BS, HT, LF, CR and ESC act as controls (CTerm's
// manual lists no other C0 control). Escape sequences are 7-bit, so the
// bytes can be turned one at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/code_page_437.h"

namespace zorblin::testing {

inline bool ActsAsControl(std::uint8_t byte) {
  return byte == 0x00 || byte == 0x07 || byte == 0x08 || byte == 0x09 || byte == 0x0A || byte == 0x0D ||
         byte == 0x1B;
}

inline std::string AsCodePage437Terminal(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    const bool glyph = byte >= 0x7F || (byte < 0x20 && !ActsAsControl(byte));
    if (glyph) {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
    } else {
      out += c;
    }
  }
  return out;
}

// What a terminal of an 8-bit codeset (a KOI8-R or CP1251 xterm) shows, the
// same way: bytes above 127 by `upperHalf` (CodesetUpperHalf), entry i being
// byte 128 + i; a byte the codeset leaves undefined as U+FFFD.
inline std::string AsCodesetTerminal(std::string_view bytes, const std::array<char32_t, 128>& upperHalf) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const char32_t character = upperHalf[byte - 0x80];
    platform::AppendUtf8(out, character != 0 ? character : U'\uFFFD');
  }
  return out;
}

}  // namespace zorblin::testing
