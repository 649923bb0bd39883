/*
 * Prints zone, net, node and an optional point: zone 1, net 2, node 3 gives "1:2/3", and with
 * point 4 it gives "1:2/3.4".
 */
#include "netmail/intl_address.h"

namespace zorblin {

std::string IntlAddressText(const FidoAddress& address) {
  std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" +
                     std::to_string(address.node);
  if (address.point != 0) text += "." + std::to_string(address.point);
  return text;
}

}  // namespace zorblin
