// Times the browser from launch to its full echo list on a FIDONET.NA of
// 100,000 echos (or as many as asked), in a pseudo-terminal under libvterm, against `wc -l` on the
// same list started the same way in the same run (process start included in
// both), paired round by round. Counts the bytes the browser sends to the terminal up to that first
// full screen against a plain dump of the same screen. Goals: a key typed
// ahead, under 2 times the time of `wc -l`; at most 1.5 times the bytes of
// the dump.
//
// The browser starts as on a system in use (see startup_system.h): its
// configuration, a request journal of 50 requests and the hub's 50 answers
// beside the list, one of them a list of areas that offers echos.
//
// Two starts of the browser are timed: as a sysop starts it (the list window
// grows from its centre), and with a key typed ahead (the window is drawn at
// once; the key, a movement key, then takes the list a step down).
//
//   startup_bench [rounds] [browser] [TERM] [echos] [cp866|r50]
//   startup_bench --prepare <directory> [echos] [cp866|r50]
//
// `browser` runs another build of the browser (an earlier one, to compare);
// TERM is xterm-256color unless given; "cp866" writes the list's descriptions
// in Russian, code page 866, with ZORBLIN.INI naming that charset; "r50" gives FidoNet the R50 list
// echo5020.lst (comma fields, code page 866) by ZORBLIN.INI instead. --prepare only writes the system into
// an empty directory, for a profiler or a look from outside.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/startup/startup_system.h"
#include "tests/e2e/support/vterm_session.h"

