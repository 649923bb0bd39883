#include "index/areas/area_text_file.h"

#include <algorithm>

#include "platform/exit/program_exit.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// The longest tag worth keeping: far beyond any echo tag, short enough that a
// hostile file cannot fill memory with a few huge "tags".
constexpr std::size_t kMaxTagLength = 128;

std::string DosErrorText(int number) {
  switch (number) {
    case platform::kDosFileNotFound: return "file not found";
    case platform::kDosPathNotFound: return "directory not found";
    case platform::kDosTooManyOpenFiles: return "too many open files";
    case platform::kDosAccessDenied: return "access denied";
    default: return "read error " + std::to_string(number);
  }
}

platform::TextReader OpenWithinBudget(const std::filesystem::path& path, AreaReadBudget& budget) {
  using Entry = platform::FileSystem::HostEntry;
  const Entry entry = platform::FileSystem::EntryAt(path);
  if (entry == Entry::Denied) throw AreaFileProblem{path.string() + ": access denied"};
  if (entry == Entry::Missing) throw AreaFileProblem{path.string() + ": file not found"};
  // A pipe or device could block or never end; only ordinary files are read.
  if (entry != Entry::RegularFile) throw AreaFileProblem{path.string() + ": not an ordinary file"};
  if (++budget.files > budget.limits.maxFiles) {
    throw AreaFileProblem{path.string() + ": more than " + std::to_string(budget.limits.maxFiles) +
                          " files included"};
  }
  try {
    platform::File file = platform::File::Open(path, platform::File::Mode::Read, path.string());
    budget.bytes += file.Size();
    if (budget.bytes > budget.limits.maxBytes) {
      throw AreaFileProblem{path.string() + ": larger than " + std::to_string(budget.limits.maxBytes >> 20) +
                            " MB in all"};
    }
    return platform::TextReader(std::move(file), 64 * 1024);
  } catch (const platform::DosError& failure) {
    throw AreaFileProblem{path.string() + ": " + DosErrorText(failure.Number())};
  }
}

// Quotes and backticks belong to the configuration's syntax, never to a tag.
bool IsTagCharacter(char c) { return c > ' ' && c < 0x7F && c != '"' && c != '`'; }

}  // namespace

AreaTextFile::AreaTextFile(const std::filesystem::path& path, AreaReadBudget& budget)
    : path_(path), reader_(OpenWithinBudget(path, budget)), budget_(budget) {}

std::string_view AreaTextFile::ReadLine() {
  const std::size_t limit = budget_.limits.maxLineLength;
  std::string_view line;
  try {
    // One character more than the limit tells a line that was cut.
    line = reader_.ReadLine(limit + 1);
  } catch (const platform::DosError& failure) {
    throw AreaFileProblem{path_.string() + ": " + DosErrorText(failure.Number())};
  }
  ++lineNumber_;
  if (line.size() > limit) {
    line = line.substr(0, limit);
    if (budget_.warning.empty()) {
      budget_.warning = path_.string() + " line " + std::to_string(lineNumber_) + ": longer than " +
                        std::to_string(limit) + " characters, the rest of it skipped";
    }
  }
  if (line.find('\0') != std::string_view::npos) Fail("binary data, not a text file");
  if (line.find('\t') == std::string_view::npos) return line;
  line_ = line;
  std::replace(line_.begin(), line_.end(), '\t', ' ');
  return line_;
}

void AreaTextFile::Fail(std::string_view why) const {
  throw AreaFileProblem{path_.string() + " line " + std::to_string(lineNumber_) + ": " + std::string(why)};
}

void AddAreaTag(AreaTags& tags, std::string_view tag, const AreaTextFile& file, const AreaReadBudget& budget,
                const std::vector<std::uint16_t>& zones, const std::vector<FidoAddress>& links) {
  // Junk where a tag belongs is no echo of this system: it is left out.
  if (tag.empty() || tag.size() > kMaxTagLength || !std::all_of(tag.begin(), tag.end(), IsTagCharacter)) return;
  tags.Add(tag, zones, links);
  if (tags.Size() > budget.limits.maxAreas) {
    file.Fail("more than " + std::to_string(budget.limits.maxAreas) + " areas");
  }
}

}  // namespace zorblin
