/*
 * Prints which fuzz target broke which rule to standard error, then aborts the process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

namespace zorblin::fuzz {

void RuleBroken(std::string_view target, std::string_view rule) {
  std::fprintf(stderr, "fuzz target %.*s: rule broken: %.*s\n", static_cast<int>(target.size()), target.data(),
               static_cast<int>(rule.size()), rule.data());
  std::abort();
}

}  // namespace zorblin::fuzz
