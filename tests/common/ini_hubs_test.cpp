/*
 * Checks ReadIniHubs, which builds hubs numbered above five from ZORBLIN.INI sections, each from
 * its address, robot and password. Hubs it cannot use are named in notices and left out.
 */
#include "common/config/ini_hubs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/ini_file.h"

namespace zorblin {
namespace {

TEST(IniHubs, HubsBeyondTheFiveAreDefinedWholeAndFaultsAreNamed) {
  const IniFile ini = IniFile::Parse(
      "[hub 2]\naddress = 9:9/9\n"                                  // of ZORBLIN.CFG: not here
      "[hub 9]\naddress = 1337:3/100\nrobot = AreaMgr\npassword = TQWPW\n"
      "[hub 6]\nADDRESS = 21:1/100@fsxnet\npassword = FSX;PW#1\n"  // robot: AreaFix
      "[hub 7]\nrobot = AreaFix\n"                                   // no address
      "[hub 8]\naddress = 21:1\n"
      "[hub 10]\naddress = 46:1/100\npassword = " + std::string(26, 'P') + "\n");
  std::vector<std::string> notices;
  // Hubs come back ordered by number: 6 before 9, although 9 comes first in the text. Hub 6 gets
  // the robot AreaFix when none is given, its @fsxnet domain is dropped from the address, and ';'
  // and '#' stay in its password.
  const std::vector<IniHub> hubs = ReadIniHubs(ini, notices);
  EXPECT_EQ(hubs, (std::vector<IniHub>{{6, {{21, 1, 100, 0}, "AreaFix", "FSX;PW#1"}},
                                       {9, {{1337, 3, 100, 0}, "AreaMgr", "TQWPW"}}}));
  // A hub with no address key is named without a line number. A bad address or a 26-character
  // password names the line of that key: 13 and 16 in this text.
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "ZORBLIN.INI: hub 7 needs an address zone:net/node[.point]; not used",
                         "ZORBLIN.INI line 13: hub 8 needs an address zone:net/node[.point]; not used",
                         "ZORBLIN.INI line 16: password is at most 25 characters; hub 10 not used"}));
}

TEST(IniHubs, NoneWithoutSections) {
  std::vector<std::string> notices;
  EXPECT_TRUE(ReadIniHubs(IniFile::Parse(""), notices).empty());
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace zorblin
