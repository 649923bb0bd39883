#pragma once

#include <string>
#include <string_view>

namespace zorblin {

// How a stored secret (an AreaFix password) appears on a screen: eight
// asterisks whatever its length, nothing when it is empty.
inline std::string MaskedSecret(std::string_view secret) { return secret.empty() ? "" : std::string(8, '*'); }

}  // namespace zorblin
