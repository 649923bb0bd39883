// Times the EList scan of the command-line mode on a 100 MB EList whose
// wanted entry lies near the end, against `grep -m1 '^TAG '` on the same file
// in the same run. Goal: at most 1.5 times grep's time.
//
// Two measurements of the scan: in this process on a machine of test doubles
// (the scan alone), and as a program of its own on the real terminal
// services (what `zorblin TAG` costs, process start and line output
// included; standard input as the benchmark was given it).
//
//   elist_scan_bench [megabytes]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "common/config/config_record.h"
#include "common/session.h"
#include "index/elist/command_line_mode.h"
#include "platform/doubles/test_machine.h"
#include "platform/exit/program_exit.h"
#include "platform/terminal/program_runner.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 7;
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

// One run of `zorblin ZRB_WANTED_ECHO` on a machine of test doubles: a
// keyboard without keys, the console model without a terminal behind it.
double TimeCommandLineMode(const std::filesystem::path& elist) {
  zorblin::platform::TestMachine test;
  std::filesystem::create_symlink(elist, test.directory.Path() / "ELIST412.TXT");
  zorblin::Session session(test.machine);
  zorblin::SetConfigDefaults(session.config);
  const auto start = Clock::now();
  int code = -1;
  try {
    zorblin::RunCommandLineMode(session, {kWantedTag});
  } catch (const zorblin::platform::ProgramExit& exit) {
    code = exit.Code();
  }
  const auto took = Clock::now() - start;
  if (code != 5) {
    std::fprintf(stderr, "the scan ended with exit code %d instead of 5\n", code);
    std::exit(1);
  }
  return Milliseconds(took);
}

// The child run: the command-line mode on the real machine, in `directory`.
int RunOnTheRealMachine(const std::filesystem::path& directory) {
  std::filesystem::current_path(directory);
  return zorblin::platform::RunProgram([](zorblin::platform::Machine& machine) {
    zorblin::Session session(machine);
    zorblin::SetConfigDefaults(session.config);
    zorblin::RunCommandLineMode(session, {kWantedTag});
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--run-real") return RunOnTheRealMachine(argv[2]);
  const std::string self = std::filesystem::absolute(argv[0]).string();
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  zorblin::platform::ScratchDirectory directory;
  const auto elist = directory.Path() / "ELIST412.TXT";
  WriteEList(elist, megabytes << 20);
  const std::string grep = "grep -m1 '^" + std::string(kWantedTag) + " ' '" + elist.string() + "' > /dev/null";
  // The console lines go to /dev/null like grep's line; exit code 5 is success.
  const std::string real =
      "'" + self + "' --run-real '" + directory.Path().string() + "' > /dev/null; [ $? -eq 5 ]";

  // Both read from the page cache: one untimed run of each first.
  TimeCommand(grep);
  TimeCommandLineMode(elist);
  TimeCommand(real);
  std::vector<double> scans, reals, greps, shells;
  for (int round = 0; round < kRounds; ++round) {
    scans.push_back(TimeCommandLineMode(elist));
    reals.push_back(TimeCommand(real));
    greps.push_back(TimeCommand(grep));
    shells.push_back(TimeCommand(":"));
  }
  const double scan = Median(scans);
  const double realTime = Median(reals);
  const double grepTime = Median(greps);
  const double shell = Median(shells);
  // grep's time without the start of the shell that runs it: the stricter
  // comparison.
  const double grepAlone = std::max(0.001, grepTime - shell);
  std::printf("EList of %.1f MB, wanted entry near the end; median of %d runs\n",
              static_cast<double>(std::filesystem::file_size(elist)) / (1 << 20), kRounds);
  std::printf("  scan on test doubles   : %8.2f ms\n", scan);
  std::printf("  scan as a real program : %8.2f ms (started by a shell, like grep)\n", realTime);
  std::printf("  grep -m1 '^TAG '       : %8.2f ms (%.2f ms of it starting the shell)\n", grepTime, shell);
  std::printf("  ratio doubles / grep   : %8.2f (grep without the shell start: %.2f); goal <= 1.50\n",
              scan / grepTime, scan / grepAlone);
  std::printf("  ratio real / grep      : %8.2f; goal <= 1.50\n", realTime / grepTime);
  return 0;
}
