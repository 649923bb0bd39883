// ELIST???.SUM through the compiler; its database must load in the browser.

#include "compiler/compile_summary.h"
#include "compiler/summary_entry.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "index/summary/summary_loader.h"
#include "index/summary/summary_record.h"
#include "index/table/echo_tag_list.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

// Writes the input as ELIST412.SUM and compiles it, then checks that the database is whole records
// with in-range length bytes, has a record for each separator line, and loads in the browser.
void FuzzSummaryCompiler(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "summary_compiler";
  FuzzRun run;
  run.machine.directory.Write("ELIST412.SUM", AsText(input));
  try {
    // A ProgramExit from the compiler becomes a broken rule; any other exception is not caught
    // here.
    CompileSummary(run.session);
  } catch (const platform::ProgramExit&) {
    RuleBroken(kName, "a summary file that exists is always compiled");
  }
  // Compares the whole directory against exactly these two names, so any leftover work file breaks
  // the rule.
  Require(NamesIn(run.machine.directory.Path()) == std::set<std::string>{"ELIST412.SUM", "ZORBLIN.SDB"}, kName,
          "the compiler leaves the database and nothing else");
  const std::string database = run.machine.directory.Read(std::string(kSummaryDatabaseName));
  Require(database.size() % kSummaryRecordSize == 0, kName, "the database is whole records");
  // Ctrl-Z ends the text.
  const std::string_view text = AsText(input).substr(0, AsText(input).find('\x1A'));
  // An input that is empty or begins with Ctrl-Z must give an empty database, and any other input
  // at least one record.
  Require(database.empty() == text.empty(), kName, "any text gives a record, no text none");
  for (std::size_t at = 0; at < database.size(); at += kSummaryRecordSize) {
    // Offsets 0, 25 and 101 hold the length bytes of the tag, description and moderator fields,
    // and none may exceed its field's length.
    const auto* record = reinterpret_cast<const std::uint8_t*>(database.data() + at);
    Require(record[0] <= kSummaryTagLength && record[25] <= kSummaryDescriptionLength &&
                record[101] <= kSummaryModeratorLength,
            kName, "every length byte is within its field");
  }
  // Every separator starts an entry of its own, whatever the one before lacked.
  std::size_t separators = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line with no line end makes find return npos; min clamps that to the text size, so
    // start then passes the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Only the line's first kSummaryLineLength characters decide whether it is a separator.
    if (IsSeparatorLine(line.substr(0, kSummaryLineLength))) ++separators;
    start = end + 1;
  }
  Require(database.size() / kSummaryRecordSize >= separators, kName, "each separator gives a record");
  auto echos = std::make_unique<EchoTagList>();
  // The progress callback does nothing, and any result other than Loaded breaks the rule.
  if (LoadSummaryDatabase(run.machine.files, *echos, [](std::uint64_t) {}) != SummaryLoad::Loaded) {
    RuleBroken(kName, "the browser loads what the compiler wrote (not corrupt)");
  }
}

}  // namespace zorblin::fuzz
