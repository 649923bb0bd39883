// Bytes the browser sends to the terminal per key: the browser on the demo
// data in a pseudo-terminal (libvterm), each key pressed once the screen has
// settled, and the bytes written in answer counted. One-line scrolling (Down
// at the bottom of the list window, Up at its top) is compared with a page
// (PgDn) and a window opening (F1). A measuring program, not a test.
//
// First it compares the first screen, for each way of drawing colours, with a
// plain dump of the same screen (every row addressed, every cell written,
// the colours set wherever they change): the start-up's bytes (the list
// window opens in steps, each a frame) and one frame of the finished screen
// (a repaint after the window size changed back); and counts REP sequences.
//
//   terminal_bytes [--dump KEY] [--browser PATH] [TERM]
//
// --dump prints the bytes of one key's answer, control bytes escaped;
// --browser runs another build of the browser (an earlier one, to compare).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/support/vterm_session.h"

namespace {

namespace fs = std::filesystem;
using zorblin::e2e::SessionOptions;
using zorblin::e2e::VtermSession;
using namespace std::chrono_literals;

struct KeyStep {
  const char* name;
  std::function<void(VtermSession&)> press;
  int repeat;  // answers averaged over this many presses
};

std::string Escaped(const std::string& bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c == 0x1b) {
      out += "\\e";
    } else if (c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void AddColour(std::string& sgr, int base, int colour) {
  if (colour < 0) {
    sgr += ";" + std::to_string(base + 9);
  } else if ((colour & 0x1000000) != 0) {
    sgr += ";" + std::to_string(base + 8) + ";2;" + std::to_string((colour >> 16) & 0xFF) + ";" +
           std::to_string((colour >> 8) & 0xFF) + ";" + std::to_string(colour & 0xFF);
  } else if (colour >= 16) {
    sgr += ";" + std::to_string(base + 8) + ";5;" + std::to_string(colour);
  } else {
    sgr += ";" + std::to_string(colour < 8 ? base + colour : base + 60 + colour - 8);
  }
}

// The screen as the terminal shows it, written the plainest way.
std::size_t PlainDumpSize(const VtermSession& s) {
  std::string dump = "\x1b[H\x1b[2J";
  for (int row = 1; row <= s.Rows(); ++row) {
    dump += "\x1b[" + std::to_string(row) + "H";
    std::string last;
    for (int column = 1; column <= s.Columns(); ++column) {
      const zorblin::e2e::ScreenCell cell = s.Cell(row, column);
      std::string sgr = "\x1b[0";
      if (cell.bold) sgr += ";1";
      if (cell.blink) sgr += ";5";
      AddColour(sgr, 30, cell.foreground);
      AddColour(sgr, 40, cell.background);
      sgr += "m";
      if (sgr != last) dump += sgr;
      last = sgr;
      dump += cell.text;
    }
  }
  return dump.size();
}

std::size_t RepeatCount(const std::string& bytes) {
  static const std::regex kRepeat("\x1b\\[[0-9]*b");
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), kRepeat), std::sregex_iterator()));
}

}  // namespace

