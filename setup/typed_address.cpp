/*
 * Trims blanks around the typed text and hands it to the common address parser.
 */
#include "setup/typed_address.h"

#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"

namespace zorblin {

std::optional<FidoAddress> ParseTypedAddress(std::string_view text) {
  return ParseFidoAddress(WithoutOuterBlanks(text));
}

}  // namespace zorblin
