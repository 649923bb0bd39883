#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/exit/program_exit.h"
#include "platform/files/file.h"

namespace zorblin {

namespace platform {
class FileSystem;
class Terminal;
}  // namespace platform

// A failure to write a .NFO text (to its file or to standard output), told
// apart from the other input/output failures of a run.
class NfoWriteError : public platform::DosError {
 public:
  explicit NfoWriteError(const platform::DosError& cause)
      : platform::DosError(cause.Number(), cause.Operation(), cause.FileName()) {}
};

// The lines of a .NFO text, each ended with CR LF, gathered and written in
// large pieces (an entry without its end mark can run to the end of a huge
// EList): to a file, or to standard output.
//
// A file is written beside its name under a temporary one and replaces the
// old file only when complete and on the disk, so a failed write (a full
// disk) leaves the old .NFO as it was and no temporary file behind.
class NfoOutput {
 public:
  // `fileName` must be a plain name (SafeNfoName), so the file lands in the
  // current directory.
  static NfoOutput CreateFile(const platform::FileSystem& files, std::string_view fileName);
  static NfoOutput StandardOutput(platform::Terminal& terminal);

  NfoOutput(NfoOutput&& other) noexcept;
  NfoOutput& operator=(NfoOutput&&) = delete;
  NfoOutput(const NfoOutput&) = delete;
  NfoOutput& operator=(const NfoOutput&) = delete;
  // An output never closed (a failed run) removes its temporary file.
  ~NfoOutput();

  // Failures raise NfoWriteError.
  void Line(std::string_view text);
  // Writes what is left and gives the file its name, or flushes standard
  // output. Failures raise NfoWriteError.
  void Close();

 private:
  NfoOutput(std::optional<platform::File> file, std::filesystem::path target, platform::Terminal* terminal);
  void WritePending();
  void Discard() noexcept;

  std::optional<platform::File> file_;
  std::filesystem::path target_;     // the .NFO file's own name
  std::filesystem::path temporary_;  // where it is written meanwhile
  platform::Terminal* terminal_ = nullptr;
  std::string pending_;
};

// "EList information for: <tag>"
std::string NfoHeadingLine(std::string_view tag);
// "<name>.NFO: product of Zorblin 1.0."
std::string NfoProgramLine(std::string_view nfoName);

}  // namespace zorblin
