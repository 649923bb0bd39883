// Replays the seed corpus and the saved crash inputs of one fuzz target
// through the same target function the fuzzer runs, built with the normal
// compiler: a fault once found stays fixed.
//
//   fuzz_replay <fuzz folder> <target>
//
// Reads <fuzz folder>/corpus/<target>/ (which must hold at least one input)
// and <fuzz folder>/crashes/<target>/ (may be missing). A broken rule aborts
// with its text on standard error.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsIn(const fs::path& folder) {
  std::vector<fs::path> inputs;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file()) inputs.push_back(it->path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <fuzz folder> <target>\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const std::string name = argv[2];
  const auto* target = std::find_if(std::begin(zorblin::fuzz::kTargets), std::end(zorblin::fuzz::kTargets),
                                    [&](const auto& t) { return t.name == name; });
  if (target == std::end(zorblin::fuzz::kTargets)) {
    std::fprintf(stderr, "no fuzz target named %s\n", name.c_str());
    return 2;
  }
  const std::vector<fs::path> seeds = InputsIn(root / "corpus" / name);
  if (seeds.empty()) {
    std::fprintf(stderr, "the corpus %s is empty: a target without seeds tests nothing\n",
                 (root / "corpus" / name).c_str());
    return 1;
  }
  std::vector<fs::path> inputs = seeds;
  const std::vector<fs::path> crashes = InputsIn(root / "crashes" / name);
  inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  for (const fs::path& input : inputs) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), input.filename().c_str());
    const std::vector<std::uint8_t> bytes = Bytes(input);
    target->run(bytes);
  }
  std::printf("%s: %zu seeds and %zu saved crash inputs replayed\n", name.c_str(), seeds.size(), crashes.size());
  return 0;
}
