#include "platform/doubles/test_machine.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zorblin::platform {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zorblin-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::Write(const std::string& relativeName, std::string_view bytes) const {
  const auto path = path_ / relativeName;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string ScratchDirectory::Read(const std::string& relativeName) const {
  std::ifstream in(path_ / relativeName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchDirectory::Exists(const std::string& relativeName) const {
  return std::filesystem::exists(path_ / relativeName);
}

TestMachine::TestMachine()
    : files(directory.Path(), environment),
      machine{console, keyboard, clock, speaker, environment, files, children, exitSteps, terminal} {}

}  // namespace zorblin::platform
