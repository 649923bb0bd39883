// The sysop's tosser area configuration, found through ZORBLIN_AREAS as the
// browser finds it at start-up. The input is the configuration file; a line
// "=== NAME ===" (NAME of small letters and digits) splits it, and what
// follows goes into a further file NAME beside it, for the others (or itself)
// to include: "include second" after "=== second ===".
//
// The limits are far smaller than the browser's, so that short inputs reach
// every one of them.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "index/areas/area_configuration.h"
#include "platform/doubles/test_machine.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "area_config";
constexpr std::string_view kSplitStart = "\n=== ";
constexpr std::string_view kSplitEnd = " ===\n";
constexpr std::string_view kFirstName = "areas.cfg";
constexpr std::size_t kMaxFiles = 8;
constexpr std::size_t kMaxTagLength = 128;

AreaReadLimits SmallLimits() {
  AreaReadLimits limits;
  limits.maxBytes = 16 << 10;
  limits.maxAreas = 40;
  limits.maxLineLength = 200;
  limits.maxIncludeDepth = 3;
  limits.maxFiles = 6;
  return limits;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The name of a split line starting at `at`, or empty when there is none.
std::string_view SplitNameAt(std::string_view text, std::size_t at) {
  const std::size_t start = at + kSplitStart.size();
  const std::size_t end = text.find(kSplitEnd, start);
  if (end == std::string_view::npos || end == start || end - start > 12) return {};
  const std::string_view name = text.substr(start, end - start);
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
  return plain ? name : std::string_view{};
}

// The files of an input by name, cut at its split lines. A part under a name
// already used goes on a new line at the end of that file; a split line
// beyond the file limit stays in the text.
void AddPart(std::string& file, std::string_view part) {
  if (!file.empty() && file.back() != '\n') file += '\n';
  file += part;
}

std::map<std::string, std::string> SplitInput(std::string_view text) {
  std::map<std::string, std::string> files;
  std::string current(kFirstName);
  std::size_t partStart = 0;
  for (std::size_t at = text.find(kSplitStart); at != std::string_view::npos; at = text.find(kSplitStart, at + 1)) {
    const std::string_view name = SplitNameAt(text, at);
    if (name.empty() || (files.size() + 1 >= kMaxFiles && !files.contains(std::string(name)))) continue;
    AddPart(files[current], text.substr(partStart, at - partStart));
    current = name;
    partStart = at + kSplitStart.size() + name.size() + kSplitEnd.size();
    at = partStart - 1;
  }
  AddPart(files[current], text.substr(partStart));
  files.try_emplace(std::string(kFirstName));
  return files;
}

// A kept tag: capitals, printable, no blank anywhere (so none trailing), no
// quote or backtick of the configuration's syntax, not empty, not longer than any echo tag worth keeping.
bool InKeptForm(const std::string& tag) {
  return !tag.empty() && tag.size() <= kMaxTagLength && std::all_of(tag.begin(), tag.end(), [](char c) {
           return c > ' ' && c < 0x7F && c != '"' && c != '`' && !(c >= 'a' && c <= 'z');
         });
}

}  // namespace

void FuzzAreaConfig(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  platform::TestMachine machine;
  std::vector<std::string> files;
  std::string upperFiles;  // all files, in capitals
  for (const auto& [name, content] : SplitInput(text)) {
    files.push_back(machine.directory.Write(name, content).string());
    upperFiles += AsciiUpper(content) + '\n';
  }
  const std::filesystem::path first = machine.directory.Path() / kFirstName;
  machine.environment.Set(std::string(kAreasVariable), first.string());

  AreaConfiguration configuration;
  try {
    configuration = FindAreaConfiguration(machine.environment, machine.files, SmallLimits());
  } catch (...) {
    RuleBroken(kName, "reading an area configuration never throws");
  }

  Require(configuration.file == first.string(), kName, "the file named by ZORBLIN_AREAS is the one read");
  const AreaTags& tags = configuration.tags;
  Require(tags.Size() <= SmallLimits().maxAreas, kName, "no more areas are kept than the limit");
  // Every file read is one of the input's, so every tag kept is a word of
  // them, whatever its letter case.
  for (const std::string& tag : tags.All()) {
    Require(InKeptForm(tag), kName, "a tag is kept in capitals, without blanks, not empty");
    Require(Contains(upperFiles, tag), kName, "a tag kept is a word of the files read");
    Require(configuration.LinkedHere(tag) && configuration.LinkedHere(AsciiLower(tag)) &&
                configuration.LinkedHere(tag + " "),
            kName, "a tag kept is linked here in any letter case and with a trailing blank");
  }

  const std::string notice = configuration.Notice();
  // The file the notice speaks of: the configuration, one of its includes, or
  // (for an include that is missing or refused) the file named in it.
  const auto namesAFile = [&](std::string_view said) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) { return Contains(said, file); }) ||
           Contains(said, machine.directory.Path().string()) || said.starts_with("/");
  };
  if (configuration.Used()) {
    Require(tags.Size() > 0, kName, "a configuration used carries at least one area");
    Require(configuration.format != AreaFormat::Unknown, kName, "a configuration used has a known format");
    Require(notice.empty() == configuration.warning.empty(), kName, "a configuration used is noticed only for a fault");
    if (!notice.empty()) Require(namesAFile(configuration.warning), kName, "a warning names the file of the fault");
  } else {
    Require(tags.Size() == 0, kName, "a configuration not used gives no tags");
    Require(!configuration.LinkedHere("ECHO") && !configuration.LinkedHere(""), kName,
            "nothing is linked here without a configuration used");
    Require(!notice.empty(), kName, "a configuration not used is noticed");
    Require(namesAFile(configuration.problem), kName, "the notice names the file that could not be used");
  }
}

}  // namespace zorblin::fuzz
