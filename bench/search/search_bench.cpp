// Times ALT-S over a database of 1,200 echos (a full echo table), reading
// every record from the file as the search does, against `cat` of the same
// file in the same run. Goal: well under 50 ms, so that the user notices no
// wait.
//
// Two searches, each on a machine of test doubles (the console model, keys
// scripted, pauses recorded instead of slept):
//   - by moderator, every echo a match and every match declined: 1,200
//     information windows opened and closed, each reading its record again;
//   - by description, no echo a match: the walk alone.
// The 750 ms pause after "NO MATCHES FOUND!" is part of the dialogue, not of
// the work, and is not slept here.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_timing.h"
#include "browser/browser_context.h"
#include "browser/search_mode.h"
#include "common/config/config_record.h"
#include "common/session.h"
#include "index/summary/summary_loader.h"
#include "index/summary/summary_record.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 9;
constexpr int kEchos = 1200;

std::string DatabaseBytes() {
  std::string bytes;
  // One more record than echos: the compiler's trailer, which the list leaves out.
  for (int i = 0; i <= kEchos; ++i) {
    zorblin::SummaryRecord record;
    record.tag = "ECHO_" + std::to_string(i);
    record.description = "Discussion of topic number " + std::to_string(i) + " among the sysops of the zone";
    record.moderator = "Sysop Number " + std::to_string(i % 977);
    record.moderatorAddress = {2, static_cast<std::uint16_t>(200 + i % 90), static_cast<std::uint16_t>(i), 0};
    const auto encoded = zorblin::EncodeSummaryRecord(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

struct Timed {
  double milliseconds;
  int windows;  // information windows shown
};

// One search on a fresh machine over `bytes`: `text` in field `fieldKey`,
// declining each of the `matches` windows.
Timed TimeSearch(const std::string& bytes, const std::string& text, char fieldKey, int matches) {
  zorblin::platform::TestMachine test;
  test.directory.Write("ZORBLIN.SDB", bytes);
  zorblin::Session session(test.machine);
  zorblin::SetConfigDefaults(session.config);
  session.config.indexFormat = 200;
  session.windows.Init();
  zorblin::StartKeyboardUnit(session);
  zorblin::BrowserContext context(session);
  zorblin::LoadSummaryDatabase(session, context.echos);
  session.console.EnterFullScreen();

  test.keyboard.Type(text).Type(zorblin::platform::keys::Enter);
  test.keyboard.Type(zorblin::platform::PcKey{static_cast<std::uint8_t>(fieldKey), 0});
  for (int i = 0; i < matches; ++i) test.keyboard.Type(zorblin::platform::PcKey{'n', 0});

  const auto start = Clock::now();
  const std::optional<int> taken = zorblin::RunSearch(context);
  const auto took = Clock::now() - start;
  if (taken || !test.keyboard.Exhausted() || test.clock.Delays().empty() || test.clock.Delays().back() != 750) {
    std::fprintf(stderr, "the search did not decline %d matches and end with its notice\n", matches);
    std::exit(1);
  }
  return {Milliseconds(took), matches};
}

}  // namespace

int main() {
  const std::string bytes = DatabaseBytes();
  zorblin::platform::ScratchDirectory directory;
  const auto file = directory.Write("ZORBLIN.SDB", bytes);
  const std::string cat = "cat '" + file.string() + "' > /dev/null";

  TimeSearch(bytes, "sysop", 'm', kEchos);  // warm the page cache and the allocator
  TimeCommand(cat);
  std::vector<double> declined, walked, cats, shells;
  for (int round = 0; round < kRounds; ++round) {
    declined.push_back(TimeSearch(bytes, "sysop", 'm', kEchos).milliseconds);
    walked.push_back(TimeSearch(bytes, "no such text", 'd', 0).milliseconds);
    cats.push_back(TimeCommand(cat));
    shells.push_back(TimeCommand(":"));
  }
  std::printf("ZORBLIN.SDB of %d echos (%zu bytes); median of %d runs\n", kEchos, bytes.size(), kRounds);
  std::printf("  search by moderator, %d matches declined : %8.2f ms\n", kEchos, Median(declined));
  std::printf("  search by description, no match           : %8.2f ms\n", Median(walked));
  std::printf("  cat of the same file                      : %8.2f ms (%.2f ms of it starting the shell)\n",
              Median(cats), Median(shells));
  std::printf("  goal: well under 50 ms\n");
  return 0;
}