namespace {

using zorblin::e2e::SessionOptions;
using zorblin::e2e::VtermSession;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kListRows = 17;
constexpr int kFirstListRow = 4;

// Text and colours of every cell, to tell the full screen from a frame of
// the growing window.
std::string ScreenSignature(const VtermSession& session) {
  std::string signature;
  for (int row = 1; row <= session.Rows(); ++row) {
    for (int column = 1; column <= session.Columns(); ++column) {
      const auto cell = session.Cell(row, column);
      signature += cell.text;
      signature += static_cast<char>(cell.foreground);
      signature += static_cast<char>(cell.background);
      signature += static_cast<char>(cell.bold * 2 + cell.blink);
    }
  }
  return signature;
}

// The list's last row shows the entry it shows at the start, or after
// `moves` steps down.
bool ListRowsShown(const VtermSession& session, int echoCount, int moves = 0) {
  const std::string last = session.RowText(kFirstListRow + kListRows - 1);
  return last.find(zorblin::bench::StartupTag(kListRows - 1 + moves, echoCount)) != std::string::npos;
}

// The shortest usual SGR for a palette colour: 30-37/90-97 (40-47/100-107)
// for the 16 PC colours, 38;5;n for the rest.
std::string ColourCode(int index, bool background) {
  if (index < 0) return "";
  const int base = background ? 40 : 30;
  if (index < 8) return ";" + std::to_string(base + index);
  if (index < 16) return ";" + std::to_string(base + 60 + index - 8);
  return std::string(background ? ";48;5;" : ";38;5;") + std::to_string(index);
}

// What a program that writes the screen once, plainly, sends: the alternate
// screen and a hidden cursor, then each row from its first column, a colour
// change only where the colours change.
std::size_t PlainDumpBytes(const VtermSession& session) {
  std::string out = "\x1b[?1049h\x1b[?25l";
  std::string current;
  for (int row = 1; row <= session.Rows(); ++row) {
    out += "\x1b[" + std::to_string(row) + "H";
    for (int column = 1; column <= session.Columns(); ++column) {
      const auto cell = session.Cell(row, column);
      std::string sgr = "\x1b[0";
      if (cell.bold) sgr += ";1";
      if (cell.blink) sgr += ";5";
      sgr += ColourCode(cell.foreground, false) + ColourCode(cell.background, true) + "m";
      if (sgr != current) out += sgr;
      current = sgr;
      out += cell.text;
    }
  }
  return out.size();
}

// The list the command line names: "cp866", "r50", else FIDONET.NA.
zorblin::bench::StartupList ListKindOf(std::string_view argument) {
  using zorblin::bench::StartupList;
  if (argument == "cp866") return StartupList::FidonetNaCp866;
  if (argument == "r50") return StartupList::R50;
  return StartupList::FidonetNa;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

SessionOptions BrowserOptions(const std::string& browser, const std::filesystem::path& directory,
                              const std::string& term) {
  SessionOptions options;
  options.program = browser;
  options.term = term;
  options.workingDirectory = directory;
  return options;
}

double TimeWordCount(const std::filesystem::path& list) {
  const auto start = Clock::now();
  SessionOptions options;
  options.program = "wc";
  options.arguments = {"-l", list.string()};
  VtermSession session(options);
  if (!session.WaitForExit() || !session.Exit()->exited || session.Exit()->code != 0) {
    std::fprintf(stderr, "wc -l failed\n");
    std::exit(1);
  }
  return Milliseconds(Clock::now() - start);
}

struct BrowserStart {
  double milliseconds = 0;
  std::size_t bytes = 0;
};

// Runs the browser until its screen equals `fullScreen`: with a key typed
// ahead, the full screen after that key.
BrowserStart TimeBrowser(const std::string& browser, const std::filesystem::path& directory,
                         const std::string& term, const std::string& fullScreen, bool keyAhead, int echoCount) {
  const auto start = Clock::now();
  VtermSession session(BrowserOptions(browser, directory, term));
  if (keyAhead) session.Key(VTERM_KEY_DOWN);
  const bool shown = session.WaitUntil(
      [&] { return ListRowsShown(session, echoCount, keyAhead ? 1 : 0) && ScreenSignature(session) == fullScreen; },
      10s);
  const auto end = Clock::now();
  if (!shown) {
    std::fprintf(stderr, "the full list never showed:\n%s\n", session.Dump().c_str());
    std::exit(1);
  }
  return {Milliseconds(end - start), session.TerminalOutput().size()};
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 1 && std::string_view(argv[1]) == "--prepare") {
    if (argc < 3 || (fs::exists(argv[2]) && !fs::is_empty(argv[2]))) {
      std::fprintf(stderr, "usage: %s --prepare <new or empty directory> [echos] [cp866|r50]\n", argv[0]);
      return 1;
    }
    fs::create_directories(argv[2]);
    zorblin::bench::WriteStartupSystem(argv[2], argc > 3 ? std::max(kListRows, std::atoi(argv[3])) : 100'000,
                                       ListKindOf(argc > 4 ? argv[4] : ""));
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string browser = argc > 2 ? argv[2] : ZORBLIN_BROWSER;
  const std::string term = argc > 3 ? argv[3] : "xterm-256color";
  const int echoCount = argc > 4 ? std::max(kListRows, std::atoi(argv[4])) : 100'000;
  char pattern[] = "/tmp/zorblin-startup-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path directory = pattern;
  const zorblin::bench::StartupList kind = ListKindOf(argc > 5 ? argv[5] : "");
  const fs::path list = directory / zorblin::bench::StartupListName(kind);
  zorblin::bench::WriteStartupSystem(directory, echoCount, kind);

  // The full screen as the browser leaves it once it is quiet, and after the
  // key typed ahead (the list acts on it: one step down). This first start
  // reads the hub's answers into the journal; the timed ones find nothing
  // new, as every later start of the sysop's.
  std::string fullScreen;
  std::string movedScreen;
  std::size_t dumpBytes = 0;
  {
    VtermSession session(BrowserOptions(browser, directory, term));
    if (!session.WaitUntil([&] { return ListRowsShown(session, echoCount); }, 10s)) {
      std::fprintf(stderr, "the browser did not show its list:\n%s\n", session.Dump().c_str());
      return 1;
    }
    session.Settle(300ms);
    fullScreen = ScreenSignature(session);
    dumpBytes = PlainDumpBytes(session);
    session.Key(VTERM_KEY_DOWN);
    if (!session.WaitUntil([&] { return ListRowsShown(session, echoCount, 1); }, 10s)) {
      std::fprintf(stderr, "the list did not move a step down:\n%s\n", session.Dump().c_str());
      return 1;
    }
    session.Settle(300ms);
    movedScreen = ScreenSignature(session);
  }
  const int answers = zorblin::bench::JournalRecordCount(directory, "answer");
  const int offered = zorblin::bench::JournalRecordCount(directory, "offered");
  if (answers != zorblin::bench::kStartupRequests) {
    std::fprintf(stderr, "the browser took %d answers into its journal, not %d\n", answers,
                 zorblin::bench::kStartupRequests);
    return 1;
  }

  std::vector<double> wordCounts;
  std::vector<double> grown;
  std::vector<double> typedAhead;
  std::vector<double> grownBytes;
  std::vector<double> typedAheadBytes;
  std::vector<double> aheadRatios;
  for (int round = 0; round < rounds; ++round) {
    wordCounts.push_back(TimeWordCount(list));
    const BrowserStart growing = TimeBrowser(browser, directory, term, fullScreen, false, echoCount);
    grown.push_back(growing.milliseconds);
    grownBytes.push_back(static_cast<double>(growing.bytes));
    const BrowserStart ahead = TimeBrowser(browser, directory, term, movedScreen, true, echoCount);
    aheadRatios.push_back(ahead.milliseconds / wordCounts.back());
    typedAhead.push_back(ahead.milliseconds);
    typedAheadBytes.push_back(static_cast<double>(ahead.bytes));
  }
  std::filesystem::remove_all(directory);

  const double wordCount = Median(wordCounts);
  const double growTime = Median(grown);
  const double aheadTime = Median(typedAhead);
  const double bytes = Median(grownBytes);
  const char* const listKinds[] = {"", " (code page 866 descriptions)", " (the R50 list echo5020.lst, code page 866)"};
  std::printf("%s\nstart-up on a %s of %d echos%s, in a pseudo-terminal (TERM=%s); median of %d runs\n",
              browser.c_str(), zorblin::bench::StartupListName(kind).c_str(), echoCount,
              listKinds[static_cast<int>(kind)], term.c_str(), rounds);
  std::printf("  journal: %d requests, %d answers, %d echos offered by the hub\n", zorblin::bench::kStartupRequests,
              answers, offered);
  std::printf("  wc -l, process start included : %8.2f ms\n", wordCount);
  std::printf("  full list, window growing     : %8.2f ms  ratio %.2f\n", growTime, growTime / wordCount);
  std::printf("  full list, a key typed ahead  : %8.2f ms  ratio %.2f (median of the paired ratios %.2f); goal < 2.00\n",
              aheadTime, aheadTime / wordCount, Median(aheadRatios));
  std::printf("  bytes to the first full screen: %8.0f (typed ahead %.0f)\n", bytes, Median(typedAheadBytes));
  std::printf("  plain dump of the same screen : %8zu       ratio %.2f; goal <= 1.50\n", dumpBytes,
              bytes / static_cast<double>(dumpBytes));
  return 0;
}
