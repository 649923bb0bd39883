// Times `zorblin --list-tags AMI` as the bash completion runs it on every Tab
// (its own process, reading ZORBLIN.CFG and the whole index), on a
// FIDONET.NA and on a ZORBLIN.SDB of 100,000 echos each, against
// `grep -i '^AMI'` on the same FIDONET.NA in the same run (process start
// included in both). Goal: under 100 ms on either index, so that Tab
// answers at once; grep, which reads the same list and does nothing more,
// is the anchor of the ratios. Beside the time
// that passed, the processor time of the command (its processes' user and
// system time): on a loaded machine the first grows with the load, the
// second hardly.
//
//   list_tags_bench [echos [another zorblin to time beside this one]]

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "common/config/config_record.h"
#include "index/summary/summary_record.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Median;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 15;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string TagOf(int index, int echos) {
  static const char* const kTopics[] = {"AMIGA", "BBS", "C_ECHO", "DOS", "FIDO", "LINUX", "MUSIC", "OS2", "RADIO",
                                        "SYSOP", "TREK", "ZEC"};
  constexpr int kTopicCount = static_cast<int>(sizeof kTopics / sizeof kTopics[0]);
  return std::string(kTopics[static_cast<long>(index) * kTopicCount / echos]) + "_" + std::to_string(index);
}

void WriteConfig(const std::filesystem::path& directory, std::uint8_t indexFormat) {
  zorblin::ConfigRecord config;
  zorblin::SetConfigDefaults(config);
  config.indexFormat = indexFormat;
  const auto bytes = zorblin::EncodeConfig(config);
  std::ofstream(directory / "ZORBLIN.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteIndexes(const std::filesystem::path& list, const std::filesystem::path& database, int echos) {
  std::ofstream listFile(list / "FIDONET.NA", std::ios::binary);
  std::ofstream databaseFile(database / "ZORBLIN.SDB", std::ios::binary);
  for (int index = 0; index <= echos; ++index) {
    const std::string tag = index < echos ? TagOf(index, echos) : "Text after the last entry";
    std::string line = tag;
    line.resize(std::max<std::size_t>(line.size() + 1, 21), ' ');
    if (index < echos) listFile << line << "Discussion of echo number " << index << "\r\n";
    const auto record = zorblin::EncodeSummaryRecord(
        zorblin::SummaryRecord{tag, "Discussion of echo number " + std::to_string(index), "A Moderator", {1, 2, 3, 0}});
    databaseFile.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  }
}

// User and system time of the finished child processes so far.
double ChildrenProcessorMs() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Timing {
  double elapsed = 0;    // median, ms
  double processor = 0;  // median, ms
};

Timing TimeIn(const std::filesystem::path& directory, const std::string& command) {
  std::vector<double> elapsed;
  std::vector<double> processor;
  for (int round = 0; round < kRounds; ++round) {
    const double before = ChildrenProcessorMs();
    elapsed.push_back(TimeCommand("cd " + Quoted(directory) + " && " + command + " >/dev/null"));
    processor.push_back(ChildrenProcessorMs() - before);
  }
  return {Median(elapsed), Median(processor)};
}

void Report(const char* what, const Timing& timing, const Timing& grep, const char* goal) {
  std::printf("  %-30s: %7.2f ms  ratio %5.2f | processor %6.2f ms  ratio %5.2f%s\n", what, timing.elapsed,
              timing.elapsed / grep.elapsed, timing.processor, timing.processor / grep.processor, goal);
}

}  // namespace

int main(int argc, char** argv) {
  const int echos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100'000;
  std::vector<std::string> browsers{ZORBLIN_BROWSER};
  if (argc > 2) browsers.emplace_back(argv[2]);

  const zorblin::platform::ScratchDirectory scratch;
  const auto list = scratch.Path() / "list";
  const auto database = scratch.Path() / "database";
  std::filesystem::create_directories(list);
  std::filesystem::create_directories(database);
  WriteConfig(list, zorblin::kIndexFidonetNa);
  WriteConfig(database, zorblin::kIndexSummaryDatabase);
  WriteIndexes(list, database, echos);

  const Timing grep = TimeIn(list, "grep -i '^AMI' FIDONET.NA");
  std::printf("--list-tags AMI on %d echos, its own process each time; median of %d runs\n", echos, kRounds);
  std::printf("  %-30s: %7.2f ms               | processor %6.2f ms\n", "grep -i '^AMI' FIDONET.NA", grep.elapsed,
              grep.processor);
  for (const std::string& browser : browsers) {
    std::printf("%s\n", browser.c_str());
    Report("FIDONET.NA, prefix AMI", TimeIn(list, Quoted(browser) + " --list-tags AMI"), grep,
           "; goal < 100 ms");
    Report("ZORBLIN.SDB, prefix AMI", TimeIn(database, Quoted(browser) + " --list-tags AMI"), grep,
           "; goal < 100 ms");
    Report("FIDONET.NA, every tag", TimeIn(list, Quoted(browser) + " --list-tags"), grep, "");
    Report("no ZORBLIN.CFG", TimeIn(scratch.Path(), Quoted(browser) + " --list-tags AMI"), grep, "");
  }
  return 0;
}
