#pragma once

// The one fixture of the tests with real FidoNet software: nodes that run
// CrashMail (and binkd on loopback, where the test needs a mailer), each in
// a folder of its own in a scratch directory that the test's end removes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/vterm_session.h"
#include "tests/peer/peer_harness.h"

namespace zorblin::e2e {

class PeerNodesTest : public ::testing::Test {
 protected:
  using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

  enum class Needs { Crashmail, CrashmailAndBinkd };

  // Finds the programs the test needs and makes `folders` in each of `nodes`
  // under a new scratch directory named after `scratchName`. False when a
  // program is missing: the caller skips the test.
  bool MakeNodes(const std::string& scratchName, std::initializer_list<const char*> nodes,
                 std::initializer_list<const char*> folders, Needs needs = Needs::CrashmailAndBinkd) {
    crashmail_ = FindProgram("crashmail");
    binkd_ = FindProgram("binkd");
    if (!crashmail_ || (needs == Needs::CrashmailAndBinkd && !binkd_)) return false;
    std::string pattern = (std::filesystem::temp_directory_path() / (scratchName + "-XXXXXX")).string();
    root_ = ::mkdtemp(pattern.data());
    for (const char* node : nodes) {
      for (const char* folder : folders) std::filesystem::create_directories(root_ / node / folder);
    }
    return true;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

  std::string Dir(const std::string& node) const { return (root_ / node).string(); }

  std::string CommonPrefs(const std::string& node, const std::string& sysop) const {
    return CrashmailCommonPrefs(root_ / node, sysop);
  }

  // A program run to its end in `directory`, with no terminal.
  CapturedRun Run(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
                  const Environment& environment = {}) const {
    SessionOptions options;
    options.environment = environment;
    options.program = arguments.front();
    options.arguments.assign(arguments.begin() + 1, arguments.end());
    options.workingDirectory = directory;
    return RunWithoutTerminal(options, runBound_);
  }
  void Crashmail(const std::string& node, const std::string& command) const {
    const CapturedRun run = Run({crashmail_->string(), "SETTINGS", Dir(node) + "/crashmail.prefs", command}, root_ / node);
    ASSERT_TRUE(run.status.exited && run.status.code == 0)
        << node << " " << command << ": " << run.standardOutput << run.standardError;
  }
  // The sysop's binkd calls `hub`. binkd -p exits 0 even when the call
  // failed: only its log proves a session, done to `doneTo`. Gives the log
  // lines of this poll.
  std::string Poll(const std::string& hub, const std::string& doneTo) const {
    const std::string before = ReadAll(root_ / "node" / "binkd.log");
    const CapturedRun run = Run({binkd_->string(), "-p", "-P", hub, Dir("node") + "/binkd.conf"}, root_ / "node");
    EXPECT_TRUE(run.status.exited) << run.standardError;
    const std::string log = ReadAll(root_ / "node" / "binkd.log").substr(before.size());
    EXPECT_NE(log.find("done (to " + doneTo + ", OK"), std::string::npos) << log;
    return log;
  }

  std::optional<std::filesystem::path> crashmail_;
  std::optional<std::filesystem::path> binkd_;
  std::filesystem::path root_;
  std::chrono::milliseconds runBound_ = std::chrono::seconds(20);  // how long a program may run
};

}  // namespace zorblin::e2e
