/*
 * Turns a host system description into the environment kind the banner reports, and renders a kind
 * as one line of text. DetectEnvironment sets only kind 0 or 2, and DetectDesqview always reports
 * DESQview as absent. EnvironmentLine still formats kinds 1 and 3. For kind 0 it falls back to the
 * host's own name with the first two numbers of its release.
 */
#include "common/banner/host_environment.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/text/lower_text.h"

namespace zorblin {

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Windows names itself "Windows..."; its POSIX layers "CYGWIN_NT-10.0",
// "MINGW64_NT-..." or "MSYS_NT-...".
bool NamedLikeWindows(std::string_view name) {
  // Lower-cased first, so "Windows_NT" or "CYGWIN_NT-10.0" match the lower-case tests.
  const std::string lower = platform::LowerText(name);
  return lower.find("windows") != std::string::npos || StartsWith(lower, "cygwin") || StartsWith(lower, "mingw") ||
         StartsWith(lower, "msys");
}

// The leading decimal number of `text` from `position`, moving past it.
std::optional<std::string> TakeNumber(std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])) != 0) ++position;
  // No digit at the position gives none and leaves the position where it was.
  if (position == start) return std::nullopt;
  return std::string(text.substr(start, position - start));
}

// "6.1" of "6.1.0-18-amd64": the release's first two numbers; fewer when the
// release has fewer.
std::string ShortVersion(std::string_view release) {
  std::size_t position = 0;
  const auto major = TakeNumber(release, position);
  // A release that does not start with a digit gives an empty version, so the line shows no " v"
  // part.
  if (!major) return {};
  if (position < release.size() && release[position] == '.') {
    ++position;
    // A dot with no digits after it, as in "6.", falls through to the major number alone.
    if (const auto minor = TakeNumber(release, position)) return *major + "." + *minor;
  }
  return *major;
}

// major + minor / 100 with two decimals, right-aligned in 4 characters.
std::string DesqviewVersionText(std::uint16_t version) {
  // For example, 0x0250 gives 2*100 + 80 = 280, printed "2.80". A minor byte of 100 or more
  // carries into the major part: 0x01FF gives 355, or "3.55".
  const int hundredths = (version >> 8) * 100 + (version & 0xFF);
  char number[16];
  std::snprintf(number, sizeof number, "%d.%02d", hundredths / 100, hundredths % 100);
  char aligned[20];
  // %4s pads shorter numbers on the left and never cuts a wider one.
  std::snprintf(aligned, sizeof aligned, "%4s", number);
  return aligned;
}

}  // namespace

HostEnvironment DetectEnvironment(const platform::HostSystem& system) {
  HostEnvironment environment;
  environment.system = system;
  // Kind 2 makes EnvironmentLine print the fixed Windows line instead of the host's name and
  // release.
  environment.kind = NamedLikeWindows(system.name) ? 2 : 0;
  return environment;
}

bool DetectDesqview(HostEnvironment& environment) {
  // Nothing here answers DESQview's calls.
  environment.desqviewPresent = false;
  environment.desqviewVersion = 0;
  return environment.desqviewPresent;
}

std::string EnvironmentLine(const HostEnvironment& environment) {
  switch (environment.kind) {
    case 1:
      return "Running under OS/2.";
    case 2:
      return "Running under Windows.";
    case 3:
      return "Running under DESQview v" + DesqviewVersionText(environment.desqviewVersion) + ".";
    default:
      break;
  }
  // Every kind other than 1 to 3 lands here. A release with no leading number gives, for example,
  // "Running under Linux.".
  const std::string version = ShortVersion(environment.system.release);
  return "Running under " + environment.system.name + (version.empty() ? "" : " v" + version) + ".";
}

}  // namespace zorblin
