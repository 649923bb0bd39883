#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace zorblin::platform {

// Removes the regular files of `directory` named "<prefix>...<suffix>" that
// were last changed more than `age` ago: what runs killed before they could
// clean up left behind. Younger ones may belong to a run still going.
// Failures are ignored; returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& directory, std::string_view prefix,
                           std::string_view suffix, std::chrono::seconds age);

// While it lives, a temporary file is removed when a signal ends the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT): the handler unlinks the file, puts
// back the handler it found (the terminal's, which restores the screen) and
// lets the signal go on to it, so the program still ends as the signal says.
// Signals ignored when it starts stay ignored.
//
// A signal handler cannot reach the objects of the run, so the path waits in
// process-wide storage prepared in advance; one guard at a time.
class RemoveOnSignal {
 public:
  explicit RemoveOnSignal(const std::filesystem::path& path);
  ~RemoveOnSignal();
  RemoveOnSignal(const RemoveOnSignal&) = delete;
  RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
};

}  // namespace zorblin::platform