int main(int argc, char** argv) {
  std::string dump;
  std::string term = "xterm-256color";
  std::string browser = ZORBLIN_BROWSER;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--dump" && i + 1 < argc) {
      dump = argv[++i];
    } else if (argument == "--browser" && i + 1 < argc) {
      browser = argv[++i];
    } else {
      term = argument;
    }
  }

  // A scratch copy of the demo data, as the browser changes nothing there
  // but wants to run in it.
  std::string pattern = (fs::temp_directory_path() / "zorblin-bytes-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  for (const auto& entry : fs::directory_iterator(ZORBLIN_DEMO_DATA)) {
    fs::copy_file(entry.path(), folder / entry.path().filename());
  }

  SessionOptions options;
  options.program = browser;
  options.term = term;
  options.workingDirectory = folder;

  std::printf("%-36s %8s %8s %6s %8s %6s %4s\n", "first screen, 80 x 25", "start-up", "plain", "ratio", "a frame",
              "ratio", "REP");
  const struct {
    const char* name;
    std::string term;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  } looks[] = {
      {"palette (ZORBLIN_COLORS=terminal)", term, {{"ZORBLIN_COLORS", "terminal"}}},
      {"256 colours", term, {{"ZORBLIN_COLORS", std::nullopt}}},
      {"direct (COLORTERM=truecolor)", term, {{"ZORBLIN_COLORS", std::nullopt}, {"COLORTERM", "truecolor"}}},
      {"tmux-256color", "tmux-256color", {{"ZORBLIN_COLORS", std::nullopt}}},
      {"screen.xterm-256color", "screen.xterm-256color", {{"ZORBLIN_COLORS", std::nullopt}}},
  };
  for (const auto& look : looks) {
    SessionOptions first = options;
    first.term = look.term;
    first.environment = look.environment;
    VtermSession shown(first);
    if (!shown.WaitForRowText(24, "ESC - EXIT!") || !shown.WaitForRowText(3, "Available Echos")) {
      std::fprintf(stderr, "the browser did not show its list\n%s", shown.Dump().c_str());
      return 1;
    }
    shown.Settle(100ms);
    const std::size_t bytes = shown.TerminalOutput().size();
    const std::size_t plain = PlainDumpSize(shown);
    shown.Resize(25, 81);
    shown.Settle(100ms);
    const std::size_t before = shown.TerminalOutput().size();
    shown.Resize(25, 80);
    shown.Settle(100ms);
    const std::size_t frame = shown.TerminalOutput().size() - before;
    std::printf("%-36s %8zu %8zu %6.2f %8zu %6.2f %4zu\n", look.name, bytes, plain,
                static_cast<double>(bytes) / static_cast<double>(plain), frame,
                static_cast<double>(frame) / static_cast<double>(plain), RepeatCount(shown.TerminalOutput()));
    shown.Key(VTERM_KEY_ESCAPE);
    shown.WaitForExit();
  }

  VtermSession s(options);
  if (!s.WaitForRowText(24, "ESC - EXIT!") || !s.WaitForRowText(3, "Available Echos")) {
    std::fprintf(stderr, "the browser did not show its list\n%s", s.Dump().c_str());
    return 1;
  }
  s.Settle(100ms);
  std::printf("%s\nfirst full screen: %zu bytes (TERM=%s)\n", browser.c_str(), s.TerminalOutput().size(),
              term.c_str());

  const std::vector<KeyStep> steps = {
      // The highlight starts mid-window: eight Downs reach the bottom row,
      // the rest scroll the window by one line each.
      {"Down (moving)", [](VtermSession& v) { v.Key(VTERM_KEY_DOWN); }, 8},
      {"Down (scrolling)", [](VtermSession& v) { v.Key(VTERM_KEY_DOWN); }, 20},
      {"PgDn", [](VtermSession& v) { v.Key(VTERM_KEY_PAGEDOWN); }, 10},
      {"Up (moving)", [](VtermSession& v) { v.Key(VTERM_KEY_UP); }, 16},
      {"Up (scrolling)", [](VtermSession& v) { v.Key(VTERM_KEY_UP); }, 20},
      {"PgUp", [](VtermSession& v) { v.Key(VTERM_KEY_PAGEUP); }, 10},
      // A window grows in steps: wait for the whole of it.
      {"F1", [](VtermSession& v) {
         v.Key(zorblin::e2e::FunctionKey(1));
         v.WaitForText("Press any key...");
       }, 1},
      {"key closing help", [](VtermSession& v) {
         v.Character('q');
         v.WaitForRowText(3, "Available Echos");
       }, 1},
  };
  std::printf("%-20s %10s %10s %10s\n", "key", "presses", "bytes/key", "largest");
  for (const auto& step : steps) {
    std::size_t total = 0;
    std::size_t largest = 0;
    for (int i = 0; i < step.repeat; ++i) {
      const std::size_t before = s.TerminalOutput().size();
      step.press(s);
      s.Settle(100ms);
      const std::size_t bytes = s.TerminalOutput().size() - before;
      total += bytes;
      if (bytes > largest) largest = bytes;
      if (dump == step.name && i == step.repeat - 1) {
        std::printf("%s\n", Escaped(s.TerminalOutput().substr(before)).c_str());
      }
    }
    std::printf("%-20s %10d %10zu %10zu\n", step.name, step.repeat, total / static_cast<std::size_t>(step.repeat),
                largest);
  }
  s.Key(VTERM_KEY_ESCAPE);
  s.WaitForExit();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
