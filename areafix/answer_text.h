#pragma once

#include <cctype>
#include <string_view>

namespace zorblin {

// What the readers of a robot's answer take for a tag: the run of
// characters an echo tag may hold.
inline bool IsAnswerTagChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '!' || c == '&' ||
         c == '$' || c == '@' || c == '#';
}

// A tag holds a letter or a digit and does not begin as a request line, a
// ruler or a dot leader does ("+ECHO", "-ECHO", "----", "...").
inline bool IsTagLike(std::string_view tag) {
  if (tag.empty() || tag.front() == '-' || tag.front() == '.' || tag.front() == '+') return false;
  for (const char c : tag) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

}  // namespace zorblin
