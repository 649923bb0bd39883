// Times ALT-S over a database of 100,000 echos (or as many as asked),
// reading every record from the file as the search does, against
// `grep -c` of a word of the database file in the same run, paired round by
// round, the word held only by the last record. Goal: at most 2 times
// grep's time. The same for the descriptions of a FIDONET.NA of as many
// lines in code page 866, the Russian region's, each description Cyrillic:
// searched for an ASCII text and for a Cyrillic one (every line then read
// in its charset), against `grep -c` of that list.
//
// Each search runs on a machine of test doubles (the console model, keys
// scripted, pauses recorded instead of slept), by description and by
// moderator, the text found nowhere: the walk over every record. The 750 ms
// pause after "NO MATCHES FOUND!" is part of the dialogue, not of the work,
// and is not slept here.
//
//   search_bench [echos]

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
#include "browser/summary_loading.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "index/summary/summary_record.h"
#include "index/table/fidonet_na.h"
#include "platform/doubles/test_machine.h"

namespace {

using zorblin::bench::Clock;
using zorblin::bench::Median;
using zorblin::bench::Milliseconds;
using zorblin::bench::TimeCommand;
constexpr int kRounds = 9;

std::string DatabaseBytes(int echos) {
  std::string bytes;
  // One more record than echos: the compiler's trailer, which the list leaves out.
  for (int i = 0; i <= echos; ++i) {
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

// FIDONET.NA of `echos` lines, "RU.ECHO_n  Тестовая эха номер n" in code
// page 866.
std::string FidonetNaBytes(int echos) {
  std::string bytes;
  for (int i = 0; i < echos; ++i) {
    bytes += "RU.ECHO_" + std::to_string(i) + "  \x92\xA5\xE1\xE2\xAE\xA2\xA0\xEF \xED\xE5\xA0 " +
             "\xAD\xAE\xAC\xA5\xE0 " + std::to_string(i) + "\r\n";
  }
  return bytes;
}

struct Timed {
  double milliseconds;
  int windows;  // information windows shown
};

// One search on a fresh machine over `bytes` (ZORBLIN.SDB, or FIDONET.NA in
// code page 866 when `fidonetNa`): `text` in field `fieldKey`, declining
// each of the `matches` windows.
Timed TimeSearch(const std::string& bytes, std::u32string_view text, char fieldKey, int matches,
                 bool fidonetNa = false) {
  zorblin::platform::TestMachine test;
  zorblin::Session session(test.machine);
  zorblin::SetConfigDefaults(session.config);
  session.windows.Init();
  zorblin::StartKeyboardUnit(session);
  zorblin::BrowserContext context(session);
  if (fidonetNa) {
    test.directory.Write("FIDONET.NA", bytes);
    session.config.indexFormat = zorblin::kIndexFidonetNa;
    context.listCharset = zorblin::platform::TextCharset::Cp866;
    zorblin::LoadFidonetNa(test.machine.files, zorblin::FidonetNaPath(session.config), context.Shown().echos, {});
  } else {
    test.directory.Write("ZORBLIN.SDB", bytes);
    session.config.indexFormat = 200;
    zorblin::LoadSummaryOnScreen(session, context.Shown().echos);
  }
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

int main(int argc, char** argv) {
  const int echos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100'000;
  const std::string bytes = DatabaseBytes(echos);
  zorblin::platform::ScratchDirectory directory;
  const auto file = directory.Write("ZORBLIN.SDB", bytes);
  // A word of the file that only its last record holds: grep reads all of
  // it, as the walk does (a word on every line would let grep skip the rest
  // of each long "line" of records).
  const std::string grep = "grep -c -a ECHO_" + std::to_string(echos) + " '" + file.string() + "' > /dev/null";

  const std::string list = FidonetNaBytes(echos);
  const auto listFile = directory.Write("FIDONET.NA", list);
  const std::string grepList =
      "grep -c -a ECHO_" + std::to_string(echos - 1) + "' ' '" + listFile.string() + "' > /dev/null";

  TimeSearch(bytes, U"no such text", 'd', 0);  // warm the page cache and the allocator
  TimeSearch(list, U"no such text", 'd', 0, true);
  TimeCommand(grep);
  TimeCommand(grepList);
  std::vector<double> descriptions, moderators, greps, shells, ratios, listAscii, listCyrillic, listGreps;
  for (int round = 0; round < kRounds; ++round) {
    descriptions.push_back(TimeSearch(bytes, U"no such text", 'd', 0).milliseconds);
    moderators.push_back(TimeSearch(bytes, U"no such text", 'm', 0).milliseconds);
    greps.push_back(TimeCommand(grep));
    shells.push_back(TimeCommand(":"));
    ratios.push_back(descriptions.back() / greps.back());
    listAscii.push_back(TimeSearch(list, U"no such text", 'd', 0, true).milliseconds);
    listCyrillic.push_back(TimeSearch(list, U"нигде", 'd', 0, true).milliseconds);
    listGreps.push_back(TimeCommand(grepList));
  }
  std::printf("ZORBLIN.SDB of %d echos (%zu bytes); median of %d runs\n", echos, bytes.size(), kRounds);
  std::printf("  search by description, no match : %8.2f ms\n", Median(descriptions));
  std::printf("  search by moderator, no match   : %8.2f ms\n", Median(moderators));
  std::printf("  grep -c of a word, same file     : %8.2f ms (%.2f ms of it starting the shell)\n", Median(greps),
              Median(shells));
  std::printf("  ratio description / grep -c      : %8.2f (median of the paired ratios %.2f); goal <= 2.00\n",
              Median(descriptions) / Median(greps), Median(ratios));
  std::printf("FIDONET.NA of %d echos in code page 866 (%zu bytes); median of %d runs\n", echos, list.size(), kRounds);
  std::printf("  descriptions, ASCII text        : %8.2f ms\n", Median(listAscii));
  std::printf("  descriptions, Cyrillic text     : %8.2f ms\n", Median(listCyrillic));
  std::printf("  grep -c of a word, same file     : %8.2f ms\n", Median(listGreps));
  std::printf("  ratios ASCII, Cyrillic / grep -c : %8.2f, %.2f; goal <= 2.00\n", Median(listAscii) / Median(listGreps),
              Median(listCyrillic) / Median(listGreps));
  return 0;
}
