#include "index/summary/summary_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zorblin {
namespace {

// The record of an echo written out by hand, field by field.
SummaryRecordBytes HandMadeGoldenRecord() {
  SummaryRecordBytes bytes{};
  auto put = [&bytes](std::size_t offset, const std::string& text) {
    bytes[offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  };
  put(0, " 4DOS ");
  put(25, "Discussion of the 4DOS command processor");
  put(101, "J\x84rgen M\x81ller");  // code page 437 bytes stay as they are
  bytes[152] = 0x02;  // zone 2
  bytes[153] = 0x00;
  bytes[154] = 0x2C;  // net 300 = 0x012C
  bytes[155] = 0x01;
  bytes[156] = 0xFF;  // node 65535
  bytes[157] = 0xFF;
  bytes[158] = 0x00;  // point 0
  bytes[159] = 0x00;
  return bytes;
}

const SummaryRecord kGoldenRecord{
    " 4DOS ", "Discussion of the 4DOS command processor", "J\x84rgen M\x81ller", {2, 300, 65535, 0}};

TEST(SummaryRecord, EncodesTheHandMadeRecordByteForByte) {
  EXPECT_EQ(EncodeSummaryRecord(kGoldenRecord), HandMadeGoldenRecord());
}

TEST(SummaryRecord, DecodesTheHandMadeRecord) {
  const SummaryRecordBytes bytes = HandMadeGoldenRecord();
  EXPECT_EQ(DecodeSummaryRecord(bytes), kGoldenRecord);
  EXPECT_EQ(SummaryTextView(bytes, SummaryText::Tag), " 4DOS ");
}

TEST(SummaryRecord, FullFieldsFillTheirPlacesAndLongerTextsAreCut) {
  const SummaryRecord full{std::string(30, 'T'), std::string(80, 'D'), std::string(60, 'M'), {1, 2, 3, 4}};
  const SummaryRecordBytes bytes = EncodeSummaryRecord(full);
  EXPECT_EQ(bytes[0], 24);
  EXPECT_EQ(bytes[24], 'T');
  EXPECT_EQ(bytes[25], 75);
  EXPECT_EQ(bytes[100], 'D');
  EXPECT_EQ(bytes[101], 50);
  EXPECT_EQ(bytes[151], 'M');
  EXPECT_EQ(bytes[158], 4);
  const SummaryRecord back = DecodeSummaryRecord(bytes);
  EXPECT_EQ(back.tag, std::string(24, 'T'));
  EXPECT_EQ(back.description, std::string(75, 'D'));
  EXPECT_EQ(back.moderator, std::string(50, 'M'));
  EXPECT_EQ(back.moderatorAddress, (FidoAddress{1, 2, 3, 4}));
}

// A UTF-8 text longer than its field loses whole characters: cut inside
// one, the rest would no longer read as UTF-8. Other bytes are cut at the
// field's end as they stand.
TEST(SummaryRecord, AUtf8TextIsCutBetweenCharacters) {
  std::string cyrillic;
  for (int i = 0; i < 40; ++i) cyrillic += "Ж";  // two bytes each: 75 falls inside the 38th
  std::string moderator = "A";
  for (int i = 0; i < 20; ++i) moderator += "€";  // three bytes each
  std::string cp866(80, '\x86');                 // Ж in code page 866, no UTF-8
  const SummaryRecord back = DecodeSummaryRecord(EncodeSummaryRecord({"RU.TALK", cyrillic, moderator, {}}));
  EXPECT_EQ(back.description, cyrillic.substr(0, 74));
  EXPECT_EQ(back.moderator, moderator.substr(0, 49));
  EXPECT_EQ(DecodeSummaryRecord(EncodeSummaryRecord({"RU.TALK", cp866, "", {}})).description, cp866.substr(0, 75));
}

TEST(SummaryRecord, BytesPastATextAreZerosWhenWrittenAndIgnoredWhenRead) {
  const SummaryRecordBytes written = EncodeSummaryRecord({"AB", "C", "", {}});
  for (std::size_t i = 3; i < 25; ++i) EXPECT_EQ(written[i], 0) << "offset " << i;
  for (std::size_t i = 27; i < 101; ++i) EXPECT_EQ(written[i], 0) << "offset " << i;
  for (std::size_t i = 102; i < 152; ++i) EXPECT_EQ(written[i], 0) << "offset " << i;

  SummaryRecordBytes dirty = written;
  for (std::size_t i = 3; i < 25; ++i) dirty[i] = 'x';
  for (std::size_t i = 27; i < 101; ++i) dirty[i] = 'y';
  for (std::size_t i = 102; i < 152; ++i) dirty[i] = 'z';
  EXPECT_EQ(DecodeSummaryRecord(dirty), DecodeSummaryRecord(written));
}

TEST(SummaryRecord, LengthBytesAboveTheFieldAreCutToTheField) {
  SummaryRecordBytes bytes = EncodeSummaryRecord({std::string(24, 'T'), std::string(75, 'D'), std::string(50, 'M'), {}});
  bytes[0] = 255;
  bytes[25] = 76;
  bytes[101] = 200;
  const SummaryRecord record = DecodeSummaryRecord(bytes);
  EXPECT_EQ(record.tag, std::string(24, 'T'));
  EXPECT_EQ(record.description, std::string(75, 'D'));
  EXPECT_EQ(record.moderator, std::string(50, 'M'));
  EXPECT_EQ(SummaryTextView(bytes, SummaryText::Tag), std::string(24, 'T'));
}

}  // namespace
}  // namespace zorblin
