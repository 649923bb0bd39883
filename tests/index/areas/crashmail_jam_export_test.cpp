// The combination that leaves requests waiting for ever: CrashMail exporting
// them from a JAM netmail base. Named for each hub sent to by netmail.

#include "index/areas/crashmail_jam_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "common/config/ini_file.h"

namespace zorblin {
namespace {

TEST(CrashmailJamExport, EachHubSentToByNetmailIsNamedOnlyForCrashMailWithAJamBase) {
  ConfigRecord config;
  SetConfigDefaults(config);
  // The notice text shows each hub's address: hub 1 is 1:234/5 and hub 2 is 21:1/100.
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "a"};
  config.hubs[1] = {{21, 1, 100, 0}, "AreaFix", "b"};
  config.hubCount = 2;
  const NetmailPlace jam{NetmailFormat::Jam, "/var/spool/ftn/netmail"};
  const NetmailPlace msg{NetmailFormat::Msg, "/var/spool/ftn/netmail"};
  struct Case {
    const char* what;
    AreaFormat tosser;
    NetmailPlace place;
    const char* ini;
    std::vector<int> named;  // the hubs named
  };
  // named lists hub numbers in the order the notices must come. Only CrashMail with a JAM netmail
  // base names any hub.
  const Case cases[] = {
      {"both hubs by netmail", AreaFormat::Crashmail, jam, "", {1, 2}},
      {"hub 2 by outbound", AreaFormat::Crashmail, jam, "[hub 2]\nsend = outbound\noutbound = /o\n", {1}},
      {"netmail said in any case",
       AreaFormat::Crashmail,
       jam,
       "[hub 1]\nsend = NETMAIL\n[hub 2]\nsend = outbound\n",
       {1}},
      {"*.MSG netmail", AreaFormat::Crashmail, msg, "", {}},
      {"fidoconfig's tosser", AreaFormat::Fidoconfig, jam, "", {}},
      {"no tosser configuration", AreaFormat::Unknown, jam, "", {}},
  };
  for (const Case& c : cases) {
    AreaConfiguration areas;
    areas.file = "/etc/crashmail.prefs";
    areas.format = c.tosser;
    // An empty INI leaves every hub on its default sending, which the first case shows to be
    // netmail.
    const std::vector<std::string> notices = CrashmailJamHubNotices(areas, c.place, config, IniFile::Parse(c.ini));
    ASSERT_EQ(notices.size(), c.named.size()) << c.what;
    for (std::size_t i = 0; i < notices.size(); ++i) {
      // Each notice starts with the hub's number and address. The rest of the sentence is the same
      // for every hub.
      const std::string hub = c.named[i] == 1 ? "Hub 1 (1:234/5)" : "Hub 2 (21:1/100)";
      EXPECT_EQ(notices[i], hub +
                                " is sent to by netmail into the JAM base /var/spool/ftn/netmail, and CrashMail 1.7 "
                                "cannot export every message of a JAM base: its requests may wait for ever. Set send "
                                "= outbound for it in ZORBLIN.INI (zrbsetup: Hub Information, Network & Sending).")
          << c.what;
    }
  }
}

}  // namespace
}  // namespace zorblin
