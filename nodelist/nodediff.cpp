/*
 * Lays a nodediff over an old list as the list is pulled, one line per call. Each Next call
 * returns either a line taken from the diff (an A command) or a line copied from the old list (a C
 * command). A D command reads and drops old lines while the next command is being looked for. Emit
 * parses the first line returned as the new header and feeds every later line into the CRC. Finish
 * checks that the old list is used up and the CRC matches, and Fail keeps only the first problem.
 */
#include "nodelist/nodediff.h"

namespace zorblin {

namespace {

// One command line of the diff; count is how many lines it acts on.
struct Command {
  char kind = 0;  // 'A', 'C' or 'D'; 0 when the line is no command
  long count = 0;
};

// Trailing blanks are cut, then a letter of any case must be followed by one to six digits, so
// count stays at or below 999999. Example: "c12 " gives {'C', 12}, while "A", "X5" or "" give kind
// 0.
Command ReadCommand(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.size() < 2 || line.size() > 7) return {};
  const char kind = static_cast<char>(line[0] >= 'a' && line[0] <= 'z' ? line[0] - 'a' + 'A' : line[0]);
  if (kind != 'A' && kind != 'C' && kind != 'D') return {};
  long count = 0;
  for (const char c : line.substr(1)) {
    if (c < '0' || c > '9') return {};
    count = count * 10 + (c - '0');
  }
  return {kind, count};
}

}  // namespace

DiffedLines::DiffedLines(LineSource& old, LineReader& diff) : old_(old), diff_(diff) {
  std::string_view first;
  // The diff's first line repeats the old list's first line and is dropped. A diff with no lines
  // fails here, so the first Next call already returns false.
  if (!diff_.Next(first)) Fail("it is empty");
}

// Returns false so callers can write `return Fail(...)`. Once done_ is set, every later Next
// returns false.
bool DiffedLines::Fail(std::string problem) {
  if (problem_.empty()) problem_ = std::move(problem);
  done_ = true;
  return false;
}

bool DiffedLines::Emit(std::string_view& line) {
  // The first line returned is the new header that carries the expected CRC, so it is kept out of
  // the CRC itself.
  if (++lineNumber_ == 1) {
    header_ = ParseNodelistHeader(line);
  } else {
    crc_.AddLine(line);
  }
  return true;
}

// Runs once the diff has no more lines. An old line still unread means the diff did not cover the
// whole list. It returns false in every case, and the CRC is compared only when the header gave
// one.
bool DiffedLines::Finish() {
  std::string_view left;
  if (old_.Next(left)) return Fail("it leaves lines of the list unused");
  done_ = true;
  if (lineNumber_ == 0) return Fail("it makes an empty list");
  if (header_.crc && *header_.crc != crc_.Value()) {
    return Fail("the list it makes has the CRC " + std::to_string(crc_.Value()) + ", its first line says " +
                std::to_string(*header_.crc));
  }
  return false;
}

bool DiffedLines::Next(std::string_view& line) {
  while (!done_) {
    // Counts are drained one line per call before another command is read. Since a command is read
    // only when both counts are zero, at most one is ever nonzero.
    if (addLeft_ > 0) {
      --addLeft_;
      if (!diff_.Next(line)) return Fail("it ends inside an A command");
      return Emit(line);
    }
    if (copyLeft_ > 0) {
      --copyLeft_;
      if (!old_.Next(line)) return Fail("it copies past the end of the list");
      return Emit(line);
    }
    std::string_view text;
    if (!diff_.Next(text)) return Finish();
    if (text.empty()) continue;
    const Command command = ReadCommand(text);
    if (command.kind == 0) return Fail("line " + std::to_string(diff_.LineNumber()) + " is not a command");
    if (command.kind == 'A') addLeft_ = command.count;
    if (command.kind == 'C') copyLeft_ = command.count;
    // Example: "D3" reads and drops three old lines, and the loop goes on to the next command
    // without returning a line.
    for (long i = 0; command.kind == 'D' && i < command.count; ++i) {
      std::string_view skipped;
      if (!old_.Next(skipped)) return Fail("it deletes past the end of the list");
    }
  }
  return false;
}

// Drops the old header, then reads up to eight lines; the line after the first A with a nonzero
// count is returned. A line that is not a command (a blank one included) before that gives an
// empty result.
std::string DiffResultFirstLine(LineReader& diff) {
  std::string_view line;
  if (!diff.Next(line)) return {};
  for (int i = 0; i < 8 && diff.Next(line); ++i) {
    const Command command = ReadCommand(line);
    if (command.kind == 'A' && command.count > 0 && diff.Next(line)) return std::string(line);
    if (command.kind == 0) return {};
  }
  return {};
}

}  // namespace zorblin
