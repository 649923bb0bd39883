/*
 * Finds the files of one list's editions in a folder, named as the base, a dot and three
 * characters, and sorts each into plain text, ZIP, or an archive known only by its name.
 * FindEditions opens each readable edition through OpenEdition and reads its first line with a
 * LineReader to parse the header. OpenEdition reads a ZIP whole into memory and unpacks the
 * member, and reads a plain file straight from disk. NewestEdition then chooses among the editions
 * found.
 */
#include "nodelist/list_editions.h"

#include <stdexcept>

#include "nodelist/zip_member.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The name must be the base, a dot and three characters, the last two of them digits; the first,
// upper-cased, decides. "NODELIST.220" is Plain, "nodelist.z20" is Zip, "NODELIST.D20" is Plain
// only with `diffs`, and "NODELIST.X20" gives none.
std::optional<EditionForm> FormOf(std::string_view name, std::size_t baseSize, bool diffs) {
  if (name.size() != baseSize + 4 || name[baseSize] != '.') return std::nullopt;
  const std::string_view ext = name.substr(baseSize + 1);
  if (!IsDigit(ext[1]) || !IsDigit(ext[2])) return std::nullopt;
  const char kind = static_cast<char>(ext[0] >= 'a' && ext[0] <= 'z' ? ext[0] - 'a' + 'A' : ext[0]);
  if (IsDigit(kind) || (diffs && kind == 'D')) return EditionForm::Plain;
  if (kind == 'Z') return EditionForm::Zip;
  if (kind == 'A' || kind == 'J' || kind == 'R' || kind == 'L') return EditionForm::Unreadable;
  return std::nullopt;
}

// The string is cut to the count that Read returns, so a short read leaves no trailing zero bytes.
std::string ReadWhole(const platform::FileSystem& files, std::string_view dosName) {
  platform::File file = files.Open(dosName, platform::File::Mode::Read);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

ListPlace PlaceOf(std::string_view setting, std::string_view fidonetNaPath) {
  // Only the last separator counts: "C:\FD\NL\NODELIST" gives folder "C:\FD\NL\" and base
  // "NODELIST", and "C:NODELIST" gives "C:" and "NODELIST".
  const std::size_t separator = setting.find_last_of("\\/:");
  if (separator == std::string_view::npos) return {std::string(fidonetNaPath), std::string(setting)};
  return {std::string(setting.substr(0, separator + 1)), std::string(setting.substr(separator + 1))};
}

std::unique_ptr<ByteSource> OpenEdition(const platform::FileSystem& files, const ListEdition& edition,
                                        std::string_view base) {
  if (edition.form == EditionForm::Zip) return OpenZipMember(ReadWhole(files, edition.dosName), base);
  return std::make_unique<FileByteSource>(files.Open(edition.dosName, platform::File::Mode::Read));
}

std::vector<ListEdition> FindEditions(const platform::FileSystem& files, const ListPlace& place, bool diffs,
                                      std::vector<std::string>& notices) {
  std::vector<ListEdition> editions;
  if (place.base.empty()) return editions;
  for (platform::FoundFile& found : files.FindFiles(place.folder + place.base + ".???")) {
    const auto form = FormOf(found.name, place.base.size(), diffs);
    if (!form) continue;
    // Unreadable editions are still listed, with an empty first line and a default header, so they
    // can be named; NewestEdition passes over them.
    ListEdition edition{std::move(found), {}, *form, {}, {}};
    edition.dosName = place.folder + edition.file.name;
    if (edition.form != EditionForm::Unreadable) {
      try {
        LineReader reader(OpenEdition(files, edition, place.base), 64 * 1024);
        std::string_view first;
        if (reader.Next(first)) edition.firstLine = std::string(first);
      } catch (const platform::DosError& error) {
        // A failure while opening or reading an edition goes into the notices, and that edition is
        // left out of the result.
        notices.push_back(edition.file.name + " cannot be read (" + error.what() + ")");
        continue;
      } catch (const std::runtime_error& error) {
        notices.push_back(edition.file.name + " cannot be unpacked (" + error.what() + ")");
        continue;
      }
      edition.header = ParseNodelistHeader(edition.firstLine);
    }
    editions.push_back(std::move(edition));
  }
  return editions;
}

std::optional<ListEdition> NewestEdition(const std::vector<ListEdition>& editions) {
  const ListEdition* newest = nullptr;
  // True when a is older than b. On equal dates a ZIP counts as older than a plain file; on equal
  // form, the earlier modification time is older. Full ties keep the edition found first.
  const auto before = [](const ListEdition& a, const ListEdition& b) {
    if (a.header.dateKey != b.header.dateKey) return a.header.dateKey < b.header.dateKey;
    if (a.form != b.form) return a.form == EditionForm::Zip;
    return a.file.modifiedNs < b.file.modifiedNs;
  };
  for (const ListEdition& edition : editions) {
    if (edition.form == EditionForm::Unreadable) continue;
    if (!newest || before(*newest, edition)) newest = &edition;
  }
  if (!newest) return std::nullopt;
  return *newest;
}

}  // namespace zorblin
