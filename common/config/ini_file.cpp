/*
 * Parses ZORBLIN.INI into one list of lines, each keeping its raw text, the section it stands in
 * and, for a usable entry, a normalized key and trimmed value. Find, Sections, Set and Remove all
 * work over that list, matching sections and keys after the same lower-casing and blank folding.
 * Text() writes back every line untouched except those Set rewrote or added. ReadIni loads the
 * file with a size bound and merges the parse notices into its own.
 */
#include "common/config/ini_file.h"

#include <algorithm>
#include <filesystem>

#include "common/text/text_helpers.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// Far more than any sysop writes; a larger file is not read at all.
constexpr std::uint64_t kMaxIniBytes = 1u << 20;

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A key as Find and Set compare it: in lower case, its words ("packet
// password") one blank apart however they were spaced.
std::string KeyName(std::string_view key) {
  // Trims the key, folds each run of blanks or tabs into one space, then lower-cases it: "  Packet
  // \t Password" becomes "packet password".
  std::string name;
  bool blank = false;
  for (const char c : WithoutOuterWhiteSpace(key)) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank) name += ' ';
    blank = false;
    name += c;
  }
  return LowerText(name);
}

std::string LineName(int number) { return std::string(kIniFileName) + " line " + std::to_string(number) + ": "; }

// "[hub 3]", "[network NAME]", "[netmail]", "[requests]" or "[files]" as
// "hub 3", "network name", "netmail", "requests", "files"; empty with a
// reason in `why` for any other header.
std::string SectionName(std::string_view inside, std::string& why) {
  const std::string_view text = WithoutOuterWhiteSpace(inside);
  // The first blank splits kind from name: "[Hub  3]" gives kind "hub" and name "3"; a header with
  // no blank has an empty name.
  const std::size_t blank = text.find_first_of(" \t");
  const std::string kind = LowerText(text.substr(0, blank));
  const std::string_view name = blank == std::string_view::npos ? "" : WithoutOuterWhiteSpace(text.substr(blank));
  if (kind == "hub") {
    // At most three digits, so the largest hub number accepted is 999; "hub 0", "hub 1000" and
    // "hub x" all reach the error below.
    const bool digits = !name.empty() && name.size() <= 3 &&
                        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int number = digits ? TextToInt(name) : 0;
    if (number < 1) {
      why = "a hub section needs its number, 1 or more";
      return {};
    }
    return HubSection(number);
  }
  if (kind == "network") {
    if (name.empty() || name.size() > 8 || name.find_first_of(" .@[]") != std::string_view::npos) {
      why = "a network section needs a name of 1 to 8 characters without blanks, dots or '@'";
      return {};
    }
    return NetworkSection(name);
  }
  if (kind == "netmail" && name.empty()) return std::string(kNetmailSection);
  if (kind == "requests" && name.empty()) return std::string(kRequestsSection);
  if (kind == "files" && name.empty()) return std::string(kFilesSection);
  why = "unknown section [" + std::string(text) + "]";
  return {};
}

}  // namespace

std::string HubSection(int hub) { return "hub " + std::to_string(hub); }
std::string NetworkSection(std::string_view name) { return "network " + LowerText(name); }

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  // A line ends at LF, at CR LF or at a CR alone: no value holds a CR, so a
  // file written with one kind of line end reads back as the same lines.
  if (const auto end = text.find_first_of("\r\n"); end != std::string_view::npos && text.substr(end, 2) == "\r\n") {
    ini.lineEnd_ = "\r\n";
  }
  std::string section;
  bool sectionUsable = false;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view raw = text.substr(0, end);
    // CR LF counts as one two-byte end, a lone CR or LF as one byte, and a last line with no end
    // takes the rest. Because a final line end leaves no empty extra line, "a\nb\n" yields "a" and
    // "b" and saves back as the same text.
    const std::size_t endLength = end == std::string_view::npos ? 0 : text.substr(end, 2) == "\r\n" ? 2 : 1;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + endLength);
    ++number;
    Line line{std::string(raw), {}, {}, {}};
    const std::string_view content = WithoutOuterWhiteSpace(raw);
    // Blank and comment lines carry the current section too, so Set can place a new key after a
    // comment that closes its section.
    if (content.empty() || content.front() == ';' || content.front() == '#') {
      line.section = section;
    } else if (content.front() == '[') {
      std::string why;
      if (content.back() != ']') {
        why = "a section header ends with ']'";
      } else {
        section = SectionName(content.substr(1, content.size() - 2), why);
      }
      if (!why.empty()) {
        ini.notices_.push_back(LineName(number) + why + "; its keys are skipped");
        section = "?";  // keys under it are kept on a save but not used
      }
      // sectionUsable stays false until the next good header, so every key in between keeps an
      // empty key and Find never sees it.
      sectionUsable = why.empty();
      line.section = section;
    } else {
      line.section = section;
      const std::size_t equals = content.find('=');
      const std::string_view key =
          equals == std::string_view::npos ? "" : WithoutOuterWhiteSpace(content.substr(0, equals));
      if (equals == std::string_view::npos) {
        ini.notices_.push_back(LineName(number) + "not \"key = value\", a section or a comment; skipped");
      } else if (key.empty()) {
        ini.notices_.push_back(LineName(number) + "a key is needed before '='; skipped");
      } else if (section.empty()) {
        ini.notices_.push_back(LineName(number) + "a key before the first section; skipped");
      } else if (sectionUsable) {
        line.key = KeyName(key);
        line.value = std::string(WithoutOuterWhiteSpace(content.substr(equals + 1)));
      }
    }
    ini.lines_.push_back(std::move(line));
  }
  return ini;
}

