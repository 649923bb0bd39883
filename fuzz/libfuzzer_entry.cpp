// The libFuzzer entry of one target, chosen when this file is compiled
// (ZORBLIN_FUZZ_FUNCTION names it).

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorblin::fuzz::ZORBLIN_FUZZ_FUNCTION(std::span<const std::uint8_t>(data, size));
  return 0;
}
