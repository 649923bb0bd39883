#pragma once

// Text written for a reader outside the program (a report or a listing on
// standard output, to a terminal or a pipe) in the charset of the locale.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorblin::platform {

// The locale's codeset as the environment sets it (LC_ALL, LC_CTYPE, LANG);
// the process's own LC_CTYPE is left as it was.
std::string LocaleCodeset();

// Whether a locale's codeset is one of the 8-bit Cyrillic ones a terminal
// shows in its own bytes: KOI8-R, KOI8-U, CP1251 (WINDOWS-1251) or CP866
// (IBM866), in any letter case.
bool IsCyrillicCodeset(std::string_view codeset);

// Turns UTF-8 text into the locale's charset: UTF-8 stays UTF-8, an 8-bit
// Cyrillic codeset gets its own bytes, any other codeset (the C locale's
// ASCII, ISO-8859-x) ASCII, letters spelled as in ASCII (Ж is Zh, é is e).
// A character the charset lacks is '?', and so is every control character
// but tab and line feed, so that no byte of a list ever acts on a terminal.
class LocaleTextEncoder {
 public:
  explicit LocaleTextEncoder(std::string_view codeset);
  std::string FromUtf8(std::string_view utf8) const;

 private:
  enum class Kind { Utf8, Codeset, Ascii };
  Kind kind_ = Kind::Ascii;
  std::vector<std::pair<char32_t, char>> bytes_;  // the codeset's upper half, sorted
  void Append(std::string& out, char32_t character) const;
};

}  // namespace zorblin::platform
