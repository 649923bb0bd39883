// Times the browser from launch to its full echo list on a FIDONET.NA of
// 100,000 echos (or as many as asked), in a pseudo-terminal under libvterm, against `wc -l` on the
// same list started the same way in the same run (process start included in
// both), paired round by round. Counts the bytes the browser sends to the terminal up to that first
// full screen against a plain dump of the same screen. Goals: a key typed
// ahead, at most 3 times the time of `wc -l`; at most 1.5 times the bytes of
// the dump.
//
// Two starts of the browser are timed: as a sysop starts it (the list window
// grows from its centre), and with a key typed ahead (the window is drawn at
// once; the key, a movement key, is dropped by the list).
//
//   startup_bench [rounds] [browser] [TERM] [echos]
//
// `browser` runs another build of the browser (an earlier one, to compare);
// TERM is xterm-256color unless given.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/support/vterm_session.h"

namespace {

using zorblin::e2e::SessionOptions;
using zorblin::e2e::VtermSession;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kListRows = 17;
constexpr int kFirstListRow = 4;
constexpr int kFirstListColumn = 6;

std::string TagOf(int index, int echoCount) {
  static const char* const kTopics[] = {"AMIGA", "BBS", "C_ECHO", "DOS", "FIDO", "LINUX", "MUSIC", "OS2", "RADIO",
                                        "SYSOP", "TREK", "ZEC"};
  constexpr int kTopicCount = static_cast<int>(sizeof kTopics / sizeof kTopics[0]);
  return std::string(kTopics[static_cast<long long>(index) * kTopicCount / echoCount]) + "_" + std::to_string(1000 + index);
}

// The list as FIDONET.NA is published: tag, blanks, description, CR LF.
void WriteEchoList(const std::filesystem::path& path, int echoCount) {
  std::ofstream file(path, std::ios::binary);
  for (int index = 0; index < echoCount; ++index) {
    std::string line = TagOf(index, echoCount);
    line.resize(std::max<std::size_t>(line.size() + 1, 21), ' ');
    file << line << "Discussion of echo number " << index << " and its friends\r\n";
  }
}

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

bool ListRowsShown(const VtermSession& session, int echoCount) {
  const std::string last = session.RowText(kFirstListRow + kListRows - 1);
  return last.find(TagOf(kListRows - 1, echoCount)) != std::string::npos;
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

// Runs the browser until its screen equals `fullScreen`.
BrowserStart TimeBrowser(const std::string& browser, const std::filesystem::path& directory,
                         const std::string& term, const std::string& fullScreen, bool keyAhead, int echoCount) {
  const auto start = Clock::now();
  VtermSession session(BrowserOptions(browser, directory, term));
  if (keyAhead) session.Key(VTERM_KEY_DOWN);
  const bool shown = session.WaitUntil(
      [&] { return ListRowsShown(session, echoCount) && ScreenSignature(session) == fullScreen; }, 10s);
  const auto end = Clock::now();
  if (!shown) {
    std::fprintf(stderr, "the full list never showed:\n%s\n", session.Dump().c_str());
    std::exit(1);
  }
  return {Milliseconds(end - start), session.TerminalOutput().size()};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const std::string browser = argc > 2 ? argv[2] : ZORBLIN_BROWSER;
  const std::string term = argc > 3 ? argv[3] : "xterm-256color";
  const int echoCount = argc > 4 ? std::max(kListRows, std::atoi(argv[4])) : 100'000;
  char pattern[] = "/tmp/zorblin-startup-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path directory = pattern;
  const std::filesystem::path list = directory / "FIDONET.NA";
  WriteEchoList(list, echoCount);

  // The full screen as the browser leaves it once it is quiet.
  std::string fullScreen;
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
    const BrowserStart ahead = TimeBrowser(browser, directory, term, fullScreen, true, echoCount);
    aheadRatios.push_back(ahead.milliseconds / wordCounts.back());
    typedAhead.push_back(ahead.milliseconds);
    typedAheadBytes.push_back(static_cast<double>(ahead.bytes));
  }
  std::filesystem::remove_all(directory);

  const double wordCount = Median(wordCounts);
  const double growTime = Median(grown);
  const double aheadTime = Median(typedAhead);
  const double bytes = Median(grownBytes);
  std::printf("%s\nstart-up on a FIDONET.NA of %d echos, in a pseudo-terminal (TERM=%s); median of %d runs\n",
              browser.c_str(), echoCount, term.c_str(), rounds);
  std::printf("  wc -l, process start included : %8.2f ms\n", wordCount);
  std::printf("  full list, window growing     : %8.2f ms  ratio %.2f\n", growTime, growTime / wordCount);
  std::printf("  full list, a key typed ahead  : %8.2f ms  ratio %.2f (median of the paired ratios %.2f); goal <= 3.00\n",
              aheadTime, aheadTime / wordCount, Median(aheadRatios));
  std::printf("  bytes to the first full screen: %8.0f (typed ahead %.0f)\n", bytes, Median(typedAheadBytes));
  std::printf("  plain dump of the same screen : %8zu       ratio %.2f; goal <= 1.50\n", dumpBytes,
              bytes / static_cast<double>(dumpBytes));
  return 0;
}
