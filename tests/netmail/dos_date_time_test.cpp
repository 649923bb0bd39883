#include "netmail/dos_date_time.h"

#include <gtest/gtest.h>

#include "message_bytes.h"
#include "netmail/intl_address.h"
#include "platform/doubles/fake_clock.h"

namespace zorblin {
namespace {

using testing::DosDate;
using testing::DosTime;

TEST(DosDateTime, PackedNowHoldsTheDateWordHighAndTheTimeWordLow) {
  platform::FakeClock clock;  // 1995-03-05 14:07:33
  const PackedDateTime packed = PackedNow(clock);
  EXPECT_EQ(packed >> 16, DosDate(1995, 3, 5));
  EXPECT_EQ(packed & 0xFFFF, DosTime(14, 7, 33));
}

TEST(DosDateTime, TextsOfPackedValues) {
  struct Case {
    platform::DateTime when;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {{1995, 3, 5, 14, 7, 33}, "03-05-95", "14:07:32"},  // DOS keeps seconds in 2-second steps
      {{1980, 1, 1, 0, 0, 0}, "01-01-80", "00:00:00"},
      {{2000, 12, 31, 23, 59, 58}, "12-31-00", "23:59:58"},
      {{2079, 6, 9, 9, 5, 1}, "06-09-79", "09:05:00"},
  };
  for (const Case& c : cases) {
    platform::FakeClock clock;
    clock.SetNow(c.when);
    const PackedDateTime packed = PackedNow(clock);
    EXPECT_EQ(DateText(packed), c.date) << c.date;
    EXPECT_EQ(TimeText(packed), c.time) << c.time;
  }
}

TEST(DosDateTime, TextsOfAClockReadingKeepItsSecond) {
  const platform::DateTime reading{1995, 3, 5, 14, 7, 33};
  EXPECT_EQ(DateText(reading), "03-05-95");
  EXPECT_EQ(TimeText(reading), "14:07:33");
  EXPECT_EQ(DateText(platform::DateTime{2007, 11, 9, 0, 0, 0}), "11-09-07");
}

TEST(DosDateTime, YearsOutsideTheDosRangeAreHeldAtItsEdges) {
  // A year before 1980 is held at 1980-01-01.
  EXPECT_EQ(PackDateTime(1970, 1, 1, 0, 0, 0) >> 16, DosDate(1980, 1, 1));
  // 2200 is held at 2107, which prints as "07" in the two-digit year.
  EXPECT_EQ(DateText(PackDateTime(2200, 1, 1, 0, 0, 0)), "01-01-07");  // 2107
}

TEST(DosDateTime, MonthNames) {
  EXPECT_EQ(MonthName(1), "Jan");
  EXPECT_EQ(MonthName(3), "Mar");
  EXPECT_EQ(MonthName(12), "Dec");
  EXPECT_EQ(MonthName(0), "???");
  EXPECT_EQ(MonthName(13), "???");
}

TEST(IntlAddress, ThePointIsShownOnlyWhenNotZero) {
  struct Case {
    FidoAddress address;
    const char* text;
  };
  const Case cases[] = {
      {{1, 234, 5, 0}, "1:234/5"},
      {{1, 234, 56, 7}, "1:234/56.7"},
      {{0, 0, 0, 0}, "0:0/0"},
      {{65535, 65535, 65535, 65535}, "65535:65535/65535.65535"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntlAddressText(c.address), c.text);
}

}  // namespace
}  // namespace zorblin
