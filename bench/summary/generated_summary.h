#pragma once

#include <string>

namespace zorblin {

// A summary file shaped like the published ones: five-line entries, some
// with extra lines before "LAST CHANGED", addresses of every form the
// compiler reads, and a few lines of text after the last entry.
inline std::string GenerateSummary(int entries) {
  static const char* const kTopics[] = {"Programming", "Amateur radio", "Gardening", "Chess by mail",
                                        "Science fiction", "Local politics", "BBS software", "Cooking"};
  static const char* const kNames[] = {"John Smith", "Maria Rossi", "Lars Nilsson", "Ann Lee", "Pieter de Vries"};
  const std::string separator(79, '-');
  std::string text;
  text.reserve(static_cast<std::size_t>(entries) * 260);
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    text += separator + "\r\n";
    text += "ECHO_" + n + (i % 3 == 0 ? "_DISCUSSION" : "") + "\r\n";
    text += std::string("   ") + kTopics[i % 8] + " discussion area number " + n + ", all welcome\r\n";
    text += "MODERATOR     : ";
    text += kNames[i % 5];
    switch (i % 4) {
      case 0: text += ", 1:" + std::to_string(100 + i % 900) + "/" + std::to_string(i % 1000) + "\r\n"; break;
      case 1: text += ", 2:" + std::to_string(200 + i % 50) + "/" + std::to_string(i % 300) + ".5\r\n"; break;
      case 2: text += ", 21:3/" + std::to_string(i % 70) + "@fidonet\r\n"; break;
      default: text += " 3:640/" + std::to_string(i % 2000) + "\r\n"; break;
    }
    if (i % 10 == 0) text += "DISTRIBUTION  : backbone\r\nGATEWAYS      : none\r\n";
    text += "LAST CHANGED  : 12-Mar-95\r\n";
  }
  text += separator + "\r\nEnd of the summary.\r\n";
  return text;
}

}  // namespace zorblin
