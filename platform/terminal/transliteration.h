#pragma once

namespace zorblin::platform {

// The one ASCII character that stands for a character beyond code page 437
// on a 7-bit terminal, or 0 when there is none (the terminal shows '?').
// A screen cell is one column, so every letter becomes exactly one letter.
//
// Cyrillic (Russian, Ukrainian, Belarusian) follows GOST 7.79-2000 system B,
// each letter as the first Latin letter of its transliteration, the case
// kept:
//
//   А A  Б B  В V  Г G  Д D  Е E  Ё Y  Ж Z  З Z  И I  Й J  К K  Л L  М M
//   Н N  О O  П P  Р R  С S  Т T  У U  Ф F  Х X  Ц C  Ч C  Ш S  Щ S  Ъ `
//   Ы Y  Ь `  Э E  Ю Y  Я Y  Є Y  І I  Ї Y  Ў U  Ґ G
//
// (system B writes Ж zh, Ё yo, Ц cz, Ч ch, Ш sh, Щ shh, Ъ ``, Ы y`, Ь `,
// Э e`, Ю yu, Я ya, Є ye, Ї yi, Ў u`). № is N. Latin letters lose their
// accents (Ã is A, ø is o, Ð is D, þ is t), as code page 437's own accented
// letters do.
char AsciiOfCharacter(char32_t character);

}  // namespace zorblin::platform
