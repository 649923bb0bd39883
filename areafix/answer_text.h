#pragma once

#include <cctype>

namespace zorblin {

// What the readers of a robot's answer take for a tag: the run of
// characters an echo tag may hold.
inline bool IsAnswerTagChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '!' || c == '&' ||
         c == '$' || c == '@' || c == '#';
}

}  // namespace zorblin
