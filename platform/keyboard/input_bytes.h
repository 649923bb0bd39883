#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard/terminal_key.h"

namespace zorblin::platform {

// How the bytes a terminal sends for typed characters are read, where they
// are not UTF-8.
struct InputBytes {
  // The character each byte 128..255 stands for (0: none, the byte is
  // dropped). Without a table such bytes are UTF-8.
  std::optional<std::array<char32_t, 128>> highBytes;
  // Well-formed UTF-8 is still read as UTF-8 first: under the C locale the
  // terminal's encoding is unknown, and a UTF-8 terminal is the likely one.
  bool utf8First = false;
  // DEL (127) is the Delete key, as DOS terminals send it; their Backspace
  // sends BS (8).
  bool deleteIsDel = false;
  // A byte of the letters' rows, 0xC0-0xDE and 0xE0-0xFE, is also the Alt key
  // of its letter with bit 7 cleared where keys are commands (0xF8 Alt-X):
  // BBS terminals with an 8-bit meta key send Alt so. In text it stays the
  // character typed.
  bool eightBitMetaLetters = false;
};

// A code page 437 terminal: each byte is its own glyph (and in the letters'
// rows an Alt key too), DEL is Delete.
InputBytes CodePage437InputBytes();

// The bytes of a locale's codeset (nl_langinfo(CODESET)): nothing to change
// for UTF-8; a single-byte codeset through iconv (ISO-8859-1 é, 0xE9, is
// code page 437's 130); the C locale's ASCII as UTF-8 where well-formed,
// else ISO-8859-1.
InputBytes LocaleInputBytes(std::string_view codeset);

// The key sequences of the BBS terminals beyond the VT100 ones the decoder
// knows: SyncTERM sends ESC [ H Home, ESC [ K End, ESC [ V PgUp, ESC [ U
// PgDn, ESC [ @ Insert, DEL for Delete and ESC O t for F5 (SyncTERM's
// src/syncterm/term.c, its key switch in doterm(), SynchronetBBS/sbbs).
std::vector<std::pair<std::string, TerminalKey>> BbsKeySequences();

}  // namespace zorblin::platform