std::optional<IniEntry> IniFile::Find(std::string_view section, std::string_view key) const {
  const std::string wantedSection = LowerText(section);
  const std::string wantedKey = KeyName(key);
  std::optional<IniEntry> found;
  // Scans every line so the last entry wins; its number is the 1-based index in lines_, which
  // matches the file's line number only until Set inserts lines.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (!line.key.empty() && line.key == wantedKey && line.section == wantedSection) {
      found = IniEntry{line.value, static_cast<int>(i + 1)};
    }
  }
  return found;
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> sections;
  for (const Line& line : lines_) {
    // Empty is the part before the first header and "?" marks rejected headers; neither is a
    // section a caller can look up.
    if (line.section.empty() || line.section == "?") continue;
    if (std::find(sections.begin(), sections.end(), line.section) == sections.end()) {
      sections.push_back(line.section);
    }
  }
  return sections;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string wantedSection = LowerText(section);
  const std::string wantedKey = KeyName(key);
  std::optional<std::size_t> last;
  std::optional<std::size_t> lastOfSection;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].section != wantedSection) continue;
    // Any non-blank line of the section, comments included, moves the insertion point; blank lines
    // do not, so a new key lands before the blank gap between sections.
    if (!WithoutOuterWhiteSpace(lines_[i].text).empty()) lastOfSection = i;
    if (lines_[i].key == wantedKey) last = i;
  }
  Line line{std::string(key) + " = " + std::string(value), wantedSection, wantedKey, std::string(value)};
  if (last) {
    // The key keeps the spelling the sysop gave it.
    const std::string& old = lines_[*last].text;
    // Keeps the old key text up to '=', trimmed: "Packet  Password = x" set to y becomes "Packet
    // Password = y".
    const std::size_t equals = old.find('=');
    line.text =
        std::string(WithoutOuterWhiteSpace(std::string_view(old).substr(0, equals))) + " = " + std::string(value);
    lines_[*last] = std::move(line);
  } else if (lastOfSection) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*lastOfSection + 1), std::move(line));
  } else {
    // A blank line separates the new section from the one before it, unless the file already ends
    // in a blank line.
    if (!lines_.empty() && !WithoutOuterWhiteSpace(lines_.back().text).empty()) lines_.push_back({});
    lines_.push_back({"[" + wantedSection + "]", wantedSection, {}, {}});
    lines_.push_back(std::move(line));
  }
}

void IniFile::Remove(std::string_view section, std::string_view key) {
  const std::string wantedSection = LowerText(section);
  const std::string wantedKey = KeyName(key);
  // Every line of the key goes, not only the one Find returns, so an earlier duplicate cannot take
  // over.
  std::erase_if(lines_, [&](const Line& line) { return line.section == wantedSection && line.key == wantedKey; });
}

std::string IniFile::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + lineEnd_;
  return text;
}

IniRead ReadIni(const platform::FileSystem& files) {
  IniRead read;
  if (!files.FileExists(kIniFileName)) return read;
  std::string text;
  try {
    platform::File file = files.Open(kIniFileName, platform::File::Mode::Read);
    if (file.Size() > kMaxIniBytes) {
      read.notices.push_back(std::string(kIniFileName) + " is larger than 1 MB; not read");
      return read;
    }
    text.resize(static_cast<std::size_t>(file.Size()));
    // Shrinks the buffer to the count Read reports, in case fewer bytes arrive than Size
    // announced.
    text.resize(file.Read(text.data(), text.size()));
    const auto permissions = platform::FileSystem::PermissionsAt(file.Path());
    using std::filesystem::perms;
    // Warns when the group or others may read the file; when no permissions are returned, no
    // notice is given.
    if (permissions && (*permissions & (perms::group_read | perms::others_read)) != perms::none) {
      read.notices.push_back(std::string(kIniFileName) +
                             " can be read by other users and may hold passwords (chmod 600 it)");
    }
  } catch (const platform::DosError& error) {
    read.notices.push_back(std::string(kIniFileName) + " not read: " + error.what());
    return read;
  }
  // found is set only after a successful read, so a file that exists but cannot be opened reads as
  // not found, with its notice.
  read.found = true;
  read.ini = IniFile::Parse(text);
  read.notices.insert(read.notices.end(), read.ini.Notices().begin(), read.ini.Notices().end());
  return read;
}

void WriteIni(const platform::FileSystem& files, const IniFile& ini) {
  platform::ReplaceFileWhole(files.ToHost(kIniFileName), ini.Text(), 0600, std::string(kIniFileName));
}

}  // namespace zorblin
