#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/journal_line.h"

namespace zorblin {

namespace platform {
class DosError;
class FileSystem;
}

// The request journal as a file: a head line "zorblin-journal VERSION", a
// comment, then one record a line. Lines starting with "#" and empty lines
// are no records.
inline constexpr std::string_view kJournalHead = "zorblin-journal";
inline constexpr int kJournalVersion = 1;
inline constexpr std::string_view kJournalHeadComment =
    "# Zorblin request journal: appended, never edited; see zorblin-lists(5)";
// Follows a line that was cut short (the system stopped while it was
// written): that line is then no record.
inline constexpr std::string_view kJournalCutComment = "# the line above was cut short and is no record";

// The head line and the comment of a new journal, each with its line end.
std::string NewJournalHead();

// The version a head line names; none when the line is no head line.
std::optional<int> JournalHeadVersion(std::string_view line);

struct RawJournalLine {
  std::string text;
  std::optional<JournalLine> parsed;  // filled for the records read
};

// The lines of the file (a CR before the LF dropped), as views into
// `bytes`; a last line without its line end is left out.
std::vector<std::string_view> SplitJournalLines(std::string_view bytes);

// Moves a journal that cannot be used out of the way, under a name that is
// still free: ZORBLIN.JNL.bad, then .bad2 to .bad9. None when it could not.
std::optional<std::filesystem::path> SetJournalAside(const platform::FileSystem& files,
                                                    const std::filesystem::path& file);

// "No space left on device": the system's words for a failure to read or
// write the journal, for the notice that says so.
std::string JournalErrorReason(const platform::DosError& error);

}  // namespace zorblin
