// Bytes the browser sends to the terminal per key: the browser on the demo
// data in a pseudo-terminal (libvterm), each key pressed once the screen has
// settled, and the bytes written in answer counted. One-line scrolling (Down
// at the bottom of the list window, Up at its top) is compared with a page
// (PgDn) and a window opening (F1). A measuring program, not a test.
//
//   terminal_bytes [--dump KEY] [--browser PATH] [TERM]
//
// --dump prints the bytes of one key's answer, control bytes escaped;
// --browser runs another build of the browser (an earlier one, to compare).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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
