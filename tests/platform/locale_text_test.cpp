#include "platform/console/locale_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin::platform {
namespace {

TEST(LocaleText, UnicodeTextInTheLocalesCharsetWithNoControlLeft) {
  struct Case {
    const char* codeset;
    std::string utf8;
    std::string written;
  };
  const Case cases[] = {
      {"UTF-8", "+RU.ТЕСТ é\tx", "+RU.ТЕСТ é\tx"},
      {"utf8", "a\x1b[2Jb\x7f\xC2\x9B", "a?[2Jb??"},
      {"KOI8-R", "+RU.Тест ═ é", "+RU.\xF4\xC5\xD3\xD4 \xA0 e"},
      {"koi8-u", "Ґанок", "\xBD\xC1\xCE\xCF\xCB"},
      // KOI8's ⌡ is 0x9B, CSI to a terminal that reads 8-bit controls.
      {"KOI8-R", "⌡", "?"},
      {"CP1251", "Ёж ─", "\xA8\xE6 ?"},
      {"IBM866", "Тест ╔", "\x92\xA5\xE1\xE2 \xC9"},
      // Any other codeset: ASCII, letters spelled out.
      {"ANSI_X3.4-1968", "Щука José ∞", "Shhuka Jose ?"},
      {"ISO-8859-1", "é", "e"},
      // Broken UTF-8 never passes as it is.
      {"UTF-8", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocaleTextEncoder(c.codeset).FromUtf8(c.utf8), c.written) << c.codeset;
}

TEST(LocaleText, TheCyrillicCodesetsByEachOfTheirNames) {
  for (const char* name : {"KOI8-R", "koi8r", "KOI8-U", "CP1251", "windows-1251", "CP866", "IBM866"}) {
    EXPECT_TRUE(IsCyrillicCodeset(name)) << name;
  }
  for (const char* name : {"UTF-8", "ISO-8859-5", "ANSI_X3.4-1968", "", "KOI8-T"}) {
    EXPECT_FALSE(IsCyrillicCodeset(name)) << name;
  }
}

}  // namespace
}  // namespace zorblin::platform
