#pragma once

#include <string>
#include <string_view>

#include "platform/files/text_reader.h"

namespace zorblin {

struct Session;
class EchoTagList;

inline constexpr std::string_view kFidonetNaName = "FIDONET.NA";

// The tag of a FIDONET.NA line: its text up to and including the first
// blank, cut to 24 characters. The blank is kept so that an EList lookup
// does not also match longer tags; a line without a blank has no tag.
std::string FidonetNaTag(std::string_view line);
// The same as a view into the line, for a reader that keeps no copy.
std::string_view FidonetNaTagView(std::string_view line);

// The description of a line: the text from its first blank on without the
// leading blanks; the whole line when it has no blank.
std::string FidonetNaDescription(std::string_view line);

// LoadFidonetNa: every line of FIDONET.NA (FidonetNaPath + "FIDONET.NA")
// becomes one entry, in file order, with the progress line and its spinner.
// A missing file ends the program with " NOT FOUND!" and exit code 2. Lines
// beyond the table's 1200 are not stored; one line under the progress line
// says so.
void LoadFidonetNa(Session& session, EchoTagList& echos);

// A line of FIDONET.NA fetched again by its number; the file stays open as
// long as this object lives (while the echo's information window is shown).
class FetchedFidonetNaLine {
 public:
  FetchedFidonetNaLine(platform::TextReader reader, std::string line)
      : reader_(std::move(reader)), line_(std::move(line)) {}
  const std::string& Line() const { return line_; }

 private:
  platform::TextReader reader_;
  std::string line_;
};

// FetchFidonetNaLine: reads lines 0 .. index of FIDONET.NA (no existence
// test; a vanished file is a run-time error).
FetchedFidonetNaLine FetchFidonetNaLine(Session& session, int index);

}  // namespace zorblin
