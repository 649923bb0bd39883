// Times `zrbcomp` as the sysop runs it (its own process, the final fsync and
// rename included) on a summary of 1,000,000 entries, against `wc -l` on the
// same file in the same run. Goal: at most 5 times wc's time.
//
//   compiler_bench [entries [another zrbcomp to time beside this one]]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "bench/summary/generated_summary.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 5;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

int main(int argc, char** argv) {
  const int entries = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  zorblin::platform::ScratchDirectory directory;
  const auto summary = directory.Path() / "ELIST412.SUM";
  {
    std::ofstream out(summary, std::ios::binary);
    out << zorblin::GenerateSummary(entries);
  }
  // Without ZORBLIN.CFG the compiler reads the summary from the current
  // directory and writes ZORBLIN.SDB there.
  const std::string compile =
      "cd " + Quoted(directory.Path()) + " && " + Quoted(ZORBLIN_COMPILER_PATH) + " > /dev/null 2>&1";
  const std::string count = "wc -l < " + Quoted(summary) + " > /dev/null";
  // An earlier build, for a before-and-after figure from the same run.
  const std::string other =
      argc > 2 ? "cd " + Quoted(directory.Path()) + " && " + Quoted(argv[2]) + " > /dev/null 2>&1" : "";

  // Both read from the page cache: one untimed run of each first.
  TimeCommand(count);
  TimeCommand(compile);
  std::vector<double> compiles, counts, others;
  for (int round = 0; round < kRounds; ++round) {
    compiles.push_back(TimeCommand(compile));
    counts.push_back(TimeCommand(count));
    if (!other.empty()) others.push_back(TimeCommand(other));
  }
  if (!other.empty()) TimeCommand(compile);  // the database checked below is this build's
  const auto database = std::filesystem::file_size(directory.Path() / "ZORBLIN.SDB");
  if (database != static_cast<std::uintmax_t>(entries + 1) * 160) {
    std::fprintf(stderr, "ZORBLIN.SDB holds %ju bytes, not %d records\n", static_cast<std::uintmax_t>(database),
                 entries + 1);
    return 1;
  }
  const double compileTime = Median(compiles);
  const double countTime = Median(counts);
  std::printf("Summary of %d entries, %.1f MB; median of %d runs, each started by a shell\n", entries,
              static_cast<double>(std::filesystem::file_size(summary)) / (1 << 20), kRounds);
  std::printf("  zrbcomp (fsync included) : %8.1f ms\n", compileTime);
  std::printf("  wc -l                    : %8.1f ms\n", countTime);
  std::printf("  ratio zrbcomp / wc -l    : %8.2f; goal <= 5.00\n", compileTime / countTime);
  if (!others.empty()) {
    const double otherTime = Median(others);
    std::printf("  %s : %8.1f ms, ratio to wc -l %.2f\n", argv[2], otherTime, otherTime / countTime);
  }
  return 0;
}
