#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
class Terminal;
}  // namespace platform

// The lines of a .NFO text, each ended with CR LF, gathered and written in
// large pieces (an entry without its end mark can run to the end of a huge
// EList): to a file, or to standard output.
class NfoOutput {
 public:
  // Creates the file, or empties it when it exists. `fileName` must be a
  // plain name (SafeNfoName), so the file lands in the current directory.
  static NfoOutput CreateFile(const platform::FileSystem& files, std::string_view fileName);
  static NfoOutput StandardOutput(platform::Terminal& terminal);

  void Line(std::string_view text);
  // Writes what is left and closes the file, or flushes standard output.
  // Failures raise DosError.
  void Close();

 private:
  NfoOutput(std::optional<platform::File> file, platform::Terminal* terminal);
  void WritePending();

  std::optional<platform::File> file_;
  platform::Terminal* terminal_ = nullptr;
  std::string pending_;
};

// "EList information for: <tag>"
std::string NfoHeadingLine(std::string_view tag);
// "<name>.NFO: product of Zorblin 1.0."
std::string NfoProgramLine(std::string_view nfoName);

}  // namespace zorblin
