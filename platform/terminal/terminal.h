#pragma once

#include <string_view>

namespace zorblin::platform {

// The program's standard streams as far as the programs themselves care.
// (The presenter that shows the console on the terminal sits behind the
// console; programs never talk to it.)
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Line-mode console output (banners, progress lines, messages) goes to
  // standard error from now on, leaving standard output to data.
  virtual void SendLineOutputToStandardError() = 0;
  // Writes bytes to standard output unchanged, bypassing the console.
  virtual void WriteStandardOutput(std::string_view bytes) = 0;
  // Flushes what WriteStandardOutput wrote; raises DosError 101 when it
  // cannot be written.
  virtual void FlushStandardOutput() = 0;
  // A line of its own on standard error (a warning beside the line output),
  // code page 437 bytes shown as the line output shows them. Best effort.
  virtual void WriteStandardErrorLine(std::string_view text) = 0;
};

}  // namespace zorblin::platform
