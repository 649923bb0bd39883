#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "nodelist/line_reader.h"

namespace zorblin {

// A list inside a ZIP archive (NODELIST.Z20 holds NODELIST.220), read from
// the archive's bytes in memory and unpacked as it is read. The member is
// the one whose name starts with `base` in any letter case, else the first
// file. Raises std::runtime_error with a reason when the archive cannot be
// opened.
std::unique_ptr<ByteSource> OpenZipMember(std::string archive, std::string_view base);

}  // namespace zorblin
