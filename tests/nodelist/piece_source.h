#pragma once

// A list's bytes handed to a line reader in pieces of the sizes given,
// round and round, as a slow file or an archive would.

#include <algorithm>
#include <string>
#include <vector>

#include "nodelist/line_reader.h"

namespace zorblin::testing {

class PieceSource final : public ByteSource {
 public:
  PieceSource(std::string bytes, std::vector<std::size_t> pieces) : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {}
  std::size_t Read(char* into, std::size_t count) override {
    const std::size_t piece = std::min({count, pieces_[turn_++ % pieces_.size()], bytes_.size() - at_});
    std::copy_n(bytes_.data() + at_, piece, into);
    at_ += piece;
    return piece;
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> pieces_;
  std::size_t at_ = 0;
  std::size_t turn_ = 0;
};

}  // namespace zorblin::testing
