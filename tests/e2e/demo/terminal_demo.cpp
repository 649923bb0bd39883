// A small program on the real terminal path, for the end-to-end tests and
// for trying a terminal by hand: line output first, then a full screen with
// framed windows that shows the code of every key pressed.
//
//   rows 2-9   every colour: fg digit, bg digit, a shade block, in that colour
//   row 11     a blinking cell (column 2) and a steady one (column 4)
//   row 22     "KEY char,scan #n" of the last key, n counting the keys
//   row 23     "CODE hhhh", the 16-bit key code
//   row 24     what the last action did
//   keys       b beep, k cursor shape, ! child, $ command line, m menu,
//              w poll loop, e file error, x failure, ESC end
//
// Options: --key-log FILE appends "ready" when the full screen waits for its
// first key, then "char,scan" of every key to FILE, a line each, for tests
// that cannot read the screen (a real xterm); --wait-in-line-mode
// waits for a key after the unfinished "Loading..." line, before the full
// screen starts.

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/keyboard/key_input.h"
#include "common/runtime/fatal.h"
#include "common/screen/pick_menu.h"
#include "common/screen/window_stack.h"
#include "common/session.h"
#include "platform/runner/program_runner.h"

namespace {

using zorblin::Session;
using zorblin::platform::Cell;
using zorblin::platform::Machine;
using zorblin::platform::TextConsole;

constexpr std::uint8_t kNormal = 0x07;
constexpr int kKeyRow = 22;
constexpr int kCodeRow = 23;
constexpr int kStatusRow = 24;

void PutText(TextConsole& console, int row, int column, std::string_view text, std::uint8_t attr) {
  for (char c : text) console.Put(row, column++, Cell{static_cast<std::uint8_t>(c), attr});
}

void ShowRow(TextConsole& console, int row, const std::string& text) {
  PutText(console, row, 1, std::string(80, ' '), kNormal);
  PutText(console, row, 1, text, kNormal);
}

void WriteLineOutput(TextConsole& console) {
  console.SetTextColor(15);
  console.Write("Zorblin terminal demo");
  console.SetTextColor(7);
  console.WriteLine(" 1.0");
  console.Write("Loading... ");
  static constexpr char kMarks[4] = {'|', '\\', '-', '/'};
  for (int step = 0; step <= 40; ++step) console.StepSpinner(static_cast<std::uint8_t>(kMarks[step % 4]));
  // The line stays unfinished: the full screen comes on top of it, and what
  // is written after the full screen starts on a line of its own.
  console.Write(" ok");
}

void DrawScreen(Session& session) {
  TextConsole& console = session.console;
  console.SetTextAttr(kNormal);
  console.ClearScreen();
  PutText(console, 1, 1, std::string(80, ' '), 0x1F);
  PutText(console, 1, 30, "Zorblin terminal demo", 0x1F);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const auto attr = static_cast<std::uint8_t>(foreground + 16 * background);
      const int column = 2 + 3 * foreground;
      console.Put(2 + background, column, Cell{static_cast<std::uint8_t>(kHex[foreground]), attr});
      console.Put(2 + background, column + 1, Cell{static_cast<std::uint8_t>(kHex[background]), attr});
      console.Put(2 + background, column + 2, Cell{0xB1, attr});
    }
  }
  console.Put(11, 2, Cell{'B', 0x8E});
  console.Put(11, 4, Cell{'N', 0x0E});
  console.Put(25, 80, Cell{'#', 0x0A});
  ShowRow(console, kKeyRow, "KEY none");
  ShowRow(console, kCodeRow, "CODE none");
  ShowRow(console, kStatusRow, "READY");

  session.windows.Open(zorblin::WindowSpec{12, 50, 9, 30, 0x1E, 0x1F, zorblin::FrameStyle::Double, 0x08,
                                           zorblin::ShadowKind::RecolourRight, false});
  session.windows.Title(2, 0x1F, " Keys ");
  const char* const help[] = {"b beep    k cursor", "! child   $ command", "m menu    w poll",
                              "e error   x failure", "ESC end"};
  int y = 1;
  for (const char* line : help) console.WriteAt(2, y++, line);
  console.WriteAt(2, 7, "Key:");
  console.GotoXY(7, 7);
  zorblin::SetCursor(session, 2);
}

