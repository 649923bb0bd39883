#pragma once

// Nodelists the tests write: a first line with the CRC of what follows, as
// a network publishes it (CR LF line ends, ^Z at the end).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nodelist/nodelist_crc.h"

namespace zorblin::testing {

inline std::string ListBody(const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& line : lines) body += line + "\r\n";
  return body;
}

inline std::string CrcDigits(std::uint16_t crc) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(crc));
  return digits;
}

// ";A <name> Nodelist for <date> -- Day number <day> : <crc>" and the lines.
inline std::string PublishedList(const std::string& name, const std::string& date, int day,
                                 const std::vector<std::string>& lines) {
  const std::string body = ListBody(lines);
  NodelistCrc crc;
  crc.Add(body);
  return ";A " + name + " Nodelist for " + date + " -- Day number " + std::to_string(day) + " : " +
         CrcDigits(crc.Value()) + "\r\n" + body + "\x1a";
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zorblin::testing
