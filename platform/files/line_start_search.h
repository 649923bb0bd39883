#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorblin::platform {

// The search for a line by its start that lets the EList be passed over at
// the memory's speed instead of line by line. A line qualifies when it starts
// with `prefix` and holds at least `wanted` characters besides its line end
// (LF, or CR LF).

// Whether the line at `line` (its line end, if any, before `limit`)
// qualifies.
bool LineQualifies(const char* line, const char* limit, std::string_view prefix, std::size_t wanted);

// The first qualifying line in `size` bytes of whole lines at `region`, as an
// offset into it, or `size` when none is; `newlines` grows by the line ends
// before it. Reads up to 64 bytes past `size`, which must be readable.
std::size_t FindQualifyingLine(const char* region, std::size_t size, std::string_view prefix, std::size_t wanted,
                               std::uint64_t& newlines);

}  // namespace zorblin::platform
