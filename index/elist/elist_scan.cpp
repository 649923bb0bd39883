#include "index/elist/elist_scan.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/elist/elist_rules.h"

namespace zorblin {

namespace {
constexpr std::uint8_t kEscape = 27;
}  // namespace

std::optional<platform::TextReader> TryOpenEListText(Session& session, std::string& missing) {
  const auto& files = session.machine.files;
  const std::string& directory = session.config.elistPath;
  std::optional<platform::FoundFile> found;
  try {
    found = files.FindNewest(directory + std::string(kEListPattern));
  } catch (const platform::DosError&) {
    // A drive that maps nowhere holds no EList either.
  }
  if (!found) {
    missing = directory + std::string(kEListPattern);
    return std::nullopt;
  }
  const std::string name = directory + found->name;
  if (!files.FileExists(name)) {
    missing = name;
    return std::nullopt;
  }
  return files.OpenText(name);
}

platform::TextReader OpenEListText(Session& session) {
  std::string missing;
  std::optional<platform::TextReader> elist = TryOpenEListText(session, missing);
  if (!elist) FatalNotFound(session, missing);
  return std::move(*elist);
}

ScanResult ScanForHeader(Session& session, platform::TextReader& elist, std::string_view tag,
                         std::string& headerLine) {
  auto& keyboard = session.machine.keyboard;
  std::uint16_t spinner = 1;
  while (!elist.AtEnd()) {
    if (keyboard.KeyPressed() && keyboard.ReadKey(platform::KeyUse::Command) == kEscape) return ScanResult::Aborted;
    const std::string_view line = elist.ReadLine(kEListLineLimit);
    const bool found = IsHeaderLine(line, tag);
    ShowSpinner(session, spinner);
    if (found) {
      headerLine.assign(line);
      return ScanResult::Found;
    }
    ++spinner;
  }
  return ScanResult::NotFound;
}

}  // namespace zorblin
