// Times `zorblin --node` on a nodelist of 100,000 entries (or as many as
// asked), the address asked for the last node of the list, against `wc -l`
// of the same file in the same run, paired round by round, both started
// through the shell. Goal: at most 2 times wc's time. The whole list is
// read either way (its CRC is checked), and memory stays flat in its size:
// the largest resident size of the program on a tenth of the list and on
// the whole is printed.
//
//   nodelist_bench [entries]

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "common/config/networks.h"
#include "common/fido/fido_address_text.h"
#include "nodelist/nodelist_read.h"
#include "platform/doubles/test_machine.h"
#include "platform/environment/environment.h"
#include "platform/files/file_system.h"
#include "tests/nodelist/nodelist_fixture.h"

namespace {

using zorblin::bench::Median;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 9;

// Zone 2, a host for every 200 nodes, a hub for every 50; the last line
// is the last node of the last net.
std::vector<std::string> ListLines(int entries, std::string& last) {
  std::vector<std::string> lines = {"Zone,2,Europe,Europe,Zone_Coordinator,-Unpublished-,300,CM,INA:z2.example.org,IBN"};
  int net = 100;
  for (int i = 1; i <= entries; ++i) {
    if (i % 200 == 1) {
      ++net;
      lines.push_back("Host," + std::to_string(net) + ",Net_" + std::to_string(net) +
                      ",Somewhere_City,Host_Sysop,-Unpublished-,300,CM,INA:net.example.org,IBN");
    }
    const std::string keyword = i % 50 == 1 ? "Hub" : (i % 97 == 0 ? "Down" : "");
    const int number = (i - 1) % 200 + 1;
    lines.push_back(keyword + "," + std::to_string(number) + ",The_System_Number_" + std::to_string(i) +
                    ",Some_Town_Of_The_Region,Sysop_Name_" + std::to_string(i % 977) +
                    ",-Unpublished-,300,CM,XA,INA:bbs" + std::to_string(i) + ".example.net,IBN,ITN:2323");
    last = "2:" + std::to_string(net) + "/" + std::to_string(number);
  }
  return lines;
}

// The read inside the program, without its start: one pass for one address.
double TimeRead(const std::filesystem::path& folder, const std::string& address) {
  const zorblin::platform::ProcessEnvironment environment;
  const zorblin::platform::FileSystem files(folder, environment);
  const auto settings = zorblin::SettingsFor(*zorblin::NetworkTable::BuiltIn().Named("fidonet"), "");
  const auto start = zorblin::bench::Clock::now();
  const auto read = zorblin::ReadNodelist(files, settings, {*zorblin::ParseFidoAddress(address)});
  const double took = zorblin::bench::Milliseconds(zorblin::bench::Clock::now() - start);
  if (!read.found.front() || !read.notices.empty()) {
    std::fprintf(stderr, "the read did not find %s without a notice\n", address.c_str());
    std::exit(1);
  }
  return took;
}

// The processor time of the children so far, user and system, in ms: on a
// loaded machine it moves far less than the time on the clock.
double ChildrenCpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The clock time of `command`, and its processor time added to `cpu`.
double TimeWithCpu(const std::string& command, std::vector<double>& cpu) {
  const double before = ChildrenCpuMilliseconds();
  const double took = TimeCommand(command);
  cpu.push_back(ChildrenCpuMilliseconds() - before);
  return took;
}

// A child started from this process shares its memory until it runs the
// program, and the largest resident size the system tells counts that: the
// command is run from a fresh start of this benchmark instead, which is
// small, and that one tells the size.
constexpr const char* kPeakOption = "--peak-of";

long PeakKilobytes(const std::string& self, const std::string& command) {
  const std::string helper = "'" + self + "' " + kPeakOption + " \"" + command + "\"";
  FILE* pipe = popen(helper.c_str(), "r");
  long kilobytes = -1;
  if (pipe == nullptr || std::fscanf(pipe, "%ld", &kilobytes) != 1) kilobytes = -1;
  if (pipe != nullptr) pclose(pipe);
  return kilobytes;
}

int TellPeak(const char* command) {
  if (std::system(command) != 0) return 1;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kPeakOption) return TellPeak(argv[2]);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const int entries = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100'000;
  zorblin::platform::ScratchDirectory small;
  zorblin::platform::ScratchDirectory large;
  std::string smallLast;
  std::string last;
  small.Write("NODELIST.100", zorblin::testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100,
                                                               ListLines(entries / 10, smallLast)));
  const std::string bytes =
      zorblin::testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100, ListLines(entries, last));
  const auto file = large.Write("NODELIST.100", bytes);
  const std::string program = ZORBLIN_BROWSER;
  const std::string node = "cd '" + large.Path().string() + "' && '" + program + "' --node " + last + " > /dev/null";
  const std::string wc = "wc -l '" + file.string() + "' > /dev/null";

  const long smallPeak = PeakKilobytes(self, "cd '" + small.Path().string() + "' && '" + program + "' --node " +
                                                 smallLast + " > /dev/null");
  const long largePeak = PeakKilobytes(self, node);
  TimeCommand(node);  // warms the page cache
  TimeCommand(wc);
  std::vector<double> nodes, wcs, ratios, reads, nodeCpu, wcCpu;
  for (int round = 0; round < kRounds; ++round) {
    reads.push_back(TimeRead(large.Path(), last));
    nodes.push_back(TimeWithCpu(node, nodeCpu));
    wcs.push_back(TimeWithCpu(wc, wcCpu));
    ratios.push_back(nodes.back() / wcs.back());
  }
  std::printf("NODELIST.100 of %d entries (%zu bytes); median of %d runs\n", entries, bytes.size(), kRounds);
  std::printf("  zorblin --node %-16s : %8.2f ms\n", last.c_str(), Median(nodes));
  std::printf("  the read inside the program     : %8.2f ms\n", Median(reads));
  std::printf("  zorblin --version (its start)   : %8.2f ms\n", TimeCommand("'" + program + "' --version > /dev/null"));
  std::printf("  wc -l of the same file          : %8.2f ms\n", Median(wcs));
  std::printf("  ratio --node / wc -l            : %8.2f (median of the paired ratios %.2f); goal <= 2.00\n",
              Median(nodes) / Median(wcs), Median(ratios));
  std::printf("  processor time, user and system : %8.2f ms against wc's %.2f ms: %.2f (one run's share is\n"
              "                                    coarse; the medians of %d runs)\n",
              Median(nodeCpu), Median(wcCpu), Median(nodeCpu) / Median(wcCpu), kRounds);
  std::printf("  largest resident size           : %ld KB on %d entries, %ld KB on %d\n", smallPeak, entries / 10,
              largePeak, entries);
  return 0;
}
