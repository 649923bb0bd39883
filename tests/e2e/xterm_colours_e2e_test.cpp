// The browser's colours in a real xterm as Debian ships it: TERM=xterm and no
// COLORTERM, so that neither the environment nor the terminfo entry says
// more than eight colours. The browser asks xterm, and the list, the title
// bar and the status line must show the VGA's colours, read from a picture
// of the window; after Alt-X the palette (asked with OSC 4 before the
// browser started and after it ended) must be as it was. Skips where no X
// server can be started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/support/find_program.h"
#include "tests/e2e/support/x_display.h"

namespace zorblin::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// xterm's default font is 6 x 13 pixels; its inner border 2 pixels.
constexpr int kBorder = 2;
constexpr int kColumns = 80;
constexpr int kRows = 25;

constexpr std::uint32_t kVgaBlack = 0x000000;
constexpr std::uint32_t kVgaBlue = 0x0000AA;
constexpr std::uint32_t kVgaLightGrey = 0xAAAAAA;
constexpr std::uint32_t kVgaLightBlue = 0x5555FF;
constexpr std::uint32_t kVgaYellow = 0xFFFF55;

std::string Hex(std::uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", colour);
  return text;
}

std::string HexList(const std::vector<std::uint32_t>& colours) {
  std::string text;
  for (const auto colour : colours) text += Hex(colour) + " ";
  return text;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a run of the browser in xterm showed and left.
struct XtermRun {
  std::string skipped;
  std::string failed;
  std::optional<Screenshot> list;  // the window while the list was shown
  int cellWidth = 0;
  int cellHeight = 0;
  std::string paletteBefore;
  std::string paletteAfter;
  std::string exitCode;
};

// Runs the palette probe, the browser and the probe again in a shell in an
// 80 x 25 xterm with `xtermArguments`, takes a picture of the list and ends
// the browser with Alt-X.
XtermRun RunBrowserInXterm(const std::vector<std::string>& xtermArguments) {
  XtermRun run;
  const auto xvfb = FindProgram("Xvfb");
  const auto xterm = FindProgram("xterm");
  const auto xdotool = FindProgram("xdotool");
  const auto xwd = FindProgram("xwd");
  if (!xvfb || !xterm || !xdotool || !xwd) {
    run.skipped = "needs Xvfb, xterm, xdotool and xwd";
    return run;
  }
  VirtualDisplay display(*xvfb);
  if (display.Name().empty()) {
    run.skipped = "no X server could be started (Xvfb)";
    return run;
  }
  const fs::path folder = fs::temp_directory_path() / ("zorblin-xterm-colours-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(fs::path(ZORBLIN_DEMO_DATA) / "FIDONET.NA", folder / "FIDONET.NA");
  const std::string title = "zorblin-colours-" + std::to_string(::getpid());
  // Debian's xterm takes COLORTERM out of its children's environment; the
  // shell makes sure of it.
  const std::vector<std::string> environment = {"DISPLAY=" + display.Name(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  const std::string script = "unset COLORTERM ZORBLIN_COLORS; cd \"$1\" && \"$2\" before; \"$3\"; echo $? > exit-code; "
                             "\"$2\" after; sleep 30";
  std::vector<std::string> argv = {*xterm, "-geometry", "80x25", "-title", title, "-tn", "xterm"};
  argv.insert(argv.end(), xtermArguments.begin(), xtermArguments.end());
  argv.insert(argv.end(), {"-e", "/bin/sh", "-c", script, "sh", folder.string(), ZORBLIN_PALETTE_PROBE, ZORBLIN_BROWSER});
  const pid_t pid = StartProgram(argv, environment);

  const std::string window = FindWindow(*xdotool, title, folder, environment);
  // The list is up once the status line shows a colour other than xterm's
  // white, the same in two pictures a moment apart.
  std::optional<Screenshot> previous;
  for (int attempt = 0; attempt < 75 && !window.empty(); ++attempt) {
    std::this_thread::sleep_for(200ms);
    auto shot = TakeScreenshot(*xwd, window, folder, environment);
    if (!shot) continue;
    run.cellWidth = (shot->width - 2 * kBorder) / kColumns;
    run.cellHeight = (shot->height - 2 * kBorder) / kRows;
    const auto status = CellColours(*shot, 24, 40, run.cellWidth, run.cellHeight, kBorder);
    const bool coloured = !status.empty() && status.front() != 0xFFFFFF;
    if (coloured && previous && previous->pixels == shot->pixels) {
      run.list = shot;
      break;
    }
    previous = coloured ? shot : std::nullopt;
  }
  const bool typed = run.list && TypeIntoWindow(*xdotool, title, folder, environment, {"alt+x"});
  for (int attempt = 0; attempt < 100 && typed; ++attempt) {
    std::this_thread::sleep_for(100ms);
    if (fs::exists(folder / "after") && !ReadFile(folder / "after").empty()) break;
  }
  std::this_thread::sleep_for(100ms);
  run.paletteBefore = ReadFile(folder / "before");
  run.paletteAfter = ReadFile(folder / "after");
  run.exitCode = ReadFile(folder / "exit-code");
  StopProgram(pid);
  fs::remove_all(folder);
  if (window.empty()) run.failed = "xterm's window never appeared";
  else if (!run.list) run.failed = "the browser's list never showed";
  return run;
}

// The cells read: a blank of the title bar and of the status line (blue),
// their text (yellow and light blue on blue), the desktop's shade (light
// grey on black) and a blank inside the list (black).
void ExpectVgaColours(const XtermRun& run) {
  ASSERT_TRUE(run.list);
  ASSERT_EQ(run.cellWidth * kColumns + 2 * kBorder, run.list->width) << "not xterm's usual cell size";
  const auto cell = [&](int row, int column) {
    return CellColours(*run.list, row, column, run.cellWidth, run.cellHeight, kBorder);
  };
  const struct {
    const char* what;
    int row;
    int column;
    std::vector<std::uint32_t> colours;  // most frequent first
  } cells[] = {
      {"title bar", 1, 60, {kVgaBlue}},
      {"title text, Z", 1, 1, {kVgaBlue, kVgaYellow}},
      {"status line", 24, 40, {kVgaBlue}},
      {"status text, H", 24, 6, {kVgaBlue, kVgaLightBlue}},
      {"desktop shade", 2, 60, {kVgaBlack, kVgaLightGrey}},
      {"inside the list", 5, 20, {kVgaBlack}},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(HexList(cell(c.row, c.column)), HexList(c.colours)) << c.what << " at " << c.row << "," << c.column;
  }
}

const char* const kXtermDefaults =
    "0 000000\n1 cd0000\n2 00cd00\n3 cdcd00\n4 0000ee\n5 cd00cd\n6 00cdcd\n7 e5e5e5\n"
    "8 7f7f7f\n9 ff0000\n10 00ff00\n11 ffff00\n12 5c5cff\n13 ff00ff\n14 00ffff\n15 ffffff\n";

TEST(XtermColours, DebiansXtermShowsTheVgaColoursAndKeepsItsPalette) {
  const XtermRun run = RunBrowserInXterm({});
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  ASSERT_EQ(run.failed, "");
  ExpectVgaColours(run);
  EXPECT_EQ(run.exitCode, "0\n");
  EXPECT_EQ(run.paletteBefore, kXtermDefaults);
  EXPECT_EQ(run.paletteAfter, run.paletteBefore);
}

// Where xterm is told not to show direct colours it maps them to its 256:
// the browser sets the sixteen palette entries to the VGA's instead, and
// gives xterm's own back on the way out.
TEST(XtermColours, WithoutDirectColoursTheVgaPaletteIsSetAndGivenBack) {
  const XtermRun run = RunBrowserInXterm({"-xrm", "XTerm*directColor: false"});
  if (!run.skipped.empty()) GTEST_SKIP() << run.skipped;
  ASSERT_EQ(run.failed, "");
  ExpectVgaColours(run);
  EXPECT_EQ(run.exitCode, "0\n");
  EXPECT_EQ(run.paletteBefore, kXtermDefaults);
  EXPECT_EQ(run.paletteAfter, run.paletteBefore);
}

}  // namespace
}  // namespace zorblin::e2e
