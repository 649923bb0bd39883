// Compiles a generated summary of 100,000 entries with the real compiler,
// loads the database with the browser's loader, and counts the lines of the
// same file with `wc -l` for comparison. Each reports entries per second
// (items_per_second) and the bytes per second of the file it reads, by wall-clock
// time since `wc` runs in a process of its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/summary/generated_summary.h"
#include "common/config/config_record.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "compiler/compile_summary.h"
#include "index/summary/summary_loader.h"
#include "index/table/echo_tag_list.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

constexpr int kEntries = 100'000;

struct BenchRun {
  BenchRun() : session(machine.machine) {
    SetConfigDefaults(session.config);
    summaryPath = machine.directory.Write("ELIST412.SUM", GenerateSummary(kEntries));
    summaryBytes = static_cast<std::int64_t>(std::filesystem::file_size(summaryPath));
  }
  platform::TestMachine machine;
  Session session;
  std::filesystem::path summaryPath;
  std::int64_t summaryBytes = 0;
};

BenchRun& Run() {
  static BenchRun run;
  return run;
}

// Entries per second, and the bytes of the file the benchmark reads.
void Report(benchmark::State& state, std::int64_t fileBytes) {
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * fileBytes);
}

void BM_CompileSummary(benchmark::State& state) {
  BenchRun& run = Run();
  for (auto _ : state) CompileSummary(run.session);
  Report(state, run.summaryBytes);
}

void BM_LoadSummaryDatabase(benchmark::State& state) {
  BenchRun& run = Run();
  if (!run.machine.directory.Exists("ZORBLIN.SDB")) CompileSummary(run.session);
  auto echos = std::make_unique<EchoTagList>();
  for (auto _ : state) {
    LoadSummaryDatabase(run.machine.files, *echos,
                        [&](std::uint64_t record) { ShowSpinner(run.session, static_cast<std::uint16_t>(record)); });
    benchmark::DoNotOptimize(echos->Count());
  }
  Report(state, static_cast<std::int64_t>(std::filesystem::file_size(run.machine.directory.Path() / "ZORBLIN.SDB")));
}

void BM_WcLines(benchmark::State& state) {
  BenchRun& run = Run();
  const std::string command = "wc -l < '" + run.summaryPath.string() + "'";
  for (auto _ : state) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      state.SkipWithError("cannot run wc");
      return;
    }
    char out[64] = {};
    const bool read = std::fgets(out, sizeof out, pipe) != nullptr;
    if (::pclose(pipe) != 0 || !read) {
      state.SkipWithError("wc failed");
      return;
    }
    benchmark::DoNotOptimize(out);
  }
  Report(state, run.summaryBytes);
}

BENCHMARK(BM_CompileSummary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSummaryDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zorblin

BENCHMARK_MAIN();
