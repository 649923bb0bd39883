// Follows JAM-001 (the JAM message base: header, text, index and last-read files).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "netmail/jam/jam_files.h"
#include "netmail/jam/jam_format.h"

namespace zorblin::platform {
class Clock;
}

namespace zorblin::jam {

// What the writer has done, step by step, for whoever must act between
// them (the journal's write-ahead, a test that stops the writer).
enum class WriteStep : std::uint8_t {
  Locked,        // the base is ours; nothing written yet
  TextWritten,   // the text appended to the .jdt
  HeaderWritten, // the header appended to the .jhr: the message whole, not listed
  Indexed,       // its index record appended: listed, found by every reader
  Counted,       // the base header's counters raised
};

// How long a base another program holds locked is waited on, in tries a
// tenth of a second apart.
inline constexpr int kLockTries = 50;

struct Appended {
  bool written = false;
  std::uint32_t number = 0;
  std::uint64_t headerOffset = 0;
  std::string reason;  // why nothing was written
};

// Appends one message to the base, creating a fresh base when there is none.
// The base is locked as the other JAM tools lock it (byte 0 of the .jhr) for
// the whole write, waiting kLockTries tenths of a second for another holder.
// Order: text, header, index record, base header counters, each put on the
// disk before the next: a stop before the index record leaves only bytes no
// index points to (cleared by ClearUnlisted), a stop after it a whole
// message. `header` gets its number, text offset and length and the index
// the CRC of the lower-cased receiver name; `now` is the local time in
// seconds since 1970.
Appended AppendMessage(const BasePaths& paths, MessageHeader header, const std::string& text,
                       platform::Clock& clock, std::uint32_t now,
                       const std::function<void(WriteStep, std::uint64_t headerOffset)>& step);

}  // namespace zorblin::jam
