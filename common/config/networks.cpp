#include "common/config/networks.h"

#include <algorithm>
#include <utility>

#include "common/config/ini_file.h"
#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

struct KnownNetwork {
  std::string_view name;
  std::uint16_t firstZone;
  std::uint16_t lastZone;
  std::string_view listFile;
};

// The othernets publish their lists as "<name>.na"; FidoNet's is the
// backbone list the browser has always read.
constexpr KnownNetwork kKnownNetworks[] = {
    {"fidonet", 1, 6, "FIDONET.NA"},     {"wwivnet", 11, 11, "WWIVNET.NA"},
    {"fsxnet", 21, 21, "FSXNET.NA"},     {"amiganet", 39, 39, "AMIGANET.NA"},
    {"agoranet", 46, 46, "AGORANET.NA"}, {"scinet", 77, 77, "SCINET.NA"},
    {"micronet", 618, 618, "MICRONET.NA"}, {"tqwnet", 1337, 1337, "TQWNET.NA"},
};

std::string IniLine(const IniEntry& entry) {
  return std::string(kIniFileName) + " line " + std::to_string(entry.line) + ": ";
}

std::string LowerName(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A number 1-65535 of up to five digits.
std::optional<std::uint16_t> ZoneNumber(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value < 1 || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// FidoNet's weekly list is NODELIST.nnn; an othernet's carries its name
// (FSXNET.nnn). Only FidoNet has a diff by default: an othernet's list
// beside FidoNet's would otherwise meet FidoNet's NODEDIFF.
std::string DefaultNodelist(std::string_view name) {
  return name == kFidonetName ? std::string("NODELIST") : UpperText(name);
}

// "nodelist", "nodediff" and "pointlist": a base name or file name, with a
// path or without; empty turns a diff or pointlist off.
void ReadNodelistKeys(const IniFile& ini, const std::string& section, Network& network,
                      std::vector<std::string>& notices) {
  const std::pair<std::string_view, std::string*> keys[] = {
      {"nodelist", &network.nodelist}, {"nodediff", &network.nodediff}, {"pointlist", &network.pointlist}};
  for (const auto& [key, value] : keys) {
    const auto entry = ini.Find(section, key);
    if (!entry) continue;
    if (entry->value.empty() && key == "nodelist") {
      notices.push_back(IniLine(*entry) + "a nodelist is the base name of its files (\"NODELIST\"); not used");
    } else {
      *value = entry->value;
    }
  }
}

// "file list = FILEBONE.NA": a file name beside the echo list; empty says
// the network has none (FidoNet's FILEBONE.NA is then not looked for).
void ReadFileListKey(const IniFile& ini, const std::string& section, Network& network,
                     std::vector<std::string>& notices) {
  const auto entry = ini.Find(section, "file list");
  if (!entry) return;
  if (entry->value.find_first_of("/\\:") != std::string::npos) {
    notices.push_back(IniLine(*entry) + "a file list is a file name in the echo list's directory; not used");
  } else {
    network.fileListFile = entry->value;
  }
}

}  // namespace

bool Network::HasZone(std::uint16_t zone) const { return std::find(zones.begin(), zones.end(), zone) != zones.end(); }

std::vector<std::uint16_t> ParseZones(std::string_view text) {
  std::vector<std::uint16_t> zones;
  std::string words(text);
  std::replace(words.begin(), words.end(), ',', ' ');
  std::string_view rest = words;
  while (!(rest = WithoutLeadingBlanks(rest)).empty()) {
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    const std::size_t dash = word.find('-');
    const auto first = ZoneNumber(word.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : ZoneNumber(word.substr(dash + 1));
    // A range wider than a few hundred zones is a slip, not a network.
    if (!first || !last || *last < *first || *last - *first > 999) return {};
    for (std::uint32_t zone = *first; zone <= *last; ++zone) {
      if (std::find(zones.begin(), zones.end(), zone) == zones.end()) zones.push_back(static_cast<std::uint16_t>(zone));
    }
  }
  return zones;
}

NetworkTable NetworkTable::BuiltIn() {
  NetworkTable table;
  for (const KnownNetwork& known : kKnownNetworks) {
    Network network{std::string(known.name), std::string(known.name), {}, std::string(known.listFile)};
    network.nodelist = DefaultNodelist(known.name);
    if (known.name == kFidonetName) {
      network.nodediff = "NODEDIFF";
      network.fileListFile = "FILEBONE.NA";
    }
    for (std::uint32_t zone = known.firstZone; zone <= known.lastZone; ++zone) {
      network.zones.push_back(static_cast<std::uint16_t>(zone));
    }
    table.networks_.push_back(std::move(network));
  }
  return table;
}

const Network* NetworkTable::ForZone(std::uint16_t zone) const {
  for (const Network& network : networks_) {
    if (network.HasZone(zone)) return &network;
  }
  return nullptr;
}

const Network* NetworkTable::Named(std::string_view name) const {
  const std::string wanted = LowerName(name);
  for (const Network& network : networks_) {
    if (network.name == wanted) return &network;
  }
  return nullptr;
}

void NetworkTable::Put(Network network) {
  for (Network& other : networks_) {
    if (other.name == network.name) continue;
    std::erase_if(other.zones, [&](std::uint16_t zone) { return network.HasZone(zone); });
  }
  for (Network& same : networks_) {
    if (same.name == network.name) {
      same = std::move(network);
      return;
    }
  }
  networks_.push_back(std::move(network));
}

NetworkTable ReadNetworks(const IniFile& ini, std::vector<std::string>& notices) {
  NetworkTable table = NetworkTable::BuiltIn();
  constexpr std::string_view kPrefix = "network ";
  for (const std::string& section : ini.Sections()) {
    if (!section.starts_with(kPrefix)) continue;
    const std::string name = section.substr(kPrefix.size());
    const Network* known = table.Named(name);
    Network network = known ? *known : Network{name, name, {}, UpperText(name) + ".NA"};
    if (!known) network.nodelist = DefaultNodelist(name);
    if (const auto zones = ini.Find(section, "zones")) {
      auto parsed = ParseZones(zones->value);
      if (parsed.empty()) {
        notices.push_back(IniLine(*zones) + "zones are numbers 1-65535 (\"21\", \"1-6\", \"21, 22\"); not used");
      } else {
        network.zones = std::move(parsed);
      }
    }
    if (const auto domain = ini.Find(section, "domain")) {
      const std::string value = LowerName(domain->value);
      if (value.empty() || value.size() > 8 || value.find_first_of(" .@") != std::string::npos) {
        notices.push_back(IniLine(*domain) + "a domain is 1 to 8 characters without blanks, dots or '@'; not used");
      } else {
        network.domain = value;
      }
    }
    if (const auto list = ini.Find(section, "list")) {
      if (list->value.empty() || list->value.find_first_of("/\\:") != std::string::npos) {
        notices.push_back(IniLine(*list) + "a list is a file name in the echo list's directory; not used");
      } else {
        network.listFile = list->value;
      }
    }
    ReadFileListKey(ini, section, network, notices);
    if (const auto charset = ini.Find(section, "charset")) {
      if (const auto named = platform::TextCharsetNamed(charset->value)) {
        network.charset = *named;
      } else {
        notices.push_back(IniLine(*charset) +
                          "a charset is cp437, cp850, cp866, cp1251, koi8-r, latin-1, utf-8 or auto; not used");
      }
    }
    ReadNodelistKeys(ini, section, network, notices);
    table.Put(std::move(network));
  }
  return table;
}

}  // namespace zorblin
