#pragma once

namespace zorblin::platform {

// The one ASCII character that stands for a character beyond code page 437
// on a 7-bit terminal, or 0 when there is none (the terminal shows '?').
// A screen cell is one column, so every letter becomes exactly one letter:
// the first of its spelling (AsciiLettersOf), the case kept, so Ж is Z,
// Ю is Y and Щ is S. The signs × and ÷, no letters, are x and /.
char AsciiOfCharacter(char32_t character);

}  // namespace zorblin::platform
