#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/mapped_window.h"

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
  // ForEachLine over a mapping of the whole file, so that no byte is copied
  // out of the page cache: for a list read whole at every start. Only from
  // the start of the file. `take` runs where a fault (the file cut short by
  // another program meanwhile) ends the pass by a jump: it may only copy
  // from the line into objects that outlive the pass. NotMapped: nothing was
  // read (a file too short or too long to be worth it, or one the system
  // will not map), use ForEachLine. Shrunk: drop what was taken and read the
  // file again. Done: the reader stands at the end, as after ForEachLine.
  enum class MappedPass { Done, NotMapped, Shrunk };
  template <class Take>
  MappedPass ForEachLineMapped(std::size_t maxChars, Take take) {
    if (begin_ != 0 || end_ != 0 || sourceDone_ || file_.Position() != 0) return MappedPass::NotMapped;
    const std::uint64_t size = file_.Size();
    if (size < kMappedPassMinimum || size > kMappedPassMaximum) return MappedPass::NotMapped;
    const auto window = MappedWindow::Map(file_, 0, static_cast<std::size_t>(size), MappedWindow::Use::Whole);
    if (!window) return MappedPass::NotMapped;
    std::size_t textEnd = window->Size();
    MappedReadGuard guard;
    const bool markEnds = endMark_ == EndMark::EndsText;
    if (!guard.Run(*window, [&] { textEnd = SplitLines(window->Data(), window->Size(), maxChars, markEnds, take); })) {
      return MappedPass::Shrunk;
    }
    sourceDone_ = true;
    if (textEnd < window->Size()) endMarkAt_ = textEnd;
    return MappedPass::Done;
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
  std::size_t Capacity() const { return capacity_; }
  std::optional<SkipResult> SkipMappedFromHere(std::string_view prefix, std::size_t wanted,
                                               std::uint64_t& linesPassed,
                                               const std::function<bool(std::uint64_t)>& progress);
  SkipResult SkipMapped(std::string_view prefix, std::size_t wanted, std::uint64_t& cursor,
                        std::uint64_t& linesPassed, const std::function<bool(std::uint64_t)>& progress);
  // Bytes past the capacity that block-wise scans may read (never used).
  static constexpr std::size_t kPadding = 64;
  // Below a buffer's worth a mapping saves nothing; far beyond any list, one
  // mapping of the whole file would take too much of the address space.
  static constexpr std::uint64_t kMappedPassMinimum = 256 * 1024;
  static constexpr std::uint64_t kMappedPassMaximum = std::uint64_t{1} << 30;
  // Gives `take` the lines of text[0, size) up to the first Ctrl-Z where
  // `markEnds`, as ForEachLine gives them; returns where the text ends (size,
  // or the Ctrl-Z's offset). The Ctrl-Z is looked for a stretch ahead of the
  // lines, while those bytes are still near at hand.
  template <class Take>
  static std::size_t SplitLines(const char* text, std::size_t size, std::size_t maxChars, bool markEnds,
                                Take& take) {
    constexpr std::size_t kStretch = 64 * 1024;
    std::size_t textEnd = size;
    // text[0, checked) holds no Ctrl-Z before textEnd; all of it, where a
    // Ctrl-Z is one more byte of its line.
    std::size_t checked = markEnds ? 0 : size;
    std::size_t at = 0;
    while (at < textEnd) {
      const void* newline = std::memchr(text + at, '\n', textEnd - at);
      std::size_t lineEnd = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - text) : textEnd;
      while (checked <= lineEnd && checked < textEnd) {
        const std::size_t stretch = std::min(std::max(kStretch, lineEnd + 1 - checked), textEnd - checked);
        if (const void* mark = std::memchr(text + checked, kEndOfTextByte, stretch)) {
          textEnd = static_cast<std::size_t>(static_cast<const char*>(mark) - text);
        }
        checked += stretch;
      }
      lineEnd = std::min(lineEnd, textEnd);
      if (lineEnd == at && at == textEnd) break;  // the Ctrl-Z begins a line: nothing is left
      std::string_view line(text + at, lineEnd - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      take(line.substr(0, maxChars));
      at = lineEnd + 1;
    }
    return textEnd;
  }
  static constexpr char kEndOfTextByte = 0x1A;
  void Compact();
  std::string_view TakeLongLine(std::size_t maxChars);

  File file_;
  // Left unset rather than zeroed: only what a read put there is looked at,
  // and a large list opened for its first lines costs no more than those.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool sourceDone_ = false;  // physical end reached, or a Ctrl-Z loaded
  EndMark endMark_;
  std::optional<std::uint64_t> endMarkAt_;  // the file offset of the Ctrl-Z that ended the text
  std::string longLine_;
  std::size_t mapWindow_;
};

}  // namespace zorblin::platform
