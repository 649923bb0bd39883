/*
 * Decides which tosser format an area configuration is written in by scanning its significant
 * lines, then hands the file to the reader for that format. DetectAreaFormat reads through
 * ReadWithinLimits, so a file that cannot be opened or read comes back as a problem, not an
 * exception. The first line that proves fidoconfig or CrashMail ends the scan; AREAS.BBS is
 * concluded only after no such line was met. ReadAreaConfigurationFile then has the chosen reader
 * read the file again from its start.
 */
#include "index/areas/area_format.h"

#include <initializer_list>

#include "common/text/text_helpers.h"
#include "index/areas/area_text_file.h"
#include "index/areas/areas_bbs.h"
#include "index/areas/config_words.h"
#include "index/areas/crashmail_prefs.h"
#include "index/areas/fidoconfig.h"

namespace zorblin {

namespace {

// Enough lines to pass the link and node sections that come before the areas
// of a large hub's configuration.
constexpr int kLinesToRecognise = 20'000;

// Matches through SameKeyword, so letter case is ignored; an empty list gives false.
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> keywords) {
  for (std::string_view keyword : keywords) {
    if (SameKeyword(word, keyword)) return true;
  }
  return false;
}

// The kind of file a line proves. Keywords that could also begin the origin
// line of an AREAS.BBS ("Link BBS") count only after the first line.
AreaFormat FormatOfLine(std::string_view line, bool firstLine) {
  const auto words = LeadingWords(line, 2);
  if (words.empty()) return AreaFormat::Unknown;
  if (SameKeyword(words[0], "EchoArea") || SameKeyword(words[0], "include")) return AreaFormat::Fidoconfig;
  // Without `quotes`, LeadingWords keeps the quote on the second word, so `AREA "ECHO_A"` is told
  // from an AREAS.BBS line `AREA ECHO_A` by its first character; words[1] is never empty, since a
  // word runs from a non-blank to the next blank.
  if (IsOneOf(words[0], {"AREA", "NETMAIL", "LOCALAREA"}) && words.size() == 2 && words[1].front() == '"') {
    return AreaFormat::Crashmail;
  }
  // A first line that proved nothing may be an AREAS.BBS origin line, so the weaker keywords below
  // are not tried on it.
  if (firstLine) return AreaFormat::Unknown;
  if (IsOneOf(words[0], {"Link", "NetmailArea", "BadArea", "DupeArea", "EchoAreaDefault"})) {
    return AreaFormat::Fidoconfig;
  }
  if (IsOneOf(words[0], {"AREAFIXINFO", "REMOTEAF", "REMOTESYSOP", "PACKETDIR", "CREATEPKTDIR", "DUPEFILE"})) {
    return AreaFormat::Crashmail;
  }
  return AreaFormat::Unknown;
}

// A message base and a tag. "#" starts a comment in fidoconfig but also marks
// a passthrough base in AREAS.BBS ("##", "#C:\MSG\ECHO"): only that form counts.
bool LooksLikeAreasBbsLine(std::string_view line) {
  const auto words = LeadingWords(line, 2);
  if (words.size() < 2) return false;
  // Any base not starting with '#' counts, such as "P" or a path.
  if (words[0].front() != '#') return true;
  // Exactly "##", or '#' with a path separator in the word, is a passthrough base; "#include" or
  // "# note" is not.
  return words[0] == "##" || words[0].find_first_of("\\/") != std::string_view::npos;
}

}  // namespace

std::string AreaFormatName(AreaFormat format) {
  switch (format) {
    case AreaFormat::AreasBbs: return "AREAS.BBS";
    case AreaFormat::Fidoconfig: return "fidoconfig";
    case AreaFormat::Crashmail: return "CrashMail prefs";
    case AreaFormat::Unknown: break;
  }
  return "unknown";
}

DetectedAreaFormat DetectAreaFormat(const std::filesystem::path& path, const AreaReadLimits& limits) {
  DetectedAreaFormat detected;
  // Set when any later line looked like an AREAS.BBS area; it decides only when no line proved
  // another format.
  bool areaLines = false;
  // The tags argument goes unused: the lambda writes `detected.format` through the capture, and
  // returning from it ends the scan.
  const AreaRead scan = ReadWithinLimits(limits, [&](AreaReadBudget& budget, AreaTags&) {
    AreaTextFile file(path, budget);
    int significant = 0;
    // Blank and ';' lines do not count toward kLinesToRecognise, so long comment blocks do not
    // shorten the scan.
    while (!file.AtEnd() && significant < kLinesToRecognise) {
      const std::string_view line = WithoutOuterBlanks(file.ReadLine());
      if (line.empty() || line.front() == ';') continue;
      ++significant;
      detected.format = FormatOfLine(line, file.LineNumber() == 1);
      if (detected.format != AreaFormat::Unknown) return;
      if (file.LineNumber() > 1 && LooksLikeAreasBbsLine(line)) areaLines = true;
    }
  });
  // A failure of the read itself (missing, not ordinary, binary, over budget) is passed on as the
  // problem with format Unknown.
  if (!scan.Ok()) return {AreaFormat::Unknown, scan.problem};
  if (detected.format == AreaFormat::Unknown) {
    if (areaLines) return {AreaFormat::AreasBbs, {}};
    detected.problem = path.string() + ": not an area configuration (AREAS.BBS, fidoconfig or CrashMail prefs)";
  }
  return detected;
}

AreaConfigurationRead ReadAreaConfigurationFile(const std::filesystem::path& path, const AreaReadLimits& limits,
                                                const platform::Environment* environment) {
  // The detection's budget ends with it; the reader below does not see what it spent.
  const DetectedAreaFormat detected = DetectAreaFormat(path, limits);
  AreaConfigurationRead result{detected.format, {}};
  switch (detected.format) {
    case AreaFormat::AreasBbs: result.read = ReadAreasBbs(path, limits); break;
    case AreaFormat::Fidoconfig: result.read = ReadFidoconfig(path, limits, environment); break;
    case AreaFormat::Crashmail: result.read = ReadCrashmailPrefs(path, limits); break;
    // The detection's problem, a read failure or an unrecognised file, makes result.read.Ok()
    // false.
    case AreaFormat::Unknown: result.read.problem = detected.problem; break;
  }
  return result;
}

}  // namespace zorblin
