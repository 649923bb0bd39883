// Asks the terminal on standard input and output for its palette entries
// 0..15 (OSC 4) and writes them to the file named by its argument, one
// "n rrggbb" line each ("n -" for an entry not answered), so that a test can
// tell a terminal's palette before and after a program ran in it.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/terminal/colour_question.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: palette_probe FILE\n");
    return 2;
  }
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  termios raw = saved;
  ::cfmakeraw(&raw);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  zorblin::platform::ColourQuestion question;
  question.palette = true;
  std::string typed;
  const auto answers = zorblin::platform::AskTerminal(STDIN_FILENO, STDOUT_FILENO,
                                                      zorblin::platform::QuestionBytes(question), 2000, typed);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::ofstream out(argv[1]);
  for (std::size_t entry = 0; entry < answers.palette.size(); ++entry) {
    out << entry << ' ';
    if (const auto& colour = answers.palette[entry]) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", colour->red, colour->green, colour->blue);
      out << hex << '\n';
    } else {
      out << "-\n";
    }
  }
  return answers.finished ? 0 : 1;
}
