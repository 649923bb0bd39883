#pragma once

// Programs in real X terminal emulators for the end-to-end tests: a virtual
// display of the test's own (Xvfb), programs started on it with an argument
// vector, keys pressed through the X keyboard (xdotool), and the window as
// the emulator drew it (xwd, read here pixel by pixel).

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorblin::e2e {

// Starts `argv` with the extra `environment` ("NAME=value"), standard streams
// on /dev/null; `keepFd` stays open in the program (-1: none).
pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   int keepFd = -1);
// Runs `argv` to its end: its exit code, -1 when it did not end by itself.
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
// SIGTERM, and waits for it.
void StopProgram(pid_t pid);

// A virtual X display for the object's lifetime.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& xvfb);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", empty when no display could be started.
  const std::string& Name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The id of the window titled `title` (xdotool search), waiting for it to
// appear; empty when there is none.
std::string FindWindow(const std::string& xdotool, const std::string& title, const std::filesystem::path& folder,
                       const std::vector<std::string>& environment);

// Types `keys` (xdotool's key arguments) into the window titled `title`,
// focused first: xterm ignores events sent to a window directly. False when
// xdotool finds no such window.
bool TypeIntoWindow(const std::string& xdotool, const std::string& title, const std::filesystem::path& folder,
                    const std::vector<std::string>& environment, const std::vector<std::string>& keys);

// A picture of a window without its border, 0xRRGGBB a pixel.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The window `window` as xwd dumps it; none when xwd fails or writes a
// format other than a true-colour picture.
std::optional<Screenshot> TakeScreenshot(const std::string& xwd, const std::string& window,
                                         const std::filesystem::path& folder,
                                         const std::vector<std::string>& environment);

// The colours of the pixels of one character cell (rows and columns from 1)
// of a terminal drawn in cells of `cellWidth` x `cellHeight` pixels behind
// a border of `border` pixels, most frequent first.
std::vector<std::uint32_t> CellColours(const Screenshot& shot, int row, int column, int cellWidth, int cellHeight,
                                       int border);

}  // namespace zorblin::e2e
