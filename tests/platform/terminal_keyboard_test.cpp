#include "platform/keyboard/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/exit/program_exit.h"
#include "platform/terminal/screen_presenter.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/terminal/tty_modes.h"

namespace zorblin::platform {
namespace {

// Counts what the keyboard asked of the screen.
class CountingPresenter final : public ScreenPresenter {
 public:
  void Present() override { ++presents; }
  void PresentIfDue() override { ++duePresents; }
  void RingBell() override {}
  int presents = 0;
  int duePresents = 0;
};

// A pseudo-terminal: the program's side (`terminal`) and the user's (`user`).
struct PseudoTerminal {
  PseudoTerminal() {
    if (::openpty(&user, &terminal, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  }
  ~PseudoTerminal() {
    ::close(user);
    ::close(terminal);
  }
  void Type(std::string_view bytes) const { ASSERT_EQ(::write(user, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  termios Modes() const {
    termios modes{};
    ::tcgetattr(terminal, &modes);
    return modes;
  }
  int user = -1;
  int terminal = -1;
};

bool WaitForKey(Keyboard& keyboard) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!keyboard.KeyPressed()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(TerminalKeyboard, KeysTypedOnTheTerminalArriveAsPcKeys) {
  PseudoTerminal pty;
  TtyModes tty(pty.terminal);
  CountingPresenter presenter;
  TerminalKeyboard keyboard(tty, KeyDecoder(), presenter);
  EXPECT_FALSE(keyboard.KeyPressed());
  pty.Type("\x1b[5;5~a\r");
  ASSERT_TRUE(WaitForKey(keyboard));
  EXPECT_EQ(keyboard.ReadKeyCode(), keys::CtrlPageUp.Code());
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKeyCode(), keys::Enter.Code());
  EXPECT_GT(presenter.duePresents, 0);
}

TEST(TerminalKeyboard, WaitingShowsTheScreenFirstAndSettlesALoneEscape) {
  PseudoTerminal pty;
  TtyModes tty(pty.terminal);
  CountingPresenter presenter;
  TerminalKeyboard keyboard(tty, KeyDecoder(KeyDecoderSettings{25, TerminalDialect::Xterm}), presenter);
  pty.Type("\x1b");
  EXPECT_EQ(keyboard.ReadKeyCode(), keys::Escape.Code());
  EXPECT_GT(presenter.presents, 0);
}

TEST(TerminalKeyboard, KeyModeLastsUntilTheModesAreRestored) {
  PseudoTerminal pty;
  const termios before = pty.Modes();
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    TtyModes tty(pty.terminal);
    CountingPresenter presenter;
    TerminalKeyboard keyboard(tty, KeyDecoder(), presenter);
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);  // untouched until the first look for a key
    keyboard.KeyPressed();
    const termios keyMode = pty.Modes();
    EXPECT_EQ(keyMode.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
    EXPECT_EQ(keyMode.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_NE(keyMode.c_lflag & ISIG, 0u);   // Ctrl-C still interrupts in line mode
    EXPECT_NE(keyMode.c_oflag & OPOST, 0u);  // line output still gets CR LF
    tty.RestoreSaved();
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);
    tty.ApplyWanted();
    EXPECT_EQ(pty.Modes().c_lflag & ICANON, 0u);
    tty.LendToScreen();
    tty.RestoreSaved();
    keyboard.KeyPressed();  // the screen owns the modes now: the keyboard leaves them
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);
  }
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalKeyboard, WithoutATerminalNoKeyWaitsAndWaitingEndsTheProgram) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ASSERT_EQ(::write(pipeFds[1], "abc", 3), 3);
  TtyModes tty(pipeFds[0]);
  CountingPresenter presenter;
  TerminalKeyboard keyboard(tty, KeyDecoder(), presenter);
  EXPECT_FALSE(keyboard.KeyPressed());
  try {
    keyboard.ReadKey();
    ADD_FAILURE() << "waiting for a key without a terminal returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.Code(), 1);
  }
  // Nothing was read from the pipe.
  char bytes[4] = {};
  EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 3);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

TEST(TerminfoKeys, TheEntryOfAnOldTerminalTeachesTheDecoderItsKeys) {
  const auto sequences = TerminfoKeySequences("vt52");
  KeyDecoder decoder;
  for (const auto& [sequence, key] : sequences) decoder.AddSequence(sequence, key);
  decoder.Feed("\x1b" "A\x1b" "D\x1bP", 0);
  const auto keys = decoder.TakeKeys(0);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], keys::Up);
  EXPECT_EQ(keys[1], keys::Left);
  EXPECT_EQ(keys[2], keys::F(1));
  EXPECT_TRUE(TerminfoKeySequences("no-such-terminal-type").empty());
}

}  // namespace
}  // namespace zorblin::platform
