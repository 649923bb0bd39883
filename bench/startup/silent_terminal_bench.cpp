// Times the browser from launch to its whole first screen in a
// pseudo-terminal that answers nothing, with TERM=xterm and no COLORTERM:
// the browser asks the terminal about its colours once and waits for
// answers that never come. Against another build of the browser (one from
// before the question, or any other) started the same way, paired round by
// round, on the demo's FIDONET.NA. Goal: at most 150 ms more than the other.
//
//   silent_terminal_bench OTHER-BROWSER [rounds]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "tests/e2e/support/vterm_session.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::e2e::SessionOptions;
using zorblin::e2e::VtermSession;
using namespace std::chrono_literals;

// Text and colours of every cell.
std::string ScreenSignature(const VtermSession& session) {
  std::string signature;
  for (int row = 1; row <= session.Rows(); ++row) {
    for (int column = 1; column <= session.Columns(); ++column) {
      const auto cell = session.Cell(row, column);
      signature += cell.text + std::to_string(cell.foreground) + "/" + std::to_string(cell.background) +
                   (cell.bold ? "b" : "");
    }
  }
  return signature;
}

SessionOptions Silent(const std::string& browser, const std::filesystem::path& directory) {
  SessionOptions options;
  options.program = browser;
  options.term = "xterm";
  options.workingDirectory = directory;
  options.environment = {{"ZORBLIN_COLORS", std::nullopt}};
  options.answers = false;
  return options;
}

// The screen once the list is up and nothing more comes.
std::string WholeScreen(const std::string& browser, const std::filesystem::path& directory) {
  VtermSession session(Silent(browser, directory));
  if (!session.WaitForText("ESC - EXIT!", 10s)) {
    std::fprintf(stderr, "%s showed no list:\n%s\n", browser.c_str(), session.Dump().c_str());
    std::exit(1);
  }
  session.Settle(500ms);
  return ScreenSignature(session);
}

double TimeFirstScreen(const std::string& browser, const std::filesystem::path& directory, const std::string& whole) {
  const auto start = Clock::now();
  VtermSession session(Silent(browser, directory));
  if (!session.WaitUntil([&] { return ScreenSignature(session) == whole; }, 10s)) {
    std::fprintf(stderr, "%s never showed its whole first screen:\n%s\n", browser.c_str(), session.Dump().c_str());
    std::exit(1);
  }
  return Milliseconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: silent_terminal_bench OTHER-BROWSER [rounds]\n");
    return 2;
  }
  const std::string other = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  char pattern[] = "/tmp/zorblin-silent-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path directory = pattern;
  std::filesystem::copy_file(std::filesystem::path(ZORBLIN_DEMO_DATA) / "FIDONET.NA", directory / "FIDONET.NA");
  const std::string thisScreen = WholeScreen(ZORBLIN_BROWSER, directory);
  const std::string otherScreen = WholeScreen(other, directory);
  if (thisScreen != otherScreen) std::printf("note: the two builds' first screens differ\n");

  std::vector<double> these;
  std::vector<double> others;
  std::vector<double> differences;
  for (int round = 0; round < rounds; ++round) {
    others.push_back(TimeFirstScreen(other, directory, otherScreen));
    these.push_back(TimeFirstScreen(ZORBLIN_BROWSER, directory, thisScreen));
    differences.push_back(these.back() - others.back());
  }
  std::filesystem::remove_all(directory);
  std::printf("first whole screen in a terminal that answers nothing (TERM=xterm); median of %d paired runs\n",
              rounds);
  std::printf("  this build  %s : %8.2f ms\n", ZORBLIN_BROWSER, Median(these));
  std::printf("  other build %s : %8.2f ms\n", other.c_str(), Median(others));
  std::printf("  difference (median of the paired differences): %8.2f ms; goal <= 150\n", Median(differences));
  return 0;
}
