#include "setup/typed_address.h"

#include "common/fido/fido_address_text.h"

namespace zorblin {

std::optional<FidoAddress> ParseTypedAddress(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return ParseFidoAddress(text);
}

}  // namespace zorblin
