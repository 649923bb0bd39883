#pragma once

#include <cstddef>
#include <string_view>

#include "common/fido/fido_address.h"
#include "index/summary/summary_record.h"

namespace zorblin {

// Lines of the summary file are read up to this many characters.
inline constexpr std::size_t kSummaryLineLength = 80;

// The fields of one entry as views into its lines (no copies): valid as long
// as the lines are.
struct SummaryEntryFields {
  std::string_view tag;
  std::string_view description;
  std::string_view moderator;
  FidoAddress moderatorAddress;
};

// An entry of ELIST???.SUM is five lines: a separator, the tag, the
// description, the moderator line and the "LAST CHANGED" line.
//
// The record of an entry from its lines 2, 3 and 4: the tag line as it
// stands (not trimmed), the description without leading blanks, and from the
// moderator line's 17th character on the moderator's name up to the first
// comma and the address after it. Without a comma the name is empty and the
// address is read from the whole text.
SummaryEntryFields ReadSummaryEntry(std::string_view tagLine, std::string_view descriptionLine,
                                    std::string_view moderatorLine);
// The same as a record of its own.
SummaryRecord BuildSummaryRecord(std::string_view tagLine, std::string_view descriptionLine,
                                 std::string_view moderatorLine);

// The moderator's address from a text such as "21:234/567.8@fidonet":
// digits collect into a run that ":" makes the zone, "/" the net and "."
// the node; what is left at the end, at "@" (a domain, ignored) or at a mark
// out of that order makes the node, or the point after a ".". Without ":"
// the zone is 0; other characters are skipped. Each number keeps its low 16
// bits (0 when it does not fit a signed 32-bit number).
FidoAddress ReadModeratorAddress(std::string_view addressText);

// An entry starts at a line of at least 78 dashes (trailing blanks allowed).
inline constexpr std::size_t kSeparatorDashes = 78;
// Dashes, then blanks only (the rest of the separator test).
bool IsDashRule(std::string_view line);
// Asked of every line: most are refused here, at their first character.
inline bool IsSeparatorLine(std::string_view line) {
  return line.size() >= kSeparatorDashes && line.front() == '-' && IsDashRule(line);
}

// The moderator line begins with "Moderator" in any letter case, after
// blanks; used to place the lines of an entry that lacks some.
bool IsModeratorLine(std::string_view line);

// True when the line holds "LAST CHANGED" in any letter case (ASCII letters
// only fold, as the upper-case function of the programs does).
bool IsLastChangedLine(std::string_view line);

}  // namespace zorblin