std::string ChildOutcome(const char* what, const zorblin::platform::ChildResult& result) {
  if (!result.started) return std::string(what) + " ERROR " + std::to_string(result.errorNumber);
  return std::string(what) + " EXIT " + std::to_string(result.exitCode);
}

int PickFromMenu(Session& session) {
  session.windows.Open(zorblin::WindowSpec{5, 25, 5, 20, 0x70, 0x70, zorblin::FrameStyle::Single, 0,
                                           zorblin::ShadowKind::None, false});
  zorblin::MenuRecord menu;
  menu.items[0] = "First";
  menu.items[1] = "Second";
  menu.items[2] = "Quit";
  menu.count = 3;
  menu.hotLetters = true;
  menu.barAttr = 0x1F;
  menu.hotLetterAttr = 0x74;
  zorblin::PickMenu(session, menu);
  session.windows.Close();
  return menu.selection;
}

// Works without waiting, asking only whether a key is waiting, as a long
// file scan does; shows its progress now and then.
void PollLoop(Session& session) {
  auto& keyboard = session.machine.keyboard;
  unsigned long rounds = 0;
  while (!keyboard.KeyPressed()) {
    if (++rounds % 4096 == 0) ShowRow(session.console, kStatusRow, "POLL " + std::to_string(rounds));
  }
}

struct DemoOptions {
  std::string keyLog;
  bool waitInLineMode = false;
};

void Demo(Machine& pc, const DemoOptions& options) {
  Session session(pc);
  WriteLineOutput(session.console);
  if (options.waitInLineMode) zorblin::ReadKeyCode(session);
  session.console.EnterFullScreen();
  session.windows.Init();
  zorblin::StartKeyboardUnit(session);
  DrawScreen(session);

  if (!options.keyLog.empty()) std::ofstream(options.keyLog, std::ios::app) << "ready\n";
  int cursorKind = 2;
  int keysSeen = 0;
  for (;;) {
    const std::uint16_t code = zorblin::ReadKeyCode(session);
    const int character = code & 0xFF;
    const int scan = code >> 8;
    ++keysSeen;
    ShowRow(session.console, kKeyRow,
            "KEY " + std::to_string(character) + "," + std::to_string(scan) + " #" + std::to_string(keysSeen));
    char hex[16];
    std::snprintf(hex, sizeof hex, "CODE %04X", code);
    ShowRow(session.console, kCodeRow, hex);
    if (!options.keyLog.empty()) {
      std::ofstream log(options.keyLog, std::ios::app);
      log << character << ',' << scan << '\n';
    }

    switch (character) {
      case 27:
        session.windows.Close();
        session.console.SetTextAttr(kNormal);
        zorblin::ClearAndReport(session, "Demo finished.");
        return;
      case 'b':
        zorblin::Beep(session, 1600, 20);
        ShowRow(session.console, kStatusRow, "BEEP");
        break;
      case 'k':
        cursorKind = (cursorKind + 1) % 4;
        zorblin::SetCursor(session, cursorKind);
        ShowRow(session.console, kStatusRow, "CURSOR " + std::to_string(cursorKind));
        break;
      case '!':
        ShowRow(session.console, kStatusRow,
                ChildOutcome("CHILD", pc.children.Run("/bin/sh", {"-c", "echo CHILD RUNNING; read answer; exit 3"})));
        break;
      case '$':
        ShowRow(session.console, kStatusRow, ChildOutcome("COMMAND", pc.children.RunCommandLine("exit 7")));
        break;
      case 'm':
        ShowRow(session.console, kStatusRow, "PICKED " + std::to_string(PickFromMenu(session)));
        break;
      case 'w':
        PollLoop(session);
        ShowRow(session.console, kStatusRow, "POLL STOPPED");
        break;
      case 'e':
        throw zorblin::platform::DosError(5, "open", "DEMO.DAT");
      case 'x':
        throw std::runtime_error("demo failure");
      default:
        break;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--key-log" && i + 1 < argc) {
      options.keyLog = argv[++i];
    } else if (argument == "--wait-in-line-mode") {
      options.waitInLineMode = true;
    } else {
      std::fprintf(stderr, "usage: %s [--key-log FILE] [--wait-in-line-mode]\n", argv[0]);
      return 2;
    }
  }
  return zorblin::platform::RunProgram([&](Machine& pc) { Demo(pc, options); });
}
