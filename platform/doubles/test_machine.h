#pragma once

#include <filesystem>
#include <string>

#include "platform/doubles/fake_clock.h"
#include "platform/doubles/map_environment.h"
#include "platform/doubles/recording_child_runner.h"
#include "platform/doubles/recording_terminal.h"
#include "platform/doubles/scripted_keyboard.h"
#include "platform/machine.h"

namespace zorblin::platform {

// A fresh temporary directory, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file (bytes as given) below the directory; returns its path.
  std::filesystem::path Write(const std::string& relativeName, std::string_view bytes) const;
  // The whole content of a file below the directory ("" when missing).
  std::string Read(const std::string& relativeName) const;
  bool Exists(const std::string& relativeName) const;

 private:
  std::filesystem::path path_;
};

// A whole machine of test doubles around a scratch current directory: the
// console model, scripted keys, a recording clock and speaker, a test
// environment, a recording child runner and recorded standard output.
struct TestMachine {
  TestMachine();

  ScratchDirectory directory;
  TextConsole console;
  ScriptedKeyboard keyboard;
  FakeClock clock;
  RecordingSpeaker speaker;
  MapEnvironment environment;
  FileSystem files;
  RecordingChildRunner children;
  ExitSteps exitSteps;
  RecordingTerminal terminal;
  Machine machine;
};

}  // namespace zorblin::platform
