#pragma once

#include <string>

namespace zorblin::platform {

// The ASCII spelling of a letter beyond ASCII, or "" when it has none. A
// capital is spelled with a capital first letter ("Zh" for Ж, "zh" for ж).
//
// Cyrillic (Russian, Ukrainian, Belarusian, and the Macedonian letters)
// follows GOST 7.79-2000 system B:
//
//   А a  Б b  В v  Г g  Д d  Е e  Ё yo  Ж zh  З z  И i  Й j  К k  Л l  М m
//   Н n  О o  П p  Р r  С s  Т t  У u  Ф f  Х x  Ц cz  Ч ch  Ш sh  Щ shh
//   Ъ ``  Ы y`  Ь `  Э e`  Ю yu  Я ya  Є ye  І i  Ї yi  Ў u`  Ґ g`
//   Ѓ g`  Ѕ z`  Ј j  Ќ k`  Љ l`  Њ n`  Џ dh
//
// (Ц is c before i, e, y and j; that depends on the next letter, so it is
// the caller's to apply.) The Serbian Ђ and Ћ are dj and c, Ѐ and Ѝ lose
// their accents. Latin-1 letters lose their accents (Ã A, ø o, Ð D), and
// the letters without a plain form are spelled out: Æ AE, æ ae, ß ss,
// Þ Th, þ th. № is N.
std::string AsciiLettersOf(char32_t character);

}  // namespace zorblin::platform
