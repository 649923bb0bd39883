#pragma once

#include <functional>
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
    if (action_) action_(calls_.back());
    return result_;
  }
  ChildResult RunCommandLine(const std::string& commandLine) override {
    calls_.push_back({commandLine, {}, true});
    if (action_) action_(calls_.back());
    return result_;
  }
  void SetResult(ChildResult result) { result_ = result; }
  // What the child does while it "runs" (writes a file, or lets the test
  // look at the screen it was handed).
  void SetAction(std::function<void(const Call&)> action) { action_ = std::move(action); }
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  ChildResult result_{true, 0, 0};
  std::function<void(const Call&)> action_;
  std::vector<Call> calls_;
};

}  // namespace zorblin::platform
