// Times `zrbcomp` as the sysop runs it (its own process, the final fsync and
// rename included) on a summary of 1,000,000 entries, against the I/O floor
// in the same run, paired round by round: `wc -l` of the summary, then as
// many bytes as the database holds written with dd, put on the disk (fsync)
// and renamed over the file of the round before (which frees it, as the new
// database frees the old). Goal: at most 2 times the floor. The processor
// time (user + system) of each compiler is told as well: on a shared machine
// it varies less than the time on the clock.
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

#include <sys/resource.h>

#include "bench/support/bench_timing.h"
#include "bench/summary/generated_summary.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 9;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// User and system time of the finished children so far, in milliseconds.
double ChildrenCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Times a command on the clock and adds its processor time to `cpu`.
double TimeCommandCpu(const std::string& command, std::vector<double>& cpu) {
  const double before = ChildrenCpuMilliseconds();
  const double took = TimeCommand(command);
  cpu.push_back(ChildrenCpuMilliseconds() - before);
  return took;
}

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
  const auto records = static_cast<long long>(entries) + 1;
  const std::string floor = count + " && dd if=/dev/zero of=" + Quoted(directory.Path() / "FLOOR.NEW") +
                            " bs=1M count=" + std::to_string(records * 160) + " iflag=count_bytes conv=fsync status=none && mv " +
                            Quoted(directory.Path() / "FLOOR.NEW") + " " + Quoted(directory.Path() / "FLOOR.SDB");
  // An earlier build, for a before-and-after figure from the same run.
  const std::string other =
      argc > 2 ? "cd " + Quoted(directory.Path()) + " && " + Quoted(argv[2]) + " > /dev/null 2>&1" : "";

  // Both read from the page cache: one untimed run of each first.
  TimeCommand(floor);
  TimeCommand(compile);
  std::vector<double> compiles, counts, floors, others, ratios, compileCpu, otherCpu;
  for (int round = 0; round < kRounds; ++round) {
    compiles.push_back(TimeCommandCpu(compile, compileCpu));
    floors.push_back(TimeCommand(floor));
    counts.push_back(TimeCommand(count));
    ratios.push_back(compiles.back() / floors.back());
    if (!other.empty()) others.push_back(TimeCommandCpu(other, otherCpu));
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
  const double floorTime = Median(floors);
  std::printf("Summary of %d entries, %.1f MB; median of %d runs, each started by a shell\n", entries,
              static_cast<double>(std::filesystem::file_size(summary)) / (1 << 20), kRounds);
  std::printf("  zrbcomp (fsync included)      : %8.1f ms, processor time %.1f ms\n", compileTime, Median(compileCpu));
  std::printf("  I/O floor (wc -l, dd, rename) : %8.1f ms\n", floorTime);
  std::printf("  wc -l                         : %8.1f ms\n", countTime);
  std::printf("  ratio zrbcomp / floor         : %8.2f (median of the paired ratios %.2f); goal <= 2.00\n",
              compileTime / floorTime, Median(ratios));
  std::printf("  ratio zrbcomp / wc -l         : %8.2f\n", compileTime / countTime);
  if (!others.empty()) {
    const double otherTime = Median(others);
    std::printf("  %s : %8.1f ms, ratio to the floor %.2f, processor time %.1f ms\n", argv[2], otherTime,
                otherTime / floorTime, Median(otherCpu));
  }
  return 0;
}
