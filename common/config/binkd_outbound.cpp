/*
 * Finds the directory where binkd expects outgoing mail for a hub, either from an explicit setting
 * or from binkd's own configuration. ReadBinkdText loads at most a megabyte of that file.
 * ParseBinkdOutbounds keeps its domain, alias, address, node and inbound lines. BinkdZoneOutbound
 * picks a domain for the hub and appends the zone extension. HubZoneOutbound ties these together,
 * resolves relative paths against the current directory, and reports read failures and missing
 * answers as problem text.
 */
#include "common/config/binkd_outbound.h"

#include <cstdio>
#include <filesystem>

#include "common/fido/fido_address_text.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// A configuration larger than this is not binkd's.
constexpr std::size_t kMaxBinkdBytes = 1024 * 1024;

// ASCII-only lowering, so keywords and domain names compare without regard to case and
// independently of the locale.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Splits on blanks, tabs and carriage returns, so files with CRLF line ends parse the same. A run
// of separators gives no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t\r", at);
    words.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end;
  }
  return words;
}

// "21:1/100@fsxnet", "1/100" (zone of the first address), "100" (its zone
// and net) as binkd reads them; none for what is not an address.
std::optional<BinkdAddress> ParseBinkdAddress(std::string_view text, const std::vector<BinkdAddress>& own) {
  BinkdAddress address;
  if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
    // Kept in lower case to match the domain and alias names that ParseBinkdOutbounds stores.
    address.domain = Lower(text.substr(at + 1));
    text = text.substr(0, at);
  }
  std::string full(text);
  // A missing zone or net is borrowed from the first address already parsed. For example, "100"
  // with first address 2:5020/1 becomes "2:5020/100". Before any address exists, zone and net come
  // from a default FidoAddress.
  const FidoAddress main = own.empty() ? FidoAddress{} : own.front().address;
  if (full.find(':') == std::string::npos) {
    if (full.find('/') == std::string::npos) full = std::to_string(main.net) + "/" + full;
    full = std::to_string(main.zone) + ":" + full;
  }
  const auto parsed = ParseFidoAddress(full);
  if (!parsed) return std::nullopt;
  address.address = *parsed;
  return address;
}

// Aliases are applied in file order, so a chain A to B to C resolves fully only when the alias for
// B follows the one for A. An unknown name gives null.
const BinkdDomain* DomainNamed(const BinkdOutbounds& binkd, std::string name) {
  for (const auto& [alias, target] : binkd.aliases) {
    if (alias == name) name = target;
  }
  for (const BinkdDomain& domain : binkd.domains) {
    if (domain.name == name) return &domain;
  }
  return nullptr;
}

std::string HexZone(int zone) {
  char text[8];
  // At least three hex digits: zone 2 gives ".002" and zone 21 gives ".015".
  std::snprintf(text, sizeof text, ".%03x", static_cast<unsigned>(zone));
  return text;
}

std::string AddressText(const FidoAddress& a) {
  return std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
}

}  // namespace

BinkdOutbounds ParseBinkdOutbounds(std::string_view text) {
  BinkdOutbounds binkd;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Everything from "#" on is dropped before splitting, so a "#" inside a value also ends the
    // line.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Words(line);
    // A line of fewer than two words sets nothing read here.
    if (words.size() < 2) continue;
    const std::string keyword = Lower(words[0]);
    // The alias form is tested first, because it also has four words and would otherwise be taken
    // for a domain line.
    if (keyword == "domain" && words.size() >= 4 && Lower(words[2]) == "alias-for") {
      binkd.aliases.emplace_back(Lower(words[1]), Lower(words[3]));
    } else if (keyword == "domain" && words.size() >= 4) {
      int zone = 0;
      // A non-digit, or a digit arriving when the value is already 65536 or more, sets -1, and a
      // negative value stays negative. For example, "2" gives 2, while "2a" and "0" are dropped by
      // the test below.
      for (const char c : words[3]) zone = (c >= '0' && c <= '9' && zone < 65536) ? zone * 10 + (c - '0') : -1;
      if (zone > 0) binkd.domains.push_back({Lower(words[1]), std::string(words[2]), zone});
    } else if (keyword == "address") {
      for (std::size_t i = 1; i < words.size(); ++i) {
        // Each address is parsed against those already stored, so a zone-less address takes the
        // zone and net of the first address, even one given earlier on the same line.
        if (auto address = ParseBinkdAddress(words[i], binkd.addresses)) binkd.addresses.push_back(*address);
      }
    } else if (keyword == "node") {
      // Only the node line's first word after the keyword, the address, is read.
      if (auto address = ParseBinkdAddress(words[1], binkd.addresses)) binkd.nodes.push_back(*address);
    } else if (keyword == "inbound") {
      binkd.inbound = std::string(words[1]);
    } else if (keyword == "inbound-nonsecure") {
      binkd.inboundNonsecure = std::string(words[1]);
    }
  }
  return binkd;
}

