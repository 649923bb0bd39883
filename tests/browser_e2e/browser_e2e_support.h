#pragma once

// What the browser's end-to-end tests share: a scratch directory that holds
// a copy of the demo data and is removed afterwards, and the waits that keep
// keys in step with the screen.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/config/config_record.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"
#include "tests/e2e/support/vterm_session.h"

namespace zorblin::e2e {

// A new directory under the temporary directory, named from `pattern`
// (ending in XXXXXX), holding the demo files named (all of them when none
// is named).
class DemoScratchDirectory {
 public:
  explicit DemoScratchDirectory(const std::string& pattern, std::initializer_list<const char*> files = {}) {
    std::string name = (std::filesystem::temp_directory_path() / pattern).string();
    path_ = ::mkdtemp(name.data());
    if (files.size() == 0) {
      for (const auto& entry : std::filesystem::directory_iterator(ZORBLIN_DEMO_DATA)) {
        std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
      }
    }
    for (const char* file : files) std::filesystem::copy_file(std::filesystem::path(ZORBLIN_DEMO_DATA) / file, path_ / file);
  }
  ~DemoScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  DemoScratchDirectory(const DemoScratchDirectory&) = delete;
  DemoScratchDirectory& operator=(const DemoScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

// The demo system's configuration in `directory`, with a netmail directory
// and the first `hubCount` of its two hubs.
inline void WriteDemoConfig(const std::filesystem::path& directory, int hubCount) {
  std::filesystem::create_directory(directory / "netmail");
  ConfigRecord config;
  SetConfigDefaults(config);
  config.sysopName = "Demo Sysop";
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "DEMOPASS"};
  config.hubs[1] = {{2, 250, 12, 0}, "AreaMgr", "SECOND"};
  config.hubCount = static_cast<std::uint8_t>(hubCount);
  platform::MapEnvironment environment;
  WriteConfig(platform::FileSystem(directory, environment), config);
}

// A scratch copy of the demo data with a configuration of two hubs.
class DemoDirectory : public DemoScratchDirectory {
 public:
  DemoDirectory() : DemoScratchDirectory("zorblin-e2e-XXXXXX") { WriteDemoConfig(Path(), 2); }
};

// A test that reads the screen after each key lets the program answer one
// key before it sends the next: it waits for the first output (however late
// a loaded machine schedules it), then for the rest.
inline void PressAndSettle(VtermSession& s, const std::function<void()>& key) {
  using namespace std::chrono_literals;
  const std::size_t before = s.TerminalOutput().size();
  key();
  s.WaitUntil([&] { return s.TerminalOutput().size() > before; }, 2s);
  s.Settle(30ms);
}

// Waits until the echo list and its help line are on the screen.
// (Anywhere: a small terminal leaves out rows of background above them.)
inline void WaitForList(VtermSession& s) {
  ASSERT_TRUE(s.WaitForText("Available Echos")) << s.Dump();
  ASSERT_TRUE(s.WaitForText("ESC - EXIT!")) << s.Dump();
  s.Settle();
}

}  // namespace zorblin::e2e
