/*
 * Formats one found node as nine "key: value" lines; the address gets "@domain" only when a domain
 * is given.
 */
#include "nodelist/node_lines.h"

#include "nodelist/binkp_target.h"

namespace zorblin {

std::vector<std::string> NodeLines(const FoundNode& node, std::string_view domain) {
  const NodeEntry& entry = node.entry;
  std::string address = NodeAddressText(entry.address);
  if (!domain.empty()) address += "@" + std::string(domain);
  // Only the system, location, sysop and phone pass through ShownText; the flags keep their
  // underscores.
  return {
      "address: " + address,
      "status: " + std::string(StatusWord(entry.status)),
      "system: " + ShownText(entry.system),
      "location: " + ShownText(entry.location),
      "sysop: " + ShownText(entry.sysop),
      "phone: " + ShownText(entry.phone),
      "flags: " + entry.flags,
      "binkp: " + BinkpTarget(entry),
      "nodelist: " + node.edition,
  };
}

}  // namespace zorblin
