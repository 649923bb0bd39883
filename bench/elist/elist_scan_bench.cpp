// Times `zorblin TAG -DISPLAY` (the browser's own program, its own process)
// on a 100 MB EList, the wanted entry near the end and a tag that is absent
// (the whole file scanned), against `grep -m1 -a '^TAG '` and
// `LC_ALL=C grep -F` on the same file in the same run, each started the same
// way (no shell), paired round by round. Goal: at most 0.5 times grep's
// time. Also `wc -l` (the memory's speed) and the largest resident size of
// the browser on a tenth of the file and on all of it (flat: the scan holds
// one buffer and one mapped window, whatever the file's size).
//
//   elist_scan_bench [megabytes [rounds]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
constexpr const char* kWantedTag = "ZRB_WANTED_ECHO";

// A header as the EchoList carries it: tag, title, the short name at the end.
std::string Header(const std::string& tag, const std::string& shortName) {
  std::string line = tag + std::string(std::max<std::size_t>(1, 22 - tag.size()), ' ') + "Discussion of " + tag;
  line.resize(79 - shortName.size(), ' ');
  return line + shortName;
}

void AppendEntry(std::string& out, const std::string& tag, unsigned seed) {
  out += Header(tag, tag.substr(tag.size() - std::min<std::size_t>(8, tag.size()))) + "\r\n";
  const int lines = 4 + static_cast<int>(seed % 23);
  for (int i = 0; i < lines; ++i) {
    std::string line = "    This conference is about item " + std::to_string(seed + static_cast<unsigned>(i)) +
                       " of the list; rules are posted monthly.";
    line.resize(40 + (seed + static_cast<unsigned>(i) * 7) % 36, '.');
    out += line + "\r\n";
  }
  out += "    Moderator: Sysop " + std::to_string(seed % 977) + ", 2:" + std::to_string(200 + seed % 90) + "/" +
         std::to_string(seed % 500) + "\r\n";
  out += "    Distribution: Zone 2 backbone, restricted: no\r\n";
  out += "    Last Changed: 1995-03-05\r\n\r\n";
}

void WriteEList(const std::filesystem::path& path, std::size_t bytes) {
  std::ofstream file(path, std::ios::binary);
  std::string chunk;
  std::size_t written = 0;
  unsigned seed = 1;
  bool wantedWritten = false;
  while (written < bytes) {
    if (!wantedWritten && written >= bytes / 100 * 99) {
      AppendEntry(chunk, kWantedTag, seed++);
      wantedWritten = true;
    }
    AppendEntry(chunk, "ECHO_" + std::to_string(seed), seed);
    ++seed;
    if (chunk.size() >= (1 << 20)) {
      file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      written += chunk.size();
      chunk.clear();
    }
  }
  file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

struct Run {
  double milliseconds;
  long maxResidentKb;
  int code;
};

// Runs `argv` without a shell, standard output to /dev/null, in `directory`.
Run Spawn(const std::vector<std::string>& argv, const std::filesystem::path& directory) {
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string previous = std::filesystem::current_path();
  std::filesystem::current_path(directory);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  std::filesystem::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  return {Milliseconds(Clock::now() - start), usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double Expect(const Run& run, int code, const char* what) {
  if (run.code != code) {
    std::fprintf(stderr, "%s ended with %d instead of %d\n", what, run.code, code);
    std::exit(1);
  }
  return run.milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  zorblin::platform::ScratchDirectory directory;
  zorblin::platform::ScratchDirectory small;
  const auto elist = directory.Path() / "ELIST412.TXT";
  WriteEList(elist, megabytes << 20);
  WriteEList(small.Path() / "ELIST412.TXT", (megabytes << 20) / 10);
  const std::string file = elist.string();
  const std::string absent = "ZRB_ABSENT_ECHO";
  const std::vector<std::string> browserWanted = {ZORBLIN_BROWSER, kWantedTag, "-DISPLAY"};
  const std::vector<std::string> browserAbsent = {ZORBLIN_BROWSER, absent, "-DISPLAY"};
  const std::vector<std::string> grepWanted = {"grep", "-m1", "-a", "^" + std::string(kWantedTag) + " ", file};
  const std::vector<std::string> grepAbsent = {"grep", "-m1", "-a", "^" + absent + " ", file};
  const std::vector<std::string> fixedWanted = {"env", "LC_ALL=C", "grep", "-m1", "-aF", std::string(kWantedTag) + " ", file};
  const std::vector<std::string> count = {"wc", "-l", file};

  // Everything from the page cache: one untimed run of each first.
  Spawn(grepWanted, directory.Path());
  Spawn(browserAbsent, directory.Path());
  std::vector<double> found, foundGrep, foundFixed, missing, missingGrep, counts, foundRatio, missingRatio;
  for (int round = 0; round < rounds; ++round) {
    found.push_back(Expect(Spawn(browserWanted, directory.Path()), 5, "zorblin TAG -DISPLAY"));
    foundGrep.push_back(Expect(Spawn(grepWanted, directory.Path()), 0, "grep"));
    foundFixed.push_back(Expect(Spawn(fixedWanted, directory.Path()), 0, "grep -F"));
    missing.push_back(Expect(Spawn(browserAbsent, directory.Path()), 10, "zorblin ABSENT -DISPLAY"));
    missingGrep.push_back(Expect(Spawn(grepAbsent, directory.Path()), 1, "grep (absent)"));
    counts.push_back(Expect(Spawn(count, directory.Path()), 0, "wc -l"));
    foundRatio.push_back(found.back() / foundGrep.back());
    missingRatio.push_back(missing.back() / missingGrep.back());
  }
  const long smallKb = Spawn(browserAbsent, small.Path()).maxResidentKb;
  const long largeKb = Spawn(browserAbsent, directory.Path()).maxResidentKb;

  std::printf("EList of %.1f MB; median of %d paired runs, each program started without a shell\n",
              static_cast<double>(std::filesystem::file_size(elist)) / (1 << 20), rounds);
  std::printf("  zorblin TAG -DISPLAY, entry near the end : %8.2f ms\n", Median(found));
  std::printf("  grep -m1 -a '^TAG '                      : %8.2f ms\n", Median(foundGrep));
  std::printf("  LC_ALL=C grep -m1 -aF 'TAG '             : %8.2f ms\n", Median(foundFixed));
  std::printf("  zorblin, tag absent (whole file)         : %8.2f ms\n", Median(missing));
  std::printf("  grep, tag absent                         : %8.2f ms\n", Median(missingGrep));
  std::printf("  wc -l                                    : %8.2f ms (%.2f x grep)\n", Median(counts),
              Median(counts) / Median(foundGrep));
  std::printf("  ratio found / grep   : %5.2f (median of the paired ratios %.2f); goal <= 0.50\n",
              Median(found) / Median(foundGrep), Median(foundRatio));
  std::printf("  ratio absent / grep  : %5.2f (median of the paired ratios %.2f); goal <= 0.50\n",
              Median(missing) / Median(missingGrep), Median(missingRatio));
  std::printf("  largest resident size: %ld KB on %zu MB, %ld KB on %zu MB\n", smallKb, megabytes / 10, largeKb,
              megabytes);
  return 0;
}
