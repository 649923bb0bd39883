#include "compiler/compile_summary.h"

#include <algorithm>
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

// One line of the summary kept past the reading of the next.
class LineCopy {
 public:
  void Take(std::string_view line) {
    size_ = std::min(line.size(), bytes_.size());
    std::copy_n(line.data(), size_, bytes_.data());
  }
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kSummaryLineLength> bytes_{};
  std::size_t size_ = 0;
};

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

  // The per-line work copies nothing to the heap: the three lines an entry
  // is made of wait in fixed buffers (the reader's view of a line lasts only
  // until the next line is read), and the record is encoded from views.
  std::uint16_t entries = 0;
  LineCopy tagLine;
  LineCopy descriptionLine;
  LineCopy moderatorLine;
  SummaryRecordBytes record;
  while (!summary.AtEnd()) {
    ShowSpinner(session, entries);
    // Past the end of the text the missing lines read as empty.
    summary.ReadLine(kSummaryLineLength);  // the separator
    tagLine.Take(summary.ReadLine(kSummaryLineLength));
    descriptionLine.Take(summary.ReadLine(kSummaryLineLength));
    moderatorLine.Take(summary.ReadLine(kSummaryLineLength));
    const bool ended = IsLastChangedLine(summary.ReadLine(kSummaryLineLength));
    ++entries;

    const SummaryEntryFields fields = ReadSummaryEntry(tagLine.View(), descriptionLine.View(), moderatorLine.View());
    EncodeSummaryRecord(fields.tag, fields.description, fields.moderator, fields.moderatorAddress, record);
    if (!ended) {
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
