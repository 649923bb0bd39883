#pragma once

#include <string>
#include <string_view>

#include "nodelist/line_reader.h"
#include "nodelist/nodelist_crc.h"

namespace zorblin {

// A list with a nodediff laid over it, line by line and in memory: the
// diff's first line is the old list's first line (passed over here; the
// caller has matched them), then "Ann" takes the next nn lines of the diff,
// "Cnn" copies nn lines of the old list and "Dnn" passes over nn of them.
// The result's first line is the new list's, and the CRC of the rest is
// checked against it at the end. Where the diff does not fit (a command it
// cannot carry out, old lines left over, a CRC that does not match), Next
// ends and Problem says why.
class DiffedLines final : public LineSource {
 public:
  DiffedLines(LineSource& old, LineReader& diff);

  bool Next(std::string_view& line) override;
  int LineNumber() const override { return lineNumber_; }

  // Empty while the diff fits.
  const std::string& Problem() const { return problem_; }

 private:
  bool Fail(std::string problem);
  bool Emit(std::string_view& line);
  bool Finish();

  LineSource& old_;
  LineReader& diff_;
  long addLeft_ = 0;
  long copyLeft_ = 0;
  int lineNumber_ = 0;
  NodelistHeader header_;
  NodelistCrc crc_;
  std::string problem_;
  bool done_ = false;
};

// The first line of the list a diff makes: the line after its first "A"
// command. Empty when the diff has none within its first lines.
std::string DiffResultFirstLine(LineReader& diff);

}  // namespace zorblin
