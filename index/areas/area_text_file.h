#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "index/areas/area_read.h"
#include "platform/files/text_reader.h"

namespace zorblin {

// Why a file of an area configuration cannot be used; raised inside the
// readers and turned into AreaRead::problem before it leaves them.
struct AreaFileProblem {
  std::string text;
};

// What the readers of one configuration share: the limits, and what has
// been spent of them so far.
struct AreaReadBudget {
  AreaReadLimits limits;
  std::uint64_t bytes = 0;
  int files = 0;
  std::string warning;  // the first over-long line met
};

// One text file of an area configuration, read line by line. Opening checks
// that it is an ordinary file within the byte budget; a NUL byte marks it as
// binary. Failures raise AreaFileProblem naming the file.
class AreaTextFile {
 public:
  AreaTextFile(const std::filesystem::path& path, AreaReadBudget& budget);
  AreaTextFile(const AreaTextFile&) = delete;
  AreaTextFile& operator=(const AreaTextFile&) = delete;

  bool AtEnd() { return reader_.AtEnd(); }
  // The next line, cut to the line limit (the first line cut is noted in the
  // budget's warning); tabs become blanks.
  std::string_view ReadLine();
  int LineNumber() const { return lineNumber_; }
  const std::filesystem::path& Path() const { return path_; }
  // "FILE line N: why", for a fault found on the line just read.
  [[noreturn]] void Fail(std::string_view why) const;

 private:
  std::filesystem::path path_;
  platform::TextReader reader_;
  AreaReadBudget& budget_;
  int lineNumber_ = 0;
  std::string line_;
};

// Adds a tag read from `file`, with its zones and links, within the
// budget's area limit.
void AddAreaTag(AreaTags& tags, std::string_view tag, const AreaTextFile& file, const AreaReadBudget& budget,
                const std::vector<std::uint16_t>& zones = {}, const std::vector<FidoAddress>& links = {});

}  // namespace zorblin

namespace zorblin {

// Runs a reader on a fresh budget and turns its AreaFileProblem into the
// result's problem, so that no failure leaves a reader as an exception.
template <typename Reader>
AreaRead ReadWithinLimits(const AreaReadLimits& limits, Reader&& reader) {
  AreaRead result;
  AreaReadBudget budget;
  budget.limits = limits;
  try {
    reader(budget, result.tags);
    result.warning = std::move(budget.warning);
  } catch (const AreaFileProblem& problem) {
    result.tags = AreaTags{};
    result.problem = problem.text;
  }
  return result;
}

}  // namespace zorblin
