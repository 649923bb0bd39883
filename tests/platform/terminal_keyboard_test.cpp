/*
 * Drives TerminalKeyboard over a real pseudo-terminal: bytes written on the user's side reach the
 * side wrapped by TtyModes, and the keyboard decodes them into PC keys. CountingPresenter stands
 * in for the screen: it counts presents and can hand over bytes "typed ahead" while the terminal
 * was queried. Further tests put the terminal modes through their owners in turn and use a pipe in
 * place of a terminal. The last part checks KeyDecoder against byte sequences for several TERMs,
 * each with its built-in forms plus that TERM's terminfo keys.
 */
#include "platform/keyboard/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

#include "platform/exit/program_exit.h"
#include "platform/tty/screen_presenter.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/tty/tty_modes.h"

namespace zorblin::platform {
namespace {

// Counts what the keyboard asked of the screen.
class CountingPresenter final : public ScreenPresenter {
 public:
  // Present counts full presents and PresentIfDue counts due ones; the tests check these counts to
  // see that waiting for a key shows the screen.
  void Present() override { ++presents; }
  void PresentIfDue() override { ++duePresents; }
  void RingBell() override {}
  // Each call hands over the pending bytes and leaves the field empty. A second call returns
  // nothing unless the test refills typedAhead.
  std::string TakeTypedAhead() override { return std::exchange(typedAhead, std::string()); }
  int presents = 0;
  int duePresents = 0;
  std::string typedAhead;  // as if read while the terminal was asked
};

// A pseudo-terminal: the program's side (`terminal`) and the user's (`user`).
struct PseudoTerminal {
  // openpty returns the controlling side first. The test writes to it (`user`), and the other side
  // (`terminal`) is what TtyModes and the keyboard see. Without a pty no test can run, so failure
  // throws.
  PseudoTerminal() {
    if (::openpty(&user, &terminal, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
  }
  ~PseudoTerminal() {
    ::close(user);
    ::close(terminal);
  }
  // Returns void because gtest's ASSERT macros may only be used in void functions. A short write
  // fails the test.
  void Type(std::string_view bytes) const { ASSERT_EQ(::write(user, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // Reads the modes of the program's side. If tcgetattr fails, the struct stays zeroed.
  termios Modes() const {
    termios modes{};
    ::tcgetattr(terminal, &modes);
    return modes;
  }
  int user = -1;
  int terminal = -1;
};

// Bytes written on one side of the pty reach the other asynchronously, so this polls every
// millisecond. After 5 s it gives up and returns false, so a lost key fails the test instead of
// hanging it.
bool WaitForKey(Keyboard& keyboard) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!keyboard.KeyPressed()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// One write carries Ctrl-PgUp, 'a' and CR, and they come out as three keys in order. The CR
// arrives as Enter because key mode clears ICRNL. Polling for a key also lets the presenter show
// any due update.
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

TEST(TerminalKeyboard, KeysTypedWhileTheTerminalWasAskedComeBeforeTheOnesTypedAfter) {
  PseudoTerminal pty;
  TtyModes tty(pty.terminal);
  CountingPresenter presenter;
  // The typed-ahead bytes are Down. They must be read before the 'a' typed on the pty afterwards.
  presenter.typedAhead = "\x1bOB";  // Down
  TerminalKeyboard keyboard(tty, KeyDecoder(), presenter);
  pty.Type("a");
  EXPECT_EQ(keyboard.ReadKeyCode(), keys::Down.Code());
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  // Waiting never blocks on the terminal while such a key is there.
  presenter.typedAhead = "q";
  EXPECT_EQ(keyboard.ReadKey(), 'q');
  EXPECT_FALSE(keyboard.KeyPressed());
}

TEST(TerminalKeyboard, WaitingShowsTheScreenFirstAndSettlesALoneEscape) {
  PseudoTerminal pty;
  TtyModes tty(pty.terminal);
  CountingPresenter presenter;
  // A 25 ms escape delay: a lone ESC with nothing after it is settled as Escape once the delay
  // runs out. The blocking read presents the screen before it waits.
  TerminalKeyboard keyboard(tty, KeyDecoder(KeyDecoderSettings{25, TerminalDialect::Xterm}), presenter);
  pty.Type("\x1b");
  EXPECT_EQ(keyboard.ReadKeyCode(), keys::Escape.Code());
  EXPECT_GT(presenter.presents, 0);
}

TEST(TerminalKeyboard, ASequenceWhoseRestComesLateIsStillOneKey) {
  // A slow link: the rest of Ctrl-PgUp arrives 100 ms after ESC [, well
  // past the 25 ms a lone ESC waits.
  PseudoTerminal pty;
  TtyModes tty(pty.terminal);
  CountingPresenter presenter;
  // Settings for TERM=xterm with ESCDELAY unset.
  TerminalKeyboard keyboard(tty, KeyDecoder(KeyDecoderSettingsFor("xterm", std::nullopt)), presenter);
  pty.Type("\x1b[5");
  // The lambda captures pty by reference, so it must be joined before pty is destroyed.
  // ReadKeyCode can only return after the rest has arrived, because the first key must be
  // CtrlPageUp and not an Escape followed by '[' and '5'.
  std::thread rest([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty.Type(";5~x");
  });
  const std::uint16_t first = keyboard.ReadKeyCode();
  rest.join();
  EXPECT_EQ(first, keys::CtrlPageUp.Code());
  ASSERT_TRUE(WaitForKey(keyboard));
  EXPECT_EQ(keyboard.ReadKey(), 'x');
}

TEST(TerminalKeyboard, KeyModeLastsUntilTheModesAreRestored) {
  PseudoTerminal pty;
  // A fresh pty starts in canonical mode; the test relies on this to see each change.
  const termios before = pty.Modes();
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    TtyModes tty(pty.terminal);
    CountingPresenter presenter;
    TerminalKeyboard keyboard(tty, KeyDecoder(), presenter);
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);  // untouched until the first look for a key
    // The first look for a key switches to key mode: no line editing, no echo, no IEXTEN, no
    // CR-to-NL and no XON/XOFF, while ISIG and OPOST stay on.
    keyboard.KeyPressed();
    const termios keyMode = pty.Modes();
    EXPECT_EQ(keyMode.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
    EXPECT_EQ(keyMode.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_NE(keyMode.c_lflag & ISIG, 0u);   // Ctrl-C still interrupts in line mode
    EXPECT_NE(keyMode.c_oflag & OPOST, 0u);  // line output still gets CR LF
    tty.RestoreSaved();
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);
    // ApplyWanted puts key mode back after RestoreSaved.
    tty.ApplyWanted();
    EXPECT_EQ(pty.Modes().c_lflag & ICANON, 0u);
    // Once the modes are lent to the screen, the keyboard no longer applies key mode, even after
    // RestoreSaved.
    tty.LendToScreen();
    tty.RestoreSaved();
    keyboard.KeyPressed();  // the screen owns the modes now: the keyboard leaves them
    EXPECT_NE(pty.Modes().c_lflag & ICANON, 0u);
  }
  // Leaving the scope must bring the local and input flags back to their original values.
  const termios after = pty.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(TerminalKeyboard, WithoutATerminalNoKeyWaitsAndWaitingEndsTheProgram) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  ASSERT_EQ(::write(pipeFds[1], "abc", 3), 3);
  // A pipe has bytes waiting but is no terminal. KeyPressed must report nothing, and a blocking
  // read must end the program with code 1 rather than read the pipe.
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
  // All three bytes are still there, so the keyboard never consumed them.
  EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 3);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

// The bytes real terminals sent for each key the programs use, pressed
// through the X keyboard with the modes the programs set (keypad in
// application mode, xterm's "meta sends escape"), decoded as the programs
// decode them: with the built-in forms and the TERM's terminfo entry.
struct MeasuredKey {
  const char* term;
  const char* key;
  const char* bytes;
  // A PcKey has a character and a scan code. {0, 0} is the expected result when the bytes give no
  // PC key at all.
  PcKey expected;
};
// A key with no character and only the given scan code, for extended keys that have no name in
// keys::.
constexpr PcKey Ext(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }
const MeasuredKey kMeasuredKeys[] = {
    {"xterm", "Up", "\x1bOA", keys::Up},                {"xterm", "PgDn", "\x1b[6~", keys::PageDown},
    {"xterm", "Home", "\x1bOH", keys::Home},            {"xterm", "End", "\x1bOF", keys::End},
    {"xterm", "Ins", "\x1b[2~", keys::Insert},          {"xterm", "Del", "\x1b[3~", keys::Delete},
    {"xterm", "F1", "\x1bOP", keys::F(1)},              {"xterm", "F10", "\x1b[21~", keys::F(10)},
    {"xterm", "Alt-F1", "\x1b[1;3P", keys::AltF(1)},    {"xterm", "Alt-F10", "\x1b[21;3~", keys::AltF(10)},
    {"xterm", "Ctrl-PgUp", "\x1b[5;5~", keys::CtrlPageUp}, {"xterm", "Ctrl-PgDn", "\x1b[6;5~", keys::CtrlPageDown},
    {"xterm", "Ctrl-End", "\x1b[1;5F", keys::CtrlEnd},  {"xterm", "Shift-F2", "\x1b[1;2Q", keys::ShiftF2},
    {"xterm", "Alt-X", "\x1bx", keys::AltX},            {"xterm", "Alt-S", "\x1bs", keys::AltS},
    {"xterm", "Backspace", "\x7f", keys::Backspace},    {"xterm", "e-acute", "\xc3\xa9", {0x82, 0}},
    // Without "meta sends escape" xterm's Alt-X is an o-slash, which is no PC
    // key; typed letters keep their meaning.
    {"xterm", "Alt-X (meta 8-bit)", "\xc3\xb8", {0, 0}}, {"xterm", "n-tilde", "\xc3\xb1", {0xA4, 0}},
    {"rxvt-unicode-256color", "Up", "\x1b[A", keys::Up},
    {"rxvt-unicode-256color", "Home", "\x1b[7~", keys::Home},
    {"rxvt-unicode-256color", "End", "\x1b[8~", keys::End},
    {"rxvt-unicode-256color", "Del", "\x1b[3~", keys::Delete},
    {"rxvt-unicode-256color", "F1", "\x1b[11~", keys::F(1)},
    {"rxvt-unicode-256color", "F2", "\x1b[12~", keys::F(2)},
    {"rxvt-unicode-256color", "F10", "\x1b[21~", keys::F(10)},
    {"rxvt-unicode-256color", "Alt-F1", "\x1b\x1b[11~", keys::AltF(1)},
    {"rxvt-unicode-256color", "Alt-F10", "\x1b\x1b[21~", keys::AltF(10)},
    {"rxvt-unicode-256color", "Ctrl-PgUp", "\x1b[5^", keys::CtrlPageUp},
    {"rxvt-unicode-256color", "Ctrl-PgDn", "\x1b[6^", keys::CtrlPageDown},
    {"rxvt-unicode-256color", "Ctrl-End", "\x1b[8^", keys::CtrlEnd},
    {"rxvt-unicode-256color", "Ctrl-Home", "\x1b[7^", keys::CtrlHome},
    {"rxvt-unicode-256color", "Shift-F2", "\x1b[24~", keys::ShiftF2},
    {"rxvt-unicode-256color", "Shift-F1", "\x1b[23~", Ext(84)},
    {"rxvt-unicode-256color", "Shift-Ins", "\x1b[2$", keys::Insert},
    {"rxvt-unicode-256color", "Ctrl-Shift-PgUp", "\x1b[5@", keys::CtrlPageUp},
    {"rxvt-unicode-256color", "Ctrl-F1", "\x1b[11^", Ext(94)},
    {"rxvt-unicode-256color", "Ctrl-Up", "\x1bOa", Ext(141)},
    {"rxvt-unicode-256color", "Shift-Up", "\x1b[a", keys::Up},
    {"rxvt-unicode-256color", "Alt-X", "\x1bx", keys::AltX},
    {"rxvt-unicode-256color", "u-umlaut", "\xc3\xbc", {0x81, 0}},
    {"st-256color", "Up", "\x1bOA", keys::Up},          {"st-256color", "Home", "\x1b[1~", keys::Home},
    {"st-256color", "End", "\x1b[4~", keys::End},       {"st-256color", "Ins", "\x1b[2~", keys::Insert},
    {"st-256color", "Del", "\x1b[3~", keys::Delete},    {"st-256color", "F1", "\x1bOP", keys::F(1)},
    {"st-256color", "F10", "\x1b[21~", keys::F(10)},    {"st-256color", "Alt-F1", "\x1b[1;3P", keys::AltF(1)},
    {"st-256color", "Ctrl-PgUp", "\x1b[5;5~", keys::CtrlPageUp},
    {"st-256color", "Ctrl-PgDn", "\x1b[6;5~", keys::CtrlPageDown},
    {"st-256color", "Ctrl-End", "\x1b[1;5F", keys::CtrlEnd},
    {"st-256color", "Shift-F2", "\x1b[1;2Q", keys::ShiftF2},
    {"st-256color", "Alt-X", "\x1bx", keys::AltX},      {"st-256color", "Ctrl-V", "\x16", keys::CtrlV},
};

// Each row gets a fresh decoder with its TERM's settings plus that entry's terminfo sequences. The
// bytes are fed and taken at time 0, so no escape delay can pass: Waiting must be false, meaning
// the bytes formed a complete key without the timeout. At most one key may result.
TEST(TerminfoKeys, TheKeysOfRealTerminalsGiveTheirPcCodes) {
  for (const auto& c : kMeasuredKeys) {
    KeyDecoder decoder(KeyDecoderSettingsFor(c.term, std::nullopt));
    for (const auto& [sequence, key] : TerminfoKeySequences(c.term)) decoder.AddSequence(sequence, key);
    decoder.Feed(c.bytes, 0);
    auto keys = decoder.TakeKeys(0);
    EXPECT_FALSE(decoder.Waiting()) << c.term << " " << c.key;
    // An empty result or a key without a typed value counts as {0, 0}, which is what the o-slash
    // row expects.
    const PcKey got = keys.empty() ? PcKey{0, 0} : keys.front().typed.value_or(PcKey{0, 0});
    EXPECT_LE(keys.size(), 1u) << c.term << " " << c.key;
    EXPECT_EQ(got.character, c.expected.character) << c.term << " " << c.key;
    EXPECT_EQ(got.scan, c.expected.scan) << c.term << " " << c.key;
  }
}

TEST(TerminfoKeys, ExtendedKeyNamesOfTheEntryAreRead) {
  // rxvt's entry names its Ctrl keys in its own scheme; the decoder learns them.
  const auto sequences = TerminfoKeySequences("rxvt-unicode-256color");
  const auto has = [&](std::string_view bytes, TerminalKey key) {
    for (const auto& [sequence, named] : sequences) {
      if (sequence == bytes && named == key) return true;
    }
    return false;
  };
  // The flags {false, true, false} mark the Ctrl variant; these are the bytes kMeasuredKeys lists
  // for rxvt's Ctrl-PgUp and Ctrl-End.
  EXPECT_TRUE(has("\x1b[5^", NamedKey(BaseKey::PageUp, {false, true, false})));
  EXPECT_TRUE(has("\x1b[8^", NamedKey(BaseKey::End, {false, true, false})));
  EXPECT_TRUE(has("\x1b[3~", NamedKey(BaseKey::Delete)));
}

TEST(TerminfoKeys, TheEntryOfAnOldTerminalTeachesTheDecoderItsKeys) {
  const auto sequences = TerminfoKeySequences("vt52");
  KeyDecoder decoder;
  for (const auto& [sequence, key] : sequences) decoder.AddSequence(sequence, key);
  // The literal is split so that A and D, being hex digits, are not absorbed into the \x1b escape.
  // ESC A, ESC D and ESC P decode only through the vt52 entry's sequences.
  decoder.Feed("\x1b" "A\x1b" "D\x1bP", 0);
  const auto keys = decoder.TakeKeys(0);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], keys::Up);
  EXPECT_EQ(keys[1], keys::Left);
  EXPECT_EQ(keys[2], keys::F(1));
  // An unknown TERM yields no sequences instead of failing.
  EXPECT_TRUE(TerminfoKeySequences("no-such-terminal-type").empty());
}

}  // namespace
}  // namespace zorblin::platform
