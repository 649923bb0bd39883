#include "compiler/compile_summary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "compiler/database_writer.h"
#include "compiler/summary_entry.h"
#include "index/summary/summary_record.h"
#include "platform/exit/program_exit.h"
#include "platform/files/text_reader.h"

namespace zorblin {

namespace {

constexpr std::size_t kEntryLines = 5;

// The newest summary file (by modification time); none when the directory
// holds none or cannot be searched at all (an unmapped drive).
std::optional<platform::FoundFile> FindSummaryFile(const platform::FileSystem& files, std::string_view pattern) {
  try {
    return files.FindNewest(pattern);
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
}

platform::TextReader OpenSummaryFile(Session& session, const platform::FoundFile& found,
                                     const std::string& fullName) {
  try {
    return platform::TextReader(platform::File::Open(found.path, platform::File::Mode::Read, fullName));
  } catch (const platform::DosError&) {
    FatalNotFound(session, fullName);
  }
}

}  // namespace

void CompileSummary(Session& session) {
  auto& console = session.console;
  const platform::FileSystem& files = session.machine.files;

  const std::string pattern = session.config.elistPath + std::string(kSummaryFilePattern);
  const std::optional<platform::FoundFile> found = FindSummaryFile(files, pattern);
  if (!found) FatalNotFound(session, pattern);
  const std::string fullName = session.config.elistPath + found->name;
  platform::TextReader summary = OpenSummaryFile(session, *found, fullName);

  SummaryDatabaseWriter database(files);

  console.WriteLine("Compiling " + fullName + " to " + std::string(kSummaryDatabaseName));
  console.Write("Working...");

  std::uint16_t entries = 0;
  std::array<std::string, kEntryLines> lines;
  while (!summary.AtEnd()) {
    ShowSpinner(session, entries);
    // Past the end of the text the missing lines read as empty.
    for (std::string& line : lines) line = summary.ReadLine(kSummaryLineLength);
    ++entries;

    const SummaryRecord record = BuildSummaryRecord(lines[1], lines[2], lines[3]);
    if (!IsLastChangedLine(lines[4])) {
      while (!summary.AtEnd()) {
        if (IsLastChangedLine(summary.ReadLine(kSummaryLineLength))) break;
      }
    }
    database.Append(record);
  }
  summary.Close();
  database.Commit();

  console.WriteLine();
  console.WriteLine(found->name + " has been compiled.");
}

}  // namespace zorblin
