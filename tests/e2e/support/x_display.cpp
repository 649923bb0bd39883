/*
 * Starts helper programs as children with /dev/null for their standard streams, and either waits
 * for them or stops them. VirtualDisplay starts Xvfb and learns its display number through a pipe.
 * FindWindow and TakeScreenshot run xdotool and xwd under /bin/sh so that their output lands in a
 * file in `folder`; calls that share a folder overwrite "window" and "window.xwd". TakeScreenshot
 * decodes the xwd header and pixels into 0xRRGGBB, and CellColours counts the colours of one cell
 * of such a picture.
 */
#include "tests/e2e/support/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace zorblin::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// xwd's header: 25 big-endian 32-bit fields, then the window's name.
enum XwdField : std::size_t {
  // Each value is the index of a 32-bit word, so its byte offset is four times the value.
  // kHeaderSize's word holds the header's full length in bytes, the window name included.
  kHeaderSize = 0,
  kPixmapDepth = 3,
  kWidth = 4,
  kHeight = 5,
  kByteOrder = 7,
  kBitsPerPixel = 11,
  kBytesPerLine = 12,
  kRedMask = 14,
  kGreenMask = 15,
  kBlueMask = 16,
  kColours = 19,
  kFieldCount = 25,
};
// Size of one colour-map entry; the entries are skipped to reach the pixels.
constexpr std::size_t kColourEntrySize = 12;

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Builds the value from the most significant byte first, e.g. bytes 00 00 01 00 give 256.
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The value of `pixel` under `mask`, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask would make the loop below run forever.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1U) == 0) ++shift;
  const std::uint32_t top = mask >> shift;
  // Scales the field so that its largest value maps to 255, e.g. mask 0x1F: top is 31, and field
  // 16 gives 16*255/31 = 131.
  return ((pixel & mask) >> shift) * 255U / top;
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int keepFd) {
  const pid_t pid = ::fork();
  // The parent gets the child's pid, or -1 when fork fails; only the child runs on.
  if (pid != 0) return pid;
  for (const auto& assignment : environment) ::putenv(const_cast<char*>(assignment.c_str()));
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, STDIN_FILENO);
  ::dup2(null, STDOUT_FILENO);
  ::dup2(null, STDERR_FILENO);
  // Clears close-on-exec so that this descriptor survives execv, which closes the O_CLOEXEC pipe
  // ends.
  if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
  std::vector<char*> args;
  for (const auto& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  const pid_t pid = StartProgram(argv, environment);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  // A child ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StopProgram(pid_t pid) {
  // kill with -1 or 0 would signal many processes, not one child.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

VirtualDisplay::VirtualDisplay(const std::string& xvfb) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // -displayfd makes Xvfb write its display number to fds[1]. The parent closes its own copy so
  // that a read sees end of file once Xvfb exits.
  pid_ = StartProgram({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                      {}, fds[1]);
  ::close(fds[1]);
  // Xvfb writes the display number it chose once it accepts clients.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  // Waits up to 10 s for each byte and stops at a newline, end of file, error or timeout; "1\n"
  // gives ":1".
  while (::poll(&ready, 1, 10000) > 0) {
    char c = 0;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { StopProgram(pid_); }

std::string FindWindow(const std::string& xdotool, const std::string& title, const fs::path& folder,
                       const std::vector<std::string>& environment) {
  const fs::path idFile = folder / "window";
  // The shell only redirects standard output, which StartProgram sends to /dev/null. The values
  // are passed as $0..$2, so they are never parsed as shell text.
  RunToEnd({"/bin/sh", "-c", "\"$0\" search --sync --name \"$1\" > \"$2\"", xdotool, title, idFile.string()},
           environment);
  std::string window;
  // Reads the first word; a missing or empty file leaves `window` empty.
  std::ifstream(idFile) >> window;
  return window;
}

bool TypeIntoWindow(const std::string& xdotool, const std::string& title, const fs::path& folder,
                    const std::vector<std::string>& environment, const std::vector<std::string>& keys) {
  const std::string window = FindWindow(xdotool, title, folder, environment);
  if (window.empty()) return false;
  RunToEnd({xdotool, "windowfocus", "--sync", window}, environment);
  std::vector<std::string> argv = {xdotool, "key"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  RunToEnd(argv, environment);
  return true;
}

std::optional<Screenshot> TakeScreenshot(const std::string& xwd, const std::string& window, const fs::path& folder,
                                         const std::vector<std::string>& environment) {
  const fs::path file = folder / "window.xwd";
  RunToEnd({"/bin/sh", "-c", "\"$0\" -silent -nobdrs -id \"$1\" > \"$2\"", xwd, window, file.string()}, environment);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kFieldCount * 4) return std::nullopt;
  const auto field = [&](XwdField which) { return BigEndian32(bytes, which * 4); };
  const std::uint32_t bitsPerPixel = field(kBitsPerPixel);
  // Only depth 24 at 32 bits per pixel is read, so each pixel is exactly four bytes.
  if (field(kPixmapDepth) != 24 || bitsPerPixel != 32) return std::nullopt;
  Screenshot shot;
  shot.width = static_cast<int>(field(kWidth));
  shot.height = static_cast<int>(field(kHeight));
  const std::size_t start = field(kHeaderSize) + field(kColours) * kColourEntrySize;
  const std::size_t bytesPerLine = field(kBytesPerLine);
  // Rejects a file too short to hold every row.
  if (bytes.size() < start + bytesPerLine * static_cast<std::size_t>(shot.height)) return std::nullopt;
  const bool mostSignificantFirst = field(kByteOrder) == 1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < 4; ++i) {
        // Byte order 1 is most significant first; otherwise the four bytes are read in reverse.
        const std::size_t index = mostSignificantFirst ? at + i : at + 3 - i;
        pixel = (pixel << 8) | static_cast<unsigned char>(bytes[index]);
      }
      shot.pixels.push_back(Channel(pixel, field(kRedMask)) << 16 | Channel(pixel, field(kGreenMask)) << 8 |
                            Channel(pixel, field(kBlueMask)));
    }
  }
  return shot;
}

std::vector<std::uint32_t> CellColours(const Screenshot& shot, int row, int column, int cellWidth, int cellHeight,
                                       int border) {
  std::map<std::uint32_t, int> counts;
  const int left = border + (column - 1) * cellWidth;
  const int top = border + (row - 1) * cellHeight;
  // Pixels beyond the picture's edge are skipped.
  for (int y = top; y < top + cellHeight && y < shot.height; ++y) {
    for (int x = left; x < left + cellWidth && x < shot.width; ++x) ++counts[shot.At(x, y)];
  }
  std::vector<std::pair<int, std::uint32_t>> ranked;
  // Negating the count makes the ascending sort put the most frequent colour first; equal counts
  // order by colour value.
  for (const auto& [colour, count] : counts) ranked.emplace_back(-count, colour);
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::uint32_t> colours;
  for (const auto& entry : ranked) colours.push_back(entry.second);
  return colours;
}

}  // namespace zorblin::e2e
