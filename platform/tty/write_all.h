#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace zorblin::platform {

// Writes every byte to the terminal's descriptor, again after a signal cut a
// write short; stops quietly when the terminal is gone (nothing is left to
// tell it).
inline void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace zorblin::platform
