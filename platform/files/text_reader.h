#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace zorblin::platform {

// Reads a DOS text file line by line, as a stream. A line ends at CR LF or
// at a lone LF (published lists often arrive with LF only); a Ctrl-Z ends the
// text (the DOS rule) unless the format has no such rule; a line longer than
// the caller's limit gives its first characters and the rest of it is
// skipped. Bytes are passed on unchanged.
class TextReader {
 public:
  // Whether a Ctrl-Z ends the text (EndsText) or is one more byte of its line.
  enum class EndMark { EndsText, IsText };

  // `mapWindow`: SkipToLineStartingWith maps the file this many bytes at a
  // time instead of reading it (0: never).
  explicit TextReader(File file, std::size_t bufferSize = 256 * 1024, std::size_t mapWindow = 4 << 20,
                      EndMark endMark = EndMark::EndsText);

  // True when no further line can be read: the end of the file or a Ctrl-Z.
  bool AtEnd();
  // Once AtEnd: the lines after the Ctrl-Z that ended the text which hold
  // more than blanks and Ctrl-Z bytes (the text after the mark on its own
  // line counts as one); 0 when no mark ended it. Reads the rest of the file.
  std::uint64_t LinesAfterEndMark();
  // The next line without its line end, cut to `maxChars` characters. The
  // view stays valid until the next call. At the end it is empty.
  std::string_view ReadLine(std::size_t maxChars = 255);
  // The whole lines the buffer holds from here, as one text, each with its
  // LF (the text's last line perhaps without); at the end, nothing. A line
  // longer than the buffer comes alone, cut as ReadLine cuts it.
  std::string_view ReadLines(std::size_t maxChars = 255);
  // `take` is given every line from here to the end, as ReadLine gives
  // them, at the speed of the buffer rather than a call a line.
  template <class Take>
  void ForEachLine(std::size_t maxChars, Take take) {
    for (std::string_view lines = ReadLines(maxChars); !lines.empty(); lines = ReadLines(maxChars)) {
      if (lines.data() == longLine_.data()) {
        take(lines.substr(0, lines.size() - 1));  // cut already, its CR kept as ReadLine keeps it
        continue;
      }
      while (!lines.empty()) {
        const std::size_t newline = lines.find('\n');
        std::string_view line = lines.substr(0, newline);
        lines.remove_prefix(newline == std::string_view::npos ? lines.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        take(line.substr(0, maxChars));
      }
    }
  }
  // Passes over lines up to the first that begins with `prefix` and is at
  // least `minLength` characters long (both as ReadLine would return it when
  // cut to `maxChars`); the next ReadLine returns that line. The search runs
  // at the memory's speed rather than line by line, over mapped windows of
  // the file where it is long enough. `linesPassed` counts the lines passed
  // over; `progress` hears that count after every buffer's worth and stops
  // the search by returning false.
  enum class SkipResult { Found, End, Stopped };
  SkipResult SkipToLineStartingWith(std::string_view prefix, std::size_t minLength, std::size_t maxChars,
                                    std::uint64_t& linesPassed, const std::function<bool(std::uint64_t)>& progress);
  void Close() { file_.Close(); }
  const File& Source() const { return file_; }

 private:
  void Fill();
  std::size_t Capacity() const { return buffer_.size() - kPadding; }
  std::optional<SkipResult> SkipMappedFromHere(std::string_view prefix, std::size_t wanted,
                                               std::uint64_t& linesPassed,
                                               const std::function<bool(std::uint64_t)>& progress);
  SkipResult SkipMapped(std::string_view prefix, std::size_t wanted, std::uint64_t& cursor,
                        std::uint64_t& linesPassed, const std::function<bool(std::uint64_t)>& progress);
  // Bytes past the capacity that block-wise scans may read (never used).
  static constexpr std::size_t kPadding = 64;
  void Compact();
  std::string_view TakeLongLine(std::size_t maxChars);

  File file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool sourceDone_ = false;  // physical end reached, or a Ctrl-Z loaded
  EndMark endMark_;
  std::optional<std::uint64_t> endMarkAt_;  // the file offset of the Ctrl-Z that ended the text
  std::string longLine_;
  std::size_t mapWindow_;
};

}  // namespace zorblin::platform
