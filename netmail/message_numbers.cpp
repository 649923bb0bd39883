#include "netmail/message_numbers.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/text/text_helpers.h"
#include "netmail/message_header.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

bool IsMsgExtension(std::string_view extension) {
  return extension.size() == 3 && UpperText(extension) == "MSG";
}

// The mark in the reply-to field of 1.msg; 0 when the file is too short or
// cannot be read.
std::uint16_t ReadHighWaterMark(const std::filesystem::path& path) {
  try {
    platform::File file = platform::File::Open(path, platform::File::Mode::Read);
    std::array<std::uint8_t, msg_header::kSize> header{};
    if (file.ReadAt(0, header.data(), header.size()) < header.size()) return 0;
    return static_cast<std::uint16_t>(header[msg_header::kReplyTo] | header[msg_header::kReplyTo + 1] << 8);
  } catch (const platform::DosError&) {
    return 0;
  }
}

}  // namespace

std::optional<std::uint16_t> MessageFileNumber(std::string_view fileName) {
  const auto dot = fileName.find('.');
  if (dot == 0 || dot == std::string_view::npos || !IsMsgExtension(fileName.substr(dot + 1))) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (const char c : fileName.substr(0, dot)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
    if (number > kLargestMessageNumber) return std::nullopt;
  }
  return static_cast<std::uint16_t>(number);
}

MessageNumbers ScanMessageNumbers(const platform::FileSystem& files, std::string_view directory) {
  MessageNumbers numbers;
  const std::string folder = AddBackslash(directory);
  // Every entry named like a message counts as taken, whatever it is: a
  // directory, a FIFO or a dangling link under that name blocks the name just
  // as a message does.
  for (const std::string& name : files.FindNames(folder + "*.MSG")) {
    const auto number = MessageFileNumber(name);
    if (!number) continue;
    numbers.highest = std::max<std::uint32_t>(numbers.highest, *number);
    if (UpperText(name) == "1.MSG") {
      numbers.highWaterMark = std::max(numbers.highWaterMark, ReadHighWaterMark(files.ToHost(folder + name)));
    }
  }
  return numbers;
}

}  // namespace zorblin
