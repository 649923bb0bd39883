#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "common/config/config_record.h"
#include "common/session.h"
#include "platform/doubles/test_machine.h"

namespace zorblin::fuzz {

// The bytes of an input as text.
inline std::string_view AsText(std::span<const std::uint8_t> input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// A fresh program run in a scratch directory with the default configuration.
struct FuzzRun {
  FuzzRun() : session(machine.machine) { SetConfigDefaults(session.config); }
  platform::TestMachine machine;
  Session session;
};

// The names in a directory, whatever they are.
inline std::set<std::string> NamesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    names.insert(it->path().filename().string());
  }
  return names;
}

}  // namespace zorblin::fuzz
