#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zorblin {

namespace platform {
class FileSystem;
}

// The largest message number: file names and the header's reply fields hold
// 16 bits.
inline constexpr std::uint32_t kLargestMessageNumber = 65535;

// The number of a stored-message file name: decimal digits, ".", "msg" in any
// letter case ("12.MSG", "12.msg", "007.Msg"). None for other names and for
// numbers that do not fit 16 bits.
std::optional<std::uint16_t> MessageFileNumber(std::string_view fileName);

// What the message files of a directory say about the next number.
struct MessageNumbers {
  std::uint32_t highest = 1;       // the largest file number, at least 1
  std::uint16_t highWaterMark = 0;  // from "1.msg", 0 when it has none
};

// Scans the *.MSG names of a directory (a DOS path, any letter case); every
// entry counts, whatever its type.
//
// Many *.MSG tossers keep a high-water mark in 1.msg, in its reply-to field,
// and skip every message numbered at or below it; a new message must be
// numbered above it. A 1.msg shorter than a header, or unreadable, holds no
// mark, nor does one that is not a regular file. A missing directory gives the
// plain defaults.
MessageNumbers ScanMessageNumbers(const platform::FileSystem& files, std::string_view directory);

}  // namespace zorblin
