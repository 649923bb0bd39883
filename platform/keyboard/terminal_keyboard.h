#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/keyboard.h"

namespace zorblin::platform {

class ScreenPresenter;
class TtyModes;

// The keyboard of the terminal on standard input. Bytes are read with
// read(2) after poll(2) says they are there, and decoded into PC keys.
//
// "Is a key waiting?" never blocks and usually costs no system call: the
// terminal is polled at most every few milliseconds (timed with the coarse
// monotonic clock, a few nanoseconds a read), so a loop that asks once per
// line of a large file stays fast. Waiting for a key shows the screen first and then sleeps in poll(2).
//
// In the full screen's raw modes the user's suspend key (Ctrl-Z unless set
// otherwise) arrives as a byte and no screen gives it a meaning: it stops
// the program as it does in the shell's modes (the stop handler gives the
// terminal back; the next frame after the continue redraws it).
//
// When standard input is not a terminal nothing is ever read from it: no key
// is ever waiting, and waiting for one ends the program (exit code 1) with a
// message on standard error, since no key can come.
class TerminalKeyboard final : public Keyboard {
 public:
  TerminalKeyboard(TtyModes& tty, KeyDecoder decoder, ScreenPresenter& presenter);

 protected:
  void Collect(bool wait) override;

 private:
  // Reads what the terminal has, waiting up to `timeoutMs` (-1: no limit).
  void ReadInput(int timeoutMs);
  void TakeDecodedKeys(std::int64_t nowMs);
  // Bytes the terminal sent, to the decoder; the suspend key stops the
  // program where it stands among them.
  void FeedTyped(std::string_view bytes, std::int64_t nowMs);
  // The keys typed while the screen was asking the terminal something; true
  // when a key is waiting now.
  bool TakeTypedAhead();

  TtyModes& tty_;
  KeyDecoder decoder_;
  ScreenPresenter& presenter_;
  std::int64_t lastPollMs_ = -1000;
};

}  // namespace zorblin::platform
