#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areafix/request_outcome.h"

namespace zorblin {

// Reading what AreaFix robots answer. The robots differ in wording but not
// in shape: a status line names the tag (often echoing the request line) and
// says what happened in a few words. One table of phrases, most specific
// first, covers the families known (CrashMail, husky, SBBSecho, FIDOGATE,
// MBSE, FMail, LoraBBS, ifmail's areafix).

// A subject an AreaFix robot gives its answers ("AreaFix response",
// "Areafix reply: ...", "Area Management Request", "Available areas", ...).
bool IsAreaFixSubject(std::string_view subject);

// The subject without a part number: "(part 2)", "(2)", "(continued)".
std::string SubjectBase(std::string_view subject);

// What a status text (the robot's line with the tag taken out) says about a
// "+" line, or a "-" line when `unlinking`; none when no phrase is known.
std::optional<RequestOutcome> ClassifyStatus(std::string_view status, bool unlinking);

// The lines of a report that can say what became of a request line. Where
// the robot family is known by its report's head, only the lines in its
// shape of a status line: FMail's under "Result of requested mutations:"
// ("- TAG ...... added"), husky's under its "Area ... Status" table head
// (" TAG ...... added"), MBSE's between its greeting and farewell (" - ...",
// " * ..."); the node status, the help hint and the sysop's own text around
// them say nothing of a line. Any other report is read whole.
std::vector<std::string> ReportLines(const std::vector<std::string>& body);

// A refusal of the whole request: a wrong password (PasswordRefused) or a
// node the hub does not serve (Refused, also when it says so before looking
// at the password); none otherwise.
struct WholeRefusal {
  RequestOutcome outcome = RequestOutcome::PasswordRefused;
  std::string words;  // the robot's line; empty for a password refusal (it may quote the password)
};
std::optional<WholeRefusal> FindWholeRefusal(std::string_view subject, const std::vector<std::string>& lines);

// What the answer lines say to one request line. For "+TAG" and "-TAG" the
// first line that names the tag as a whole word (any letter case) and says
// something known; a line that holds the tag alone takes the indented line
// after it. For "%COMMAND" the first line that names the command: Refused
// or Unrecognised when the robot says it would not or could not, else
// Answered, the robot's line kept. None when no line names it; Unrecognised
// with the robot's line when the lines name a tag but no phrase is known.
struct LineVerdict {
  RequestOutcome outcome = RequestOutcome::Waiting;
  std::string words;
};
std::optional<LineVerdict> ReadLineVerdict(std::string_view sentLine, const std::vector<std::string>& lines);

// The robot's line when an answer says it did nothing with the request
// ("No changes made.", SBBSecho's word for lines it skipped without a
// word); none otherwise.
std::optional<std::string> FindNothingDone(const std::vector<std::string>& lines);

}  // namespace zorblin
