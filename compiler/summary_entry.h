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

// The moderator's address from a text such as "1:234/567": the zone is the
// first character alone (so "21:3/4" is zone 2), the second character is
// never looked at, then digits collect into a run that "/" makes the net and
// "@", "." or the end of the text make the node. Other characters are
// skipped. Each number keeps its low 16 bits; the point is always 0.
FidoAddress ReadModeratorAddress(std::string_view addressText);

// True when the line holds "LAST CHANGED" in any letter case (ASCII letters
// only fold, as the upper-case function of the programs does).
bool IsLastChangedLine(std::string_view line);

}  // namespace zorblin
