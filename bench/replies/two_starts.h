#pragma once

// What both answer-reading benchmarks time: a first start that reads every
// answer from the oldest request on, then a second start that finds nothing
// new, each from the same fresh journal run after run, beside `ls -l` of the
// netmail's directory in the same round.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "areafix/request_journal.h"
#include "bench/support/bench_timing.h"

namespace zorblin::bench {

struct TwoStarts {
  std::filesystem::path root;      // holds the journal and the netmail directory
  std::filesystem::path listed;    // what `ls -l` lists
  std::string described;           // "netmail directory: 10000 messages, ..."
  std::string listingLabel;        // "ls -l of the directory"
  int runs = 7;
  int answers = 0;                 // what the first start must read
  std::function<int()> readAnswers;  // one start: the answers it read
};

// Times the runs and prints the medians; 0 when the second start costs at
// most twice the listing, 1 otherwise or when a start read the wrong number
// of answers.
inline int TimeTwoStarts(const TwoStarts& bench) {
  namespace fs = std::filesystem;
  const fs::path journalFile = bench.root / std::string(kJournalFileName);
  const fs::path freshJournal = bench.root / "fresh.jnl";
  fs::copy_file(journalFile, freshJournal, fs::copy_options::overwrite_existing);
  std::vector<double> first, second, listing;
  int answersRead = 0;
  for (int run = 0; run < bench.runs; ++run) {
    fs::copy_file(freshJournal, journalFile, fs::copy_options::overwrite_existing);
    auto start = Clock::now();
    answersRead = bench.readAnswers();
    first.push_back(Milliseconds(Clock::now() - start));
    start = Clock::now();
    if (bench.readAnswers() != 0) {
      std::fprintf(stderr, "the second start read answers again\n");
      return 1;
    }
    second.push_back(Milliseconds(Clock::now() - start));
    listing.push_back(TimeCommand("ls -l '" + bench.listed.string() + "' > /dev/null"));
  }
  if (answersRead != bench.answers) {
    std::fprintf(stderr, "the first start read %d answers, not %d\n", answersRead, bench.answers);
    return 1;
  }
  const double firstMedian = Median(first), secondMedian = Median(second), listingMedian = Median(listing);
  std::printf("%s; medians of %d runs\n", bench.described.c_str(), bench.runs);
  std::printf("%-48s%8.2f ms\n", "first start (reads from the oldest request on):", firstMedian);
  std::printf("%-48s%8.2f ms\n", "second start (nothing new):", secondMedian);
  std::printf("%-48s%8.2f ms\n", (bench.listingLabel + ":").c_str(), listingMedian);
  std::printf("second start / ls -l: %.2f (goal: at most 2)\n", secondMedian / listingMedian);
  return secondMedian <= 2 * listingMedian ? 0 : 1;
}

}  // namespace zorblin::bench
