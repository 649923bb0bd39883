#include "common/config/netmail_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/config/ini_file.h"

namespace zorblin {
namespace {

TEST(NetmailPlaceTest, TheNetmailSectionOfTheIniNamesAFormatAndAPath) {
  const struct {
    const char* text;
    std::optional<NetmailPlace> place;
    const char* notice;  // part of the one notice, or none
  } cases[] = {
      {"[hub 1]\naka = 1:2/3\n", std::nullopt, nullptr},
      {"[netmail]\nformat = jam\npath = /var/spool/ftn/netmail\n",
       NetmailPlace{NetmailFormat::Jam, "/var/spool/ftn/netmail"}, nullptr},
      {"[NetMail]\nFORMAT = JAM\nPath = /x/y\n", NetmailPlace{NetmailFormat::Jam, "/x/y"}, nullptr},
      {"[netmail]\nformat = msg\npath = C:\\FD\\NETMAIL\\\n", NetmailPlace{NetmailFormat::Msg, "C:\\FD\\NETMAIL\\"},
       nullptr},
      {"[netmail]\npath = /fido/netmail\n", NetmailPlace{NetmailFormat::Msg, "/fido/netmail"}, nullptr},
      {"[netmail]\nformat = msg\n", NetmailPlace{NetmailFormat::Msg, ""}, nullptr},
      {"[netmail]\nformat = jam\n", std::nullopt, "ZORBLIN.INI line 2: a JAM netmail base needs its path"},
      {"[netmail]\nformat = squish\npath = /x\n", std::nullopt, "ZORBLIN.INI line 2: netmail format is msg or jam"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notices;
    const IniFile ini = IniFile::Parse(c.text);
    EXPECT_TRUE(ini.Notices().empty()) << c.text;
    EXPECT_EQ(IniNetmailPlace(ini, notices), c.place) << c.text;
    ASSERT_EQ(notices.size(), c.notice ? 1u : 0u) << c.text;
    if (c.notice) {
      EXPECT_TRUE(notices[0].starts_with(c.notice)) << notices[0];
    }
  }
}

TEST(NetmailPlaceTest, TheIniComesFirstThenTheTosserThenNetmailDir) {
  const NetmailPlace ini{NetmailFormat::Msg, "/ini"};
  const NetmailPlace tosser{NetmailFormat::Jam, "/tosser/netmail"};
  EXPECT_EQ(ChooseNetmailPlace(ini, tosser), ini);
  EXPECT_EQ(ChooseNetmailPlace(std::nullopt, tosser), tosser);
  EXPECT_EQ(ChooseNetmailPlace(std::nullopt, std::nullopt), NetmailPlace{});
  EXPECT_EQ(NetmailPlace{}.path, "") << "NetmailDir of ZORBLIN.CFG";
}

}  // namespace
}  // namespace zorblin
