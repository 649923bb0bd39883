#include "common/banner/banner.h"

#include <gtest/gtest.h>

#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::RowColours;
using testing::ScreenText;

TEST(DetectEnvironment, NamesTheHostAndItsVersionInTheBannerLine) {
  struct Case {
    const char* name;
    const char* release;
    int kind;
    const char* line;
  };
  const Case cases[] = {
      {"Linux", "6.1.0-18-amd64", 0, "Running under Linux v6.1."},
      {"Linux", "5.15.0-91-generic", 0, "Running under Linux v5.15."},
      {"Darwin", "23.4.0", 0, "Running under Darwin v23.4."},
      {"FreeBSD", "14.0-RELEASE", 0, "Running under FreeBSD v14.0."},
      {"Linux", "7", 0, "Running under Linux v7."},
      {"Linux", "", 0, "Running under Linux."},
      {"Windows_NT", "10.0", 2, "Running under Windows."},
      {"CYGWIN_NT-10.0-19045", "3.5.3", 2, "Running under Windows."},
      {"MINGW64_NT-10.0", "3.4.10", 2, "Running under Windows."},
  };
  for (const auto& c : cases) {
    const HostEnvironment environment = DetectEnvironment({c.name, c.release});
    EXPECT_EQ(environment.kind, c.kind) << c.name << " " << c.release;
    EXPECT_EQ(EnvironmentLine(environment), c.line) << c.name << " " << c.release;
  }
}

TEST(EnvironmentLine, TheOtherKindsKeepTheirLines) {
  struct Case {
    std::uint8_t kind;
    std::uint16_t desqviewVersion;
    const char* line;
  };
  const Case cases[] = {
      {1, 0, "Running under OS/2."},
      {2, 0, "Running under Windows."},
      {3, 0x022A, "Running under DESQview v2.42."},
      {3, 0x0205, "Running under DESQview v2.05."},
      {3, 0x0200, "Running under DESQview v2.00."},
      {3, 0x0A63, "Running under DESQview v10.99."},
  };
  for (const auto& c : cases) {
    HostEnvironment environment;
    environment.kind = c.kind;
    environment.desqviewVersion = c.desqviewVersion;
    EXPECT_EQ(EnvironmentLine(environment), c.line) << c.line;
  }
}

TEST(DetectDesqview, NothingAnswersSoItIsAbsentWithVersionZero) {
  HostEnvironment environment;
  environment.desqviewPresent = true;
  environment.desqviewVersion = 0x022A;
  EXPECT_FALSE(DetectDesqview(environment));
  EXPECT_FALSE(environment.desqviewPresent);
  EXPECT_EQ(environment.desqviewVersion, 0);
}

TEST(ShowBanner, WritesTheProgramAndEnvironmentLinesInTheCurrentColour) {
  struct Case {
    bool leadingEmptyLine;
    const char* title;
    const char* screen;
    int cursorRow;
  };
  const Case cases[] = {
      {true, "",
       "\n"
       "Zorblin 1.0\n"
       "Running under Linux v6.1.\n",
       4},
      {false, " Database Compiler",
       "Zorblin 1.0 Database Compiler\n"
       "Running under Linux v6.1.\n"
       "\n",
       3},
  };
  for (const auto& c : cases) {
    testing::TestSession t;
    t.session.host = DetectEnvironment({"Linux", "6.1.0-18-amd64"});
    t.session.programTitle = c.title;
    t.session.console.SetTextAttr(0x0E);
    ShowBanner(t.session, c.leadingEmptyLine);
    EXPECT_EQ(ScreenText(t.session.console, 1, 1, 4, 80), c.screen) << c.title;
    EXPECT_EQ(t.session.console.WhereY(), c.cursorRow) << c.title;
    EXPECT_EQ(t.session.console.WhereX(), 1) << c.title;
    EXPECT_EQ(RowColours(t.session.console, c.cursorRow - 1, 1, 3), "0E0E0E") << c.title;
  }
}

}  // namespace
}  // namespace zorblin
