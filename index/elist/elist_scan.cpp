#include "index/elist/elist_scan.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/elist/elist_rules.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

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
  // The mark turns with the number of the line reached, as if it moved on
  // every line; between buffers only the last of those turns is drawn.
  std::uint64_t lines = 0;
  bool aborted = false;
  const auto progress = [&](std::uint64_t passed) {
    if (passed > 0) ShowSpinner(session, static_cast<std::uint16_t>(passed));
    // Every key that came meanwhile is read: an Esc behind another key
    // still stops the scan.
    while (!aborted && keyboard.KeyPressed()) {
      aborted = keyboard.ReadKey(platform::KeyUse::Command) == platform::keys::Escape.character;
    }
    return !aborted;
  };
  // A key typed before the scan counts as one typed during its first line.
  if (!elist.AtEnd() && !progress(0)) return ScanResult::Aborted;
  switch (elist.SkipToLineStartingWith(tag, kHeaderMinimumLength, kEListLineLimit, lines, progress)) {
    case platform::TextReader::SkipResult::Stopped: return ScanResult::Aborted;
    case platform::TextReader::SkipResult::End: return ScanResult::NotFound;
    case platform::TextReader::SkipResult::Found: break;
  }
  headerLine.assign(elist.ReadLine(kEListLineLimit));
  ShowSpinner(session, static_cast<std::uint16_t>(lines + 1));
  return ScanResult::Found;
}

}  // namespace zorblin
