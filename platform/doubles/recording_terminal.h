#pragma once

#include <string>

#include "platform/terminal/terminal.h"

namespace zorblin::platform {

// Records what a program wrote to standard output (as a file or a pipe
// receives it: the bytes unchanged) and where its line output went.
class RecordingTerminal final : public Terminal {
 public:
  void SendLineOutputToStandardError() override { lineOutputOnStandardError_ = true; }
  void WriteStandardOutputText(std::string_view text) override { standardOutput_ += text; }
  void FlushStandardOutput() override {}
  void WriteStandardErrorLine(std::string_view text) override {
    standardError_ += text;
    standardError_ += '\n';
  }

  bool LineOutputOnStandardError() const { return lineOutputOnStandardError_; }
  const std::string& StandardOutput() const { return standardOutput_; }
  const std::string& StandardError() const { return standardError_; }

 private:
  bool lineOutputOnStandardError_ = false;
  std::string standardOutput_;
  std::string standardError_;
};

}  // namespace zorblin::platform
