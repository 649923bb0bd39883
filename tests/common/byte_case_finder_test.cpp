#include "common/text/byte_case_finder.h"

#include <gtest/gtest.h>

#include "common/text/case_folding.h"

namespace zorblin {
namespace {

using platform::TextCharset;
using platform::TextDecoder;

// Each list's bytes searched as they stand must agree with the text
// converted to UTF-8 and folded, in every charset a list comes in.
TEST(ByteCaseFinder, FindsWhatTheConvertedTextHoldsInEverySingleByteCharset) {
  struct Case {
    TextCharset charset;
    std::string bytes;
    std::string wanted;  // UTF-8
    bool found;
  };
  const Case cases[] = {
      {TextCharset::Cp866, "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90, \xF0\xAB\xAA\xA0", "разговор", true},
      {TextCharset::Cp866, "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90, \xF0\xAB\xAA\xA0", "ОБЩИЙ", true},
      {TextCharset::Cp866, "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90, \xF0\xAB\xAA\xA0", "ёлка", true},
      {TextCharset::Cp866, "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90, \xF0\xAB\xAA\xA0", "р, ё", true},
      {TextCharset::Cp866, "\x8E\xA1\xE9\xA8\xA9 \x90\x80\x87\x83\x8E\x82\x8E\x90, \xF0\xAB\xAA\xA0", "разгром", false},
      {TextCharset::Koi8R, "\xEF\xC2\xDD\xC9\xCA \xF2\xE1\xFA\xE7\xEF\xF7\xEF\xF2, \xB3\xCC\xCB\xC1", "Разговор", true},
      {TextCharset::Koi8R, "\xEF\xC2\xDD\xC9\xCA \xF2\xE1\xFA\xE7\xEF\xF7\xEF\xF2, \xB3\xCC\xCB\xC1", "ЁЛКА", true},
      {TextCharset::Koi8R, "\xEF\xC2\xDD\xC9\xCA \xF2\xE1\xFA\xE7\xEF\xF7\xEF\xF2, \xB3\xCC\xCB\xC1", "café", false},
      {TextCharset::Cp1251, "\xCE\xE1\xF9\xE8\xE9 \xD0\xC0\xC7\xC3\xCE\xC2\xCE\xD0, \xA8\xEB\xEA\xE0", "общий разговор",
       true},
      {TextCharset::Cp1251, "\xCE\xE1\xF9\xE8\xE9 \xD0\xC0\xC7\xC3\xCE\xC2\xCE\xD0, \xA8\xEB\xEA\xE0", "ёЛкА", true},
      {TextCharset::Cp437, "Caf\x82 Z\x9ARICH", "CAFÉ zürich", true},
      {TextCharset::Cp437, "Caf\x82 Z\x9ARICH", "разговор", false},  // no Cyrillic in code page 437
      {TextCharset::Latin1, "Caf\xE9 Z\xDCRICH", "café zürich", true},
      {TextCharset::Latin1, "Caf\xE9 Z\xDCRICH", "CAFE", false},  // an accent is a letter of its own
      {TextCharset::Cp866, "Plain ASCII text", "ascii", true},
      {TextCharset::Cp866, "Plain ASCII text", "asci i", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::TextCharsetName(c.charset)) + " " + c.wanted);
    const TextDecoder decoder(c.charset);
    EXPECT_EQ(ByteCaseFinder(c.wanted, decoder).FoundIn(c.bytes), c.found);
    EXPECT_EQ(ContainsIgnoringCase(decoder.ToUtf8(c.bytes), c.wanted), c.found) << "the converted text disagrees";
  }
}

}  // namespace
}  // namespace zorblin
