#include "platform/keyboard/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/clock/monotonic_ms.h"
#include "platform/exit/program_exit.h"
#include "platform/tty/screen_presenter.h"
#include "platform/tty/tty_modes.h"

namespace zorblin::platform {

namespace {

// How often "is a key waiting?" looks at the terminal: rarely enough that a
// busy loop asking it spends its time working, often enough that Esc stops
// the loop at once as far as a person can tell. (The coarse clock moves in
// steps of a few milliseconds.)
constexpr std::int64_t kPollIntervalMs = 4;

[[noreturn]] void NoKeyCanCome(std::string_view why) {
  std::string message = "No key can be read: ";
  message += why;
  message += "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
  throw ProgramExit(1);
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(TtyModes& tty, KeyDecoder decoder, ScreenPresenter& presenter)
    : tty_(tty), decoder_(std::move(decoder)), presenter_(presenter) {}

void TerminalKeyboard::Collect(bool wait) {
  if (!tty_.IsTerminal()) {
    if (wait) NoKeyCanCome("standard input is not a terminal.");
    return;
  }
  if (!wait) {
    // The hot path: one cheap clock read, then back to work.
    const std::int64_t now = CoarseMonotonicMs();
    if (now - lastPollMs_ < kPollIntervalMs) {
      if (decoder_.Waiting()) TakeDecodedKeys(MonotonicMs());  // a lone ESC may have settled
      return;
    }
    lastPollMs_ = now;
    tty_.WantKeyMode();
    presenter_.PresentIfDue();
    TakeTypedAhead();
    if (decoder_.Waiting()) TakeDecodedKeys(MonotonicMs());
    ReadInput(0);
    return;
  }
  tty_.WantKeyMode();
  presenter_.Present();
  if (TakeTypedAhead()) return;
  int timeoutMs = -1;
  if (decoder_.Waiting()) {
    // A lone ESC: wait no longer than it takes to settle.
    timeoutMs = static_cast<int>(std::max<std::int64_t>(0, decoder_.SettleTime() - MonotonicMs()));
  }
  ReadInput(timeoutMs);
  if (decoder_.Waiting()) TakeDecodedKeys(MonotonicMs());
}

void TerminalKeyboard::ReadInput(int timeoutMs) {
  pollfd input{tty_.Fd(), POLLIN, 0};
  const int ready = ::poll(&input, 1, timeoutMs);
  // Interrupted (a window size change): the caller looks again and shows the
  // screen at its new size first.
  if (ready <= 0) return;
  std::array<char, 512> bytes{};
  const ssize_t n = ::read(tty_.Fd(), bytes.data(), bytes.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal hung up under us: there is nobody left to press a key.
  if (n <= 0) NoKeyCanCome("the terminal is gone.");
  FeedTyped(std::string_view(bytes.data(), static_cast<std::size_t>(n)), MonotonicMs());
}

void TerminalKeyboard::FeedTyped(std::string_view bytes, std::int64_t nowMs) {
  if (const auto suspend = tty_.SuspendKey()) {
    for (auto at = bytes.find(static_cast<char>(*suspend)); at != std::string_view::npos;
         at = bytes.find(static_cast<char>(*suspend))) {
      decoder_.Feed(bytes.substr(0, at), nowMs);
      TakeDecodedKeys(nowMs);
      // To the whole process group, as the terminal sends it.
      ::kill(0, SIGTSTP);
      bytes.remove_prefix(at + 1);
    }
  }
  decoder_.Feed(bytes, nowMs);
  TakeDecodedKeys(nowMs);
}

bool TerminalKeyboard::TakeTypedAhead() {
  const std::string typed = presenter_.TakeTypedAhead();
  if (!typed.empty()) FeedTyped(typed, MonotonicMs());
  return !QueueEmpty();
}

void TerminalKeyboard::TakeDecodedKeys(std::int64_t nowMs) {
  for (const KeyPress& key : decoder_.TakeKeys(nowMs)) Push(key);
  if (const std::string late = decoder_.TakeReports(); !late.empty()) presenter_.TakeLateAnswers(late);
}

}  // namespace zorblin::platform
