/*
 * Builds and recognizes the journal's head line, splits the file's bytes into lines, moves an
 * unusable journal out of the way under a free name, and turns a DosError into words for a notice.
 * The functions keep no state between calls.
 */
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
  // The head word, exactly one blank, then a number: "zorblin-journal 1" gives 1, while
  // "zorblin-journal1", "zorblin-journal" alone or a second blank before the number give none.
  if (!line.starts_with(kJournalHead) || line.size() <= kJournalHead.size() + 1 ||
      line[kJournalHead.size()] != ' ') {
    return std::nullopt;
  }
  const auto version = ParseJournalNumber<int>(line.substr(kJournalHead.size() + 1));
  // Version 0 or below names no journal this code knows.
  if (!version || *version < 1) return std::nullopt;
  return version;
}

std::vector<std::string_view> SplitJournalLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    // Bytes after the last LF were never ended, a line cut short, and are not returned.
    if (end == std::string_view::npos) break;
    std::string_view line = bytes.substr(start, end - start);
    // CRLF and LF files read the same: "a\r\n" gives "a".
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::filesystem::path> SetJournalAside(const platform::FileSystem& files,
                                                    const std::filesystem::path& file) {
  // Tries .bad, then .bad2 to .bad9; a rename that does not happen moves on to the next name,
  // while a DosError ends the tries with none.
  for (int attempt = 1; attempt <= 9; ++attempt) {
    std::filesystem::path target = file;
    target += attempt == 1 ? ".bad" : ".bad" + std::to_string(attempt);
    try {
      if (files.RenameNoReplace(file, target)) return target;
    } catch (const platform::DosError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string JournalErrorReason(const platform::DosError& error) {
  // The system's own words come first; only a failure with no system number falls back to the
  // words below.
  if (error.SystemError() != 0) return platform::SystemErrorText(error.SystemError());
  // Failures the system gave no number for: a short write, a name that is
  // not a file.
  switch (error.Number()) {
    case platform::kDosFileNotFound: return "No such file";
    case platform::kDosPathNotFound: return "No such directory";
    case platform::kDosAccessDenied: return "Not a file that can be written";
    case platform::kDosReadError: return "The file could not be read whole";
    default: return "The file could not be written whole";
  }
}

}  // namespace zorblin
