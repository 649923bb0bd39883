#include "common/text/ascii_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin {
namespace {

TEST(AsciiText, EveryCharacterHasAnAsciiFormOrAQuestionMark) {
  const struct {
    const char* name;
    std::string carried;
    std::string ascii;
  } cases[] = {
      {"Russian, mixed case", "Юрий Щукин, Пётр Объектов", "Yurij Shhukin, Pyotr Ob``ektov"},
      {"Russian, capitals", "ЮРИЙ ЩУКИН, ЖУК", "YURIJ SHHUKIN, ZHUK"},
      {"a capital alone keeps one capital", "Ж. Эхов, ЧАЙКА Я.", "Zh. E`xov, CHAJKA Ya."},
      {"the soft and hard signs, Ы and Э", "Мышь съел ЭХО", "My`sh` s``el E`XO"},
      {"Ц is c before i, e, y and j", "Цветков, Цыпкин, Центр, ЦИРК, ЦАРЬ", "Czvetkov, Cy`pkin, Centr, CIRK, CZAR`"},
      {"Ukrainian", "Ґалицький Їжак, Євген Іванів", "G`alicz`kij Yizhak, Yevgen Ivaniv"},
      {"Belarusian", "Ўладзімір", "U`ladzimir"},
      {"Latin-1 in UTF-8", "Søren Æbeltoft, Straße, Þór, Ñandú", "Soren AEbeltoft, Strasse, Thor, Nandu"},
      {"code page 437 bytes", "Jos\x82 M\x81ller, Stra\xE1" "e", "Jose Muller, Strasse"},
      {"marks of lists and editors", "«Эхо» — “новости”… ‘ok’ „x“ a\u00A0b – c",
       "\"E`xo\" - \"novosti\"... 'ok' \"x\" a b - c"},
      {"the number sign", "Эха № 5", "E`xa N 5"},
      {"nothing to stand for it", "中文 ☺ € ×", "?? ? ? ?"},
      {"code page 437 beyond letters", "\xC9\xCD\xBB 1\xAB", "??? 1?"},
      {"ASCII as it is", "Demo Sysop <1:234/56>\t~`", "Demo Sysop <1:234/56>\t~`"},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsciiText(c.carried), c.ascii) << c.name;
  }
}

}  // namespace
}  // namespace zorblin
