#pragma once

#include <string>
#include <vector>

#include "platform/process/child_runner.h"

namespace zorblin::platform {

// Records the programs a test's program would have run.
class RecordingChildRunner final : public ChildRunner {
 public:
  struct Call {
    std::string program;
    std::vector<std::string> arguments;
    bool commandLine = false;
  };
  ChildResult Run(const std::string& program, const std::vector<std::string>& arguments) override {
    calls_.push_back({program, arguments, false});
    return result_;
  }
  ChildResult RunCommandLine(const std::string& commandLine) override {
    calls_.push_back({commandLine, {}, true});
    return result_;
  }
  void SetResult(ChildResult result) { result_ = result; }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  ChildResult result_{true, 0, 0};
  std::vector<Call> calls_;
};

}  // namespace zorblin::platform
