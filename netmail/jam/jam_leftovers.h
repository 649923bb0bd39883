#pragma once

#include <cstdint>
#include <vector>

#include "netmail/jam/jam_files.h"

namespace zorblin::jam {

// What a writer stopped halfway leaves in a base is a header (and its text)
// that no index record names: no reader or tosser sees it, but it may hold
// an AreaFix password. Both functions act only when the base's lock is free
// at once (nothing is waited on at start-up) and read the base again under
// it.

// Cuts off the .jhr the headers past the last one the index names, when
// they were all appended for the next number (a writer's, never indexed).
// The offsets of the headers cut.
std::vector<std::uint64_t> ClearUnlisted(const platform::FileSystem& files, const BasePaths& paths);

// The header at `offset`, when it is whole and no index record names it
// (others have appended behind it since): marked deleted and its subject
// blanked, in place. True when it was such a header.
bool ClearUnlistedAt(const platform::FileSystem& files, const BasePaths& paths, std::uint64_t offset);

}  // namespace zorblin::jam
