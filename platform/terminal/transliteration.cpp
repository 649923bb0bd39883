#include "platform/terminal/transliteration.h"

#include <string>

#include "platform/text/ascii_letters.h"

namespace zorblin::platform {

char AsciiOfCharacter(char32_t c) {
  if (c == 0x00D7) return 'x';  // ×
  if (c == 0x00F7) return '/';  // ÷
  const std::string spelled = AsciiLettersOf(c);
  return spelled.empty() ? 0 : spelled.front();
}

}  // namespace zorblin::platform