ZoneOutbound BinkdZoneOutbound(const BinkdOutbounds& binkd, const FidoAddress& hub) {
  const BinkdDomain* domain = nullptr;
  for (const BinkdAddress& node : binkd.nodes) {
    const FidoAddress& a = node.address;
    // Every node line matching the hub exactly is checked, so the last matching one with a domain
    // wins. Any matching line naming an unknown domain ends the search with a problem.
    if (!node.domain.empty() && a.zone == hub.zone && a.net == hub.net && a.node == hub.node && a.point == hub.point) {
      domain = DomainNamed(binkd, node.domain);
      if (!domain) return {{}, "its node line for " + AddressText(hub) + " names the unknown domain " + node.domain};
    }
  }
  for (const BinkdDomain& d : binkd.domains) {
    // Each fallback below only fills domain while it is still null. The order is: default zone
    // equal to the hub's, then an own address in the hub's zone, then the first own address, then
    // the first domain line.
    if (!domain && d.defaultZone == hub.zone) domain = &d;
  }
  for (const BinkdAddress& own : binkd.addresses) {
    if (!domain && own.address.zone == hub.zone && !own.domain.empty()) domain = DomainNamed(binkd, own.domain);
  }
  if (!domain && !binkd.addresses.empty() && !binkd.addresses.front().domain.empty()) {
    domain = DomainNamed(binkd, binkd.addresses.front().domain);
  }
  if (!domain && !binkd.domains.empty()) domain = &binkd.domains.front();
  if (!domain) return {{}, "it has no domain line"};
  std::string directory = domain->outbound;
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (hub.zone != domain->defaultZone) directory += HexZone(hub.zone);
  return {directory, {}};
}

BinkdText ReadBinkdText(const platform::FileSystem& files, const std::string& file) {
  BinkdText read;
  try {
    platform::File config = files.OpenHost(file, platform::File::Mode::Read, file);
    // The size is capped at kMaxBinkdBytes, and the second resize keeps only what Read returned,
    // so a short read leaves no trailing zero bytes.
    read.text.resize(std::min<std::uint64_t>(config.Size(), kMaxBinkdBytes));
    read.text.resize(config.Read(read.text.data(), read.text.size()));
  } catch (const platform::DosError& error) {
    read.text.clear();
    read.problem = "binkd's configuration " + file + " cannot be read: " +
                   (error.SystemError() != 0 ? platform::SystemErrorText(error.SystemError())
                                             : "DOS error " + std::to_string(error.Number()));
  }
  return read;
}

ZoneOutbound HubZoneOutbound(const platform::FileSystem& files, const HubSending& sending, const FidoAddress& hub) {
  const auto host = [&](const std::string& path) {
    const std::filesystem::path given(path);
    // A relative path is joined to the file system's current directory and normalised; for
    // example, "../binkd.cfg" from /srv/bbs gives /srv/binkd.cfg.
    return (given.is_absolute() ? given : files.CurrentDirectory() / given).lexically_normal().string();
  };
  // An explicit outbound wins, and binkd's file is then never read.
  if (!sending.outbound.empty()) return {host(sending.outbound), {}};
  const std::string file = host(sending.binkd);
  const BinkdText read = ReadBinkdText(files, file);
  if (!read.problem.empty()) return {{}, read.problem};
  ZoneOutbound found = BinkdZoneOutbound(ParseBinkdOutbounds(read.text), hub);
  if (!found.problem.empty()) {
    found.problem =
        "binkd's configuration " + file + " tells no outbound for " + AddressText(hub) + ": " + found.problem;
  } else if (!std::filesystem::path(found.directory).is_absolute()) {
    found.problem = "binkd's configuration " + file + " gives the relative outbound " + found.directory +
                    ", which depends on where binkd runs; give outbound = DIR instead";
    found.directory.clear();
  }
  return found;
}

}  // namespace zorblin
