// The request journal's reading alone, as the browser's start does it: the
// start-up system's journal (50 answered requests and a hub's list of 1,000
// areas, some 1,350 lines) read from the disk into a RequestJournal again
// and again; the median time of a reading and its cost a line.
//
//   journal_load_bench [readings]
//
// One reading ("journal_load_bench 1") is what a profiler looks at:
// valgrind --tool=callgrind counts its instructions the same every run.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "areafix/request_reading.h"
#include "bench/startup/startup_system.h"
#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"

namespace {

using Clock = std::chrono::steady_clock;
const zorblin::platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int readings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 301;
  char pattern[] = "/tmp/zorblin-journal-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path directory = pattern;
  zorblin::bench::WriteStartupSystem(directory, 100'000);
  zorblin::platform::MapEnvironment environment;
  const zorblin::platform::FileSystem files(directory, environment);
  zorblin::ConfigRecord config;
  zorblin::ReadConfig(files, config);
  // The first start's reading of the hubs' answers, as the browser's.
  zorblin::RequestJournal journal;
  zorblin::ReadRequests(journal, files, config, kNow);
  const int answers = zorblin::bench::JournalRecordCount(directory, "answer");
  if (answers != zorblin::bench::kStartupRequests) {
    std::fprintf(stderr, "the journal holds %d answers, not %d\n", answers, zorblin::bench::kStartupRequests);
    return 1;
  }
  std::ifstream file(directory / std::string(zorblin::kJournalFileName), std::ios::binary);
  const auto lines = static_cast<int>(std::count(std::istreambuf_iterator<char>(file), {}, '\n'));

  std::vector<double> times;
  std::size_t offered = 0;
  for (int reading = 0; reading < readings; ++reading) {
    const auto start = Clock::now();
    const zorblin::RequestJournal read = zorblin::RequestJournal::Load(files, kNow);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    offered = read.Offers().empty() ? 0 : read.Offers().front().echos.size();
  }
  fs::remove_all(directory);
  const double median = Median(times);
  std::printf("reading the request journal: %d lines, %d answers, %zu echos offered; median of %d readings\n", lines,
              answers, offered, readings);
  std::printf("  a reading: %8.1f us, %.3f us a line\n", median, median / lines);
  return 0;
}
