#pragma once

// The configuration the tests of sending and of several networks begin
// with: the sysop, his netmail directory, his address and his hubs, each
// with its robot and password. One builder instead of the same lines in each
// test file.

#include <string>
#include <vector>

#include "common/config/config_record.h"

namespace zorblin::testing {

struct HubConfig {
  std::string sysop = "Demo Sysop";
  FidoAddress own{1, 234, 56, 0};
  std::string netmailDir = ".\\NETMAIL\\";
  std::vector<HubRecord> hubs;

  // Into a configuration the test holds already: the fields above and the
  // hub count; everything else stays as it was.
  void Into(ConfigRecord& config) const {
    config.sysopName = sysop;
    config.netmailDir = netmailDir;
    config.ownAddress = own;
    for (std::size_t i = 0; i < hubs.size() && i < config.hubs.size(); ++i) config.hubs[i] = hubs[i];
    config.hubCount = static_cast<std::uint8_t>(hubs.size());
  }
  // The default configuration with the fields above.
  ConfigRecord Record() const {
    ConfigRecord config;
    SetConfigDefaults(config);
    Into(config);
    return config;
  }
};

// The sysop at 1:234/56 with a FidoNet hub (1:234/5) and an fsxNet hub
// (21:1/100), both robots "AreaFix", with the passwords given.
inline HubConfig FidoAndFsxHubs(const std::string& fidoPassword, const std::string& fsxPassword) {
  HubConfig config;
  config.hubs = {{{1, 234, 5, 0}, "AreaFix", fidoPassword}, {{21, 1, 100, 0}, "AreaFix", fsxPassword}};
  return config;
}

}  // namespace zorblin::testing
