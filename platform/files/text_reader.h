#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"

namespace zorblin::platform {

// Reads a DOS text file line by line, as a stream. A line ends at CR LF or
// at a lone LF (published lists often arrive with LF only); a Ctrl-Z ends the
// text; a line longer than the caller's limit gives its first characters and
// the rest of it is skipped. Bytes are passed on unchanged.
class TextReader {
 public:
  explicit TextReader(File file, std::size_t bufferSize = 256 * 1024);

  // True when no further line can be read: the end of the file or a Ctrl-Z.
  bool AtEnd();
  // The next line without its line end, cut to `maxChars` characters. The
  // view stays valid until the next call. At the end it is empty.
  std::string_view ReadLine(std::size_t maxChars = 255);
  void Close() { file_.Close(); }
  const File& Source() const { return file_; }

 private:
  void Fill();
  void Compact();
  std::string_view TakeLongLine(std::size_t maxChars);

  File file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool sourceDone_ = false;  // physical end reached, or a Ctrl-Z loaded
  std::string longLine_;
};

}  // namespace zorblin::platform
