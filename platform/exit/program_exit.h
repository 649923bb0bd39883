#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorblin::platform {

// Ending the program with an exit code (DOS errorlevel). Thrown from anywhere,
// caught in main, which runs the exit steps, restores the terminal and
// returns the code. It is deliberately not a std::exception, so that no
// handler for errors swallows it.
class ProgramExit {
 public:
  explicit ProgramExit(int code) : code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// A failed file or system call, carrying its DOS error number (2 file not
// found, 3 path not found, 5 access denied, 100 short read, 101 short write).
// Unhandled, it ends the program with the run-time error report.
class DosError : public std::runtime_error {
 public:
  // `systemError` is the system's own error number (errno) where there was
  // one, 0 where not.
  DosError(int number, std::string operation, std::string fileName, int systemError = 0);
  int Number() const { return number_; }
  int SystemError() const { return systemError_; }
  const std::string& Operation() const { return operation_; }
  const std::string& FileName() const { return fileName_; }
  // "<operation> <file name>": where the error happened, for the report.
  std::string Location() const;

 private:
  int number_;
  std::string operation_;
  std::string fileName_;
  int systemError_ = 0;
};

// The system's own words for its error number ("No space left on device").
std::string SystemErrorText(int systemError);

// The line of the run-time error report: "Runtime error N at LOCATION."
std::string RuntimeErrorReport(const DosError& error);

// Steps registered at start-up that run at every end of the program, the
// newest first.
class ExitSteps {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // Runs every step once; a step that throws does not stop the others.
  void RunAll() noexcept;

 private:
  std::vector<std::function<void()>> steps_;
};

}  // namespace zorblin::platform
