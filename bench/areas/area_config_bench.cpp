// Times what the browser adds to its start when an area configuration is
// found: recognising and reading a configuration of 20,000 areas, then
// marking every entry of a 1,200-echo list as linked here or not.
// Compared with `wc -l` of the same file in the same run, for each format.
//
//   area_config_bench [areas]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "index/areas/area_configuration.h"
#include "index/table/echo_tag_list.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 9;
// A list of the size the published FIDONET.NA has.
constexpr int kListEchos = 1200;

struct Format {
  const char* name;
  std::string head;
  std::string (*line)(int n);
};

std::string Tag(int n) { return "ZONE" + std::to_string(1 + n % 6) + "_ECHO_" + std::to_string(n); }

std::string Links(int n) { return " 1:234/5 1:234/" + std::to_string(10 + n % 90) + " 2:250/" + std::to_string(n % 7); }

const Format kFormats[] = {
    {"AREAS.BBS", "The Example BBS * 1:234/56\r\n",
     [](int n) { return "C:\\MSG\\ECHO" + std::to_string(n) + "  " + Tag(n) + Links(n) + "\r\n"; }},
    {"fidoconfig", "# husky configuration\nAddress 1:234/56\n",
     [](int n) {
       return "EchoArea " + Tag(n) + " /var/spool/fido/msg/echo" + std::to_string(n) + " -b Jam -dupeCheck move" +
              Links(n) + "\n";
     }},
    {"CrashMail prefs", "; CrashMail prefs\nSYSOP \"Example Sysop\"\nAKA 1:234/56.0\n",
     [](int n) {
       return "AREA \"" + Tag(n) + "\" 1:234/56.0 JAM \"/var/spool/ftn/echo" + std::to_string(n) + "\"\nEXPORT %" +
              Links(n).substr(1) + "\nGROUP A\n\n";
     }},
};

// A full list: every third entry is carried by the configuration.
zorblin::EchoTagList FullList() {
  zorblin::EchoTagList list;
  for (int i = 0; i < kListEchos; ++i) {
    list.Append((i % 3 == 0 ? Tag(i * 11) : "NOT_HERE_" + std::to_string(i)) + " ");
  }
  return list;
}

// Finding and reading the configuration, then marking the list; the number
// of linked entries, to check the work was done.
int ReadAndMark(zorblin::platform::TestMachine& pc, const zorblin::EchoTagList& list, double& took) {
  const auto start = Clock::now();
  const zorblin::AreaConfiguration areas = zorblin::FindAreaConfiguration(pc.environment, pc.files);
  std::vector<bool> linked(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) linked[static_cast<std::size_t>(i)] = areas.LinkedHere(list.Tag(i));
  took = Milliseconds(Clock::now() - start);
  if (!areas.Used()) {
    std::fprintf(stderr, "the configuration was not used: %s\n", areas.problem.c_str());
    std::exit(1);
  }
  return static_cast<int>(std::count(linked.begin(), linked.end(), true));
}

}  // namespace

int main(int argc, char** argv) {
  const int areas = argc > 1 ? std::atoi(argv[1]) : 20'000;
  const zorblin::EchoTagList list = FullList();
  std::printf("%d areas, a list of %d echos; median of %d runs\n", areas, list.Count(), kRounds);
  const double shell = Median({TimeCommand(":"), TimeCommand(":"), TimeCommand(":")});
  for (const Format& format : kFormats) {
    zorblin::platform::TestMachine pc;
    std::string text = format.head;
    for (int n = 0; n < areas; ++n) text += format.line(n);
    const auto file = pc.directory.Write("areas.cfg", text);
    pc.environment.Set("ZORBLIN_AREAS", file.string());
    const std::string wc = "wc -l '" + file.string() + "' > /dev/null";

    double took = 0;
    int marked = ReadAndMark(pc, list, took);  // untimed: both read from the page cache
    TimeCommand(wc);
    std::vector<double> reads, wcs;
    for (int round = 0; round < kRounds; ++round) {
      marked = ReadAndMark(pc, list, took);
      reads.push_back(took);
      wcs.push_back(TimeCommand(wc));
    }
    const double read = Median(reads);
    const double count = Median(wcs);
    std::printf("%-16s %6.2f MB: read and mark %7.2f ms (%d marked) | wc -l %6.2f ms (%.2f ms of it the shell)"
                " | ratio %.2f\n",
                format.name, static_cast<double>(text.size()) / (1 << 20), read, marked, count, shell,
                read / count);
  }
  return 0;
}
