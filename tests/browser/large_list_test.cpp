// Lists far beyond the old DOS table of 1,200 echos: the last echo is
// reached by every way the browser offers and requested like any other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/areafix_flow.h"
#include "browser/echo_list.h"
#include "browser/search_mode.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"

namespace zorblin {
namespace {

using platform::PcKey;
using platform::keys::Enter;
using platform::keys::Escape;
using testing::RowBytes;
using testing::ScreenText;

// The highlighted text among the rows of a list window that starts in
// column 6 (the echo list, the tagged echos window); empty when none.
std::string Highlighted(const platform::TextConsole& console, std::uint8_t colour) {
  for (int row = 4; row <= 20; ++row) {
    if (console.At(row, 6).attr == colour) return ScreenText(console, row, 6, row, 25);
  }
  return {};
}

std::string NumberedTag(int index) { return "ECHO" + std::to_string(index) + " "; }

class LargeListTest : public ::testing::TestWithParam<int> {
 protected:
  LargeListTest() {
    f.context.Shown().echos.Clear();
    for (int i = 0; i < GetParam(); ++i) f.context.Shown().echos.Append(NumberedTag(i));
  }
  std::string LastTag() const { return NumberedTag(GetParam() - 1); }

  testing::BrowserFixture f;
};

TEST_P(LargeListTest, TheLastEchoIsReachedTaggedReviewedAndRequested) {
  const std::string last = LastTag();
  const std::string shown = last.substr(0, last.size() - 1);
  f.Keys().Type(platform::keys::End);
  f.Check([&] {
    EXPECT_EQ(Highlighted(f.Console(), 0x1F), shown);
    EXPECT_EQ(RowBytes(f.Console(), 20, 6, 6 + static_cast<int>(shown.size()) - 1), shown);  // the window's last row
  });
  // The first echo tagged, then back to the last by the speed search.
  f.Keys().Type(platform::keys::Home).Type(" ").Type(shown);
  f.Check([&] { EXPECT_EQ(Highlighted(f.Console(), 0x1F), shown); });
  f.Keys().Type(" ");
  // The tagged echos window: Ctrl-PgDn reaches it as the last slot.
  f.Keys().Type("?").Type(platform::keys::CtrlPageDown);
  f.Check([&] { EXPECT_EQ(Highlighted(f.Console(), 0x3B), shown); });
  f.Keys().Type(Escape).Type(Escape);
  RunEchoList(f.context);
  ASSERT_EQ(f.context.Shown().tagged.Count(), 2);
  EXPECT_EQ(f.context.Shown().tagged.Slot(2), last);

  auto& config = f.t.session.config;
  config.sysopName = "Demo Sysop";
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "PW"};
  config.hubCount = 1;
  f.t.test.directory.Write("netmail/1.msg.keep", "");
  f.Keys().Type(Escape).Type("Y").Type(Enter);
  EXPECT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5);
  const std::string message = f.t.test.directory.Read("netmail/2.msg");
  EXPECT_NE(message.find("\r+ECHO0\r+" + shown + "\r---\r"), std::string::npos);
}

TEST_P(LargeListTest, SearchModeFindsTheLastRecordOfTheDatabase) {
  std::vector<SummaryRecord> records;
  for (int i = 0; i < GetParam(); ++i) {
    records.push_back(testing::Echo("ECHO" + std::to_string(i), "Topic number " + std::to_string(i), "Sysop"));
  }
  records.back().description = "The very last one";
  testing::EchoIndexFiles files(f.context, f.t.test.directory);
  files.WriteDatabase(records);
  f.Keys().Type("very last").Type(Enter).Type(PcKey{'d', 0});
  std::string shown;
  f.Check([&] { shown = ScreenText(f.Console(), 10, 19, 10, 42); });
  f.Keys().Type(PcKey{'n', 0});
  EXPECT_EQ(RunSearch(f.context), std::nullopt);
  EXPECT_EQ(shown, "ECHO" + std::to_string(GetParam() - 1));
  EXPECT_TRUE(f.Keys().Exhausted());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeListTest, ::testing::Values(1201, 100'000),
                         [](const auto& size) { return std::to_string(size.param) + "Echos"; });

}  // namespace
}  // namespace zorblin
