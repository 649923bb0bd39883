#include "areafix/journal_file.h"

#include "platform/exit/program_exit.h"
#include "platform/files/dos_error_number.h"
#include "platform/files/file_system.h"

namespace zorblin {

std::string NewJournalHead() {
  return std::string(kJournalHead) + " " + std::to_string(kJournalVersion) + "\n" + std::string(kJournalHeadComment) +
         "\n";
}

std::optional<int> JournalHeadVersion(std::string_view line) {
  if (!line.starts_with(kJournalHead) || line.size() <= kJournalHead.size() + 1 ||
      line[kJournalHead.size()] != ' ') {
    return std::nullopt;
  }
  const auto version = ParseJournalNumber<int>(line.substr(kJournalHead.size() + 1));
  if (!version || *version < 1) return std::nullopt;
  return version;
}

std::vector<RawJournalLine> SplitJournalLines(std::string_view bytes) {
  std::vector<RawJournalLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({std::string(line), std::nullopt});
    start = end + 1;
  }
  return lines;
}

std::optional<std::filesystem::path> SetJournalAside(const std::filesystem::path& file) {
  for (int attempt = 1; attempt <= 9; ++attempt) {
    std::filesystem::path target = file;
    target += attempt == 1 ? ".bad" : ".bad" + std::to_string(attempt);
    try {
      if (platform::RenameNoReplace(file, target)) return target;
    } catch (const platform::DosError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string JournalErrorReason(const platform::DosError& error) {
  switch (error.Number()) {
    case platform::kDosFileNotFound: return "file not found (DOS error 2)";
    case platform::kDosPathNotFound: return "path not found (DOS error 3)";
    case platform::kDosAccessDenied: return "access denied (DOS error 5)";
    case platform::kDosReadError: return "read error (DOS error 100)";
    case platform::kDosWriteError: return "write error (DOS error 101)";
    default: return "DOS error " + std::to_string(error.Number());
  }
}

}  // namespace zorblin
