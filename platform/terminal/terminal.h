#pragma once

#include <string_view>

#include "platform/console/text_charset.h"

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
  // Writes text of the PC's code page (lines as a file holds them) to
  // standard output, bypassing the console. Into a file or a pipe it goes
  // byte for byte as it stands; on a terminal as the glyphs it shows on the
  // PC, in the terminal's encoding as the line output has it (CR, LF and TAB
  // acting), so that no byte of it is taken for a control sequence.
  virtual void WriteStandardOutputText(std::string_view text) = 0;
  // The text written to standard output is of `charset` instead (a list of
  // another code page): on a terminal its characters are shown as the
  // screen shows them; into a file or a pipe it still goes byte for byte.
  virtual void SetStandardOutputCharset(TextCharset charset) { static_cast<void>(charset); }
  // Flushes what WriteStandardOutputText wrote; raises DosError 101 when it
  // cannot be written.
  virtual void FlushStandardOutput() = 0;
  // A line of its own on standard error (a warning beside the line output),
  // code page 437 bytes shown as the line output shows them. Best effort.
  virtual void WriteStandardErrorLine(std::string_view text) = 0;
};

}  // namespace zorblin::platform
