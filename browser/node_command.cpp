/*
 * Implements the `--node` command. It reads the configuration and the network table, then picks
 * the network from an explicit `@name` or else from the address's zone. It reads that network's
 * nodelist for the one address and prints the entry's lines. Every failure writes a message to
 * `errors` and returns its own exit code.
 */
#include "browser/node_command.h"

#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "common/fido/fido_address_text.h"
#include "nodelist/node_lines.h"
#include "nodelist/nodelist_read.h"

namespace zorblin {

namespace {

// The network's name is tried first, then its domain. Only the argument's capitals are lowered, so
// "FSXNET" matches a domain stored as "fsxnet" but never one stored with capitals.
const Network* NetworkNamed(const NetworkTable& networks, std::string_view name) {
  if (const Network* named = networks.Named(name)) return named;
  for (const Network& network : networks.All()) {
    if (network.domain.size() == name.size() &&
        std::equal(name.begin(), name.end(), network.domain.begin(),
                   [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; })) {
      return &network;
    }
  }
  return nullptr;
}

}  // namespace

int RunNodeCommand(const platform::FileSystem& files, std::string_view argument, std::ostream& out,
                   std::ostream& errors) {
  ConfigRecord config;
  ReadConfig(files, config);
  const IniRead ini = ReadIni(files);
  std::vector<std::string> notices = ini.notices;
  const NetworkTable networks = ReadNetworks(ini.ini, notices);
  // These notices are written before the argument is looked at, so faults in the files show even
  // when the address is bad.
  for (const std::string& notice : notices) errors << "zorblin: " << notice << "\n";

  // Without an '@', `at` is npos and `substr(0, npos)` is the whole argument.
  const std::size_t at = argument.find('@');
  const auto address = ParseFidoAddress(argument.substr(0, at));
  if (!address) {
    errors << "zorblin: " << kNodeOption << " takes an address: zone:net/node[.point][@network]\n";
    return kNodeBadAddress;
  }
  // A network named after '@' wins over the zone, so "1:2/3@fsxnet" is looked up in fsxnet
  // whatever zone 1 belongs to.
  const Network* network = at == std::string_view::npos ? networks.ForZone(address->zone)
                                                         : NetworkNamed(networks, argument.substr(at + 1));
  if (!network) {
    errors << "zorblin: " << (at == std::string_view::npos
                                  ? "no network has zone " + std::to_string(address->zone) + " (see ZORBLIN.INI)"
                                  : "no network is named " + std::string(argument.substr(at + 1)))
           << "\n";
    return kNodeBadAddress;
  }
  const NodelistSettings settings = SettingsFor(*network, config.fidonetNaPath);
  // Only one address is asked for, so `found.front()` is its result.
  const NodelistRead read = ReadNodelist(files, settings, {*address});
  for (const std::string& notice : read.notices) errors << "zorblin: " << notice << "\n";
  // A missing list is tested before the entry, so exit 4 and exit 3 stay apart.
  if (!read.listFound) {
    errors << "zorblin: " << NoNodelistSentence(files, settings) << "\n";
    return kNodeNoNodelist;
  }
  if (!read.found.front()) {
    errors << NodeAddressText(*address) << "@" << network->domain << " is not in the " << network->name
           << " nodelist (" << read.listName << ")\n";
    return kNodeNotListed;
  }
  for (const std::string& line : NodeLines(*read.found.front(), network->domain)) out << line << "\n";
  out.flush();
  return 0;
}

}  // namespace zorblin
