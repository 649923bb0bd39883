#include "index/table/comma_echo_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorblin {
namespace {

using platform::TextCharset;

// "Общий разговор" and "Программирование" in code page 866.
const std::string kTalk = "\x8E\xA1\xE9\xA8\xA9 \xE0\xA0\xA7\xA3\xAE\xA2\xAE\xE0";
const std::string kCoding = "\x8F\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xA8\xE0\xAE\xA2\xA0\xAD\xA8\xA5";

TEST(CommaEchoList, NamesOfTheFormatsInAnyCaseAndTheirCharset) {
  EXPECT_EQ(CommaListFormatOfName("ECHOLIST.TXT"), CommaListFormat::Echolist);
  EXPECT_EQ(CommaListFormatOfName("Echo5020.Lst"), CommaListFormat::SixFields);
  EXPECT_EQ(CommaListFormatOfName("echo50.lst"), CommaListFormat::SixFields);
  EXPECT_EQ(CommaListFormatOfName("FIDONET.NA"), CommaListFormat::None);
  EXPECT_EQ(DefaultCharsetOfList("echolist.txt"), TextCharset::Cp866);
  EXPECT_EQ(DefaultCharsetOfList("ECHO5020.LST"), TextCharset::Cp866);
  EXPECT_EQ(DefaultCharsetOfList("FSXNET.NA"), TextCharset::Cp437);
}

struct LineCase {
  CommaListFormat format;
  std::string line;
  std::optional<CommaListEcho> echo;
};

TEST(CommaEchoList, LinesOfEachFormat) {
  using enum CommaListFormat;
  const std::vector<LineCase> cases = {
      {Echolist, ",RU.TALK," + kTalk, CommaListEcho{"RU.TALK", kTalk}},
      {Echolist, "  , SU.GENERAL , \"" + kCoding + "\"\r", CommaListEcho{"SU.GENERAL", kCoding}},
      {Echolist, ",RU.FIDO,One, two, three", CommaListEcho{"RU.FIDO", "One, two, three"}},
      {Echolist, ",RU.NODESC", CommaListEcho{"RU.NODESC", ""}},
      {Echolist, "RU.TALK,no leading comma", std::nullopt},
      {Echolist, ",,no tag", std::nullopt},
      {Echolist, ",TWO WORDS,tag with a blank", std::nullopt},
      {SixFields, "2:5020/52,RU.TALK," + kTalk + ",2:5020/1,M,0", CommaListEcho{"RU.TALK", kTalk}},
      {SixFields, "x, SU.HARDW ,\"Hard, soft\", a, b, c", CommaListEcho{"SU.HARDW", "Hard, soft"}},
      {SixFields, "x,RU.SEVEN,One, two, three,a,b,c", CommaListEcho{"RU.SEVEN", "One, two, three"}},
      {SixFields, "x,RU.SHORT,Three fields only", CommaListEcho{"RU.SHORT", "Three fields only"}},
      {SixFields, "x , RU.PAD\t, Padded ,a,b,c\r", CommaListEcho{"RU.PAD", "Padded"}},
      {SixFields, "x,RU.FOUR,Four,a", CommaListEcho{"RU.FOUR", "Four"}},
      {SixFields, "x,RU.FIVE,Five,a,b", CommaListEcho{"RU.FIVE", "Five"}},
      {SixFields, "x,RU.EIGHT,a, b, c, d,e,f,g", CommaListEcho{"RU.EIGHT", "a, b, c, d"}},
      {SixFields, "x,RU.NODESC", std::nullopt},  // no field for a description
      {SixFields, "x,RU.OPEN,\"quote never closed", CommaListEcho{"RU.OPEN", "quote never closed"}},
      {SixFields, "only,two", std::nullopt},
      {SixFields, "x,,empty tag,a,b,c", std::nullopt},
      {SixFields, "; a comment, with, six, fields, here, too", std::nullopt},
      {SixFields, "   ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadCommaListLine(c.format, c.line), c.echo) << c.line;
}

// A list put in FIDONET.NA's place is known by its lines, never by a name.
TEST(CommaEchoList, TheFormatOfAListByItsContent) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    Lines lines;
    CommaListFormat format;
  };
  const Case cases[] = {
      {"backbone lines", {"ZEC   Zone Echo", "SYSOP  Sysops, only, here, a, b, c"}, CommaListFormat::None},
      {"backbone with remarks", {"; a, b, c, d, e, f", "", "ZEC Zone"}, CommaListFormat::None},
      {"six fields", {"; R50 list", "A,RU.BINKD,binkd,2:5020/1,x,y", "A,SU.FIDOTECH,tech,2:5020/2,x,y"},
       CommaListFormat::SixFields},
      {"echolist.txt", {",RU.BINKD,binkd talk", ",SU.PETS,pets, cats and dogs"}, CommaListFormat::Echolist},
      {"blank-padded fields", {"  , RU.BINKD , Binkd", " ,SPB.SEX,x"}, CommaListFormat::Echolist},
      {"mostly backbone", {"ZEC Zone", "ABC Alpha", ",ODD,one comma line"}, CommaListFormat::None},
      {"nothing but remarks", {";", "", "\x1A"}, CommaListFormat::None},
  };
  for (const Case& c : cases) EXPECT_EQ(CommaListFormatOfLines(c.lines), c.format) << c.what;
}

TEST(CommaEchoList, AWholeListCountsOnlyTheLinesItCouldNotRead) {
  const std::string text =
      "; XOFCELIST echo5020.lst\r\n"
      ";\r\n"
      "\r\n"
      "2:5020/52,RU.TALK," + kTalk + ",2:5020/1,M,0\r\n"
      "broken line\r\n"
      "x,SU.CODING,\"" + kCoding + "\",a,b,c\r\n"
      "x,,no tag,a,b,c\r\n"
      "\x1A";
  const CommaList list = ReadCommaList(CommaListFormat::SixFields, text);
  EXPECT_EQ(list.echos, (std::vector<CommaListEcho>{{"RU.TALK", kTalk}, {"SU.CODING", kCoding}}));
  EXPECT_EQ(list.brokenLines, 2);
  EXPECT_EQ(BrokenLinesNotice("echo5020.lst", 2), "echo5020.lst: 2 lines were not understood and skipped");
  EXPECT_EQ(BrokenLinesNotice("echolist.txt", 1), "echolist.txt: 1 line was not understood and skipped");
  EXPECT_EQ(BrokenLinesNotice("echolist.txt", 0), "");
}

TEST(CommaEchoList, DescriptionsReadInTheListsDefaultCharset) {
  const CommaList list = ReadCommaList(CommaListFormat::Echolist, ",RU.TALK," + kTalk + "\n,SU.CODING," + kCoding);
  ASSERT_EQ(list.echos.size(), 2U);
  const std::string all = list.echos[0].description + "\n" + list.echos[1].description;
  const TextCharset charset = platform::ResolveTextCharset(TextCharset::Auto, all, DefaultCharsetOfList("echolist.txt"));
  const platform::TextDecoder decoder(charset);
  EXPECT_EQ(decoder.ToUtf8(list.echos[0].description), "Общий разговор");
  EXPECT_EQ(decoder.ToUtf8(list.echos[1].description), "Программирование");
}

}  // namespace
}  // namespace zorblin
