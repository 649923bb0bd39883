#include "platform/exit/program_exit.h"

#include <system_error>

namespace zorblin::platform {

DosError::DosError(int number, std::string operation, std::string fileName, int systemError)
    : std::runtime_error(operation + " " + fileName + ": DOS error " + std::to_string(number)),
      number_(number),
      operation_(std::move(operation)),
      fileName_(std::move(fileName)),
      systemError_(systemError) {}

std::string SystemErrorText(int systemError) { return std::generic_category().message(systemError); }

std::string DosError::Location() const {
  return fileName_.empty() ? operation_ : operation_ + " " + fileName_;
}

std::string RuntimeErrorReport(const DosError& error) {
  return "Runtime error " + std::to_string(error.Number()) + " at " + error.Location() + ".";
}

void ExitSteps::RunAll() noexcept {
  while (!steps_.empty()) {
    auto step = std::move(steps_.back());
    steps_.pop_back();
    try {
      step();
    } catch (...) {
      // An exit step must not keep the others from running.
    }
  }
}

}  // namespace zorblin::platform
