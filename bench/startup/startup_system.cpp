/*
 * Writes the directory the start-up benchmarks run in: the echo list in the chosen form,
 * ZORBLIN.INI for the two code-page-866 kinds, the configuration with one hub, and a request
 * journal plus one netmail answer file per request. StartupTag is shared with the benchmark, which
 * looks on the list's last row for the tag it expects, so the tags written here and the tags
 * checked there come from the same function. WriteStartupSystem must run before the browser's
 * first start. JournalRecordCount then counts what that start appended to the journal, matching on
 * the first word of each line.
 */
#include "bench/startup/startup_system.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "netmail/message_header.h"
#include "netmail/message_id.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"

namespace zorblin::bench {

namespace {

namespace fs = std::filesystem;

// AnswerMessage puts the net and node of these two addresses into each answer's header, the hub's
// as the sender and the sysop's own as the receiver.
const FidoAddress kOwn{1, 234, 56, 0};
const FidoAddress kHub{1, 234, 5, 0};
const platform::DateTime kWritten{2026, 12, 1, 10, 0, 0};
constexpr std::uint32_t kFirstSerial = 0x6a000000;

// "Обсуждение эхи номер" in code page 866.
const char* const kDiscussionCp866 = "\x8E\xA1\xE1\xE3\xA6\xA4\xA5\xAD\xA8\xA5 \xED\xE5\xA8 \xAD\xAE\xAC\xA5\xE0";

// The list as FIDONET.NA is published: tag, blanks, description, CR LF; or
// as the R50 list: moderator, tag, description and three fields more.
void WriteEchoList(const fs::path& path, int echoCount, StartupList kind) {
  std::ofstream file(path, std::ios::binary);
  // Both non-plain kinds get the code-page-866 description; R50 leaves the loop early with its own
  // comma-separated form.
  const bool cp866 = kind != StartupList::FidonetNa;
  for (int index = 0; index < echoCount; ++index) {
    std::string line = StartupTag(index, echoCount);
    if (kind == StartupList::R50) {
      // The moderator is a node of net 5020, cycling through 0 to 8999; the three fields after the
      // description are left empty.
      file << "2:5020/" << index % 9000 << "," << line << "," << kDiscussionCp866 << " " << index << ",,,\r\n";
      continue;
    }
    // Pads the tag to 21 characters, or adds a single blank if the tag is longer: "AMIGA_1000" (10
    // characters) gets 11 blanks, so its description starts in column 22.
    line.resize(std::max<std::size_t>(line.size() + 1, 21), ' ');
    if (cp866) {
      file << line << kDiscussionCp866 << " " << index << "\r\n";
    } else {
      file << line << "Discussion of echo number " << index << " and its friends\r\n";
    }
  }
}

void WriteSystemConfig(const fs::path& directory) {
  ConfigRecord config;
  SetConfigDefaults(config);
  config.sysopName = "Bench Sysop";
  config.netmailDir = ".\\NETMAIL\\";
  config.elistPath = ".\\";
  config.fidonetNaPath = ".\\";
  config.ownAddress = kOwn;
  config.hubs[0] = {kHub, "AreaFix", "BENCHPW"};
  config.hubCount = 1;
  config.indexFormat = kIndexFidonetNa;
  platform::MapEnvironment environment;
  WriteConfig(platform::FileSystem(directory, environment), config);
}

// Stores the value little-endian: 0x04D2 becomes the byte 0xD2 followed by 0x04.
void PutWord(std::string& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

// The hub's answer as its tosser stores it: from the hub's robot to the
// sysop, naming the request it answers, the text lines ending in CR.
std::string AnswerMessage(std::uint32_t serial, const std::string& subject, const std::vector<std::string>& lines) {
  // The header starts all zeros, so the name and subject fields hold NULs after their text. Each
  // replace swaps exactly as many bytes as it inserts, so the header keeps its size.
  std::string bytes(msg_header::kSize, '\0');
  bytes.replace(msg_header::kFrom, 7, "AreaFix");
  bytes.replace(msg_header::kTo, 11, "Bench Sysop");
  bytes.replace(msg_header::kSubject, subject.size(), subject);
  PutWord(bytes, msg_header::kOrigNet, kHub.net);
  PutWord(bytes, msg_header::kOrigNode, kHub.node);
  PutWord(bytes, msg_header::kDestNet, kOwn.net);
  PutWord(bytes, msg_header::kDestNode, kOwn.node);
  PutWord(bytes, msg_header::kAttribute, msg_attribute::kPrivate);
  // Each answer's MSGID serial is the request's serial plus 0x100000, and its REPLY carries the
  // request's serial; this is what ties each answer to the request it answers.
  bytes += "\x01MSGID: 1:234/5 " + SerialText(serial + 0x100000) + "\r";
  bytes += "\x01REPLY: 1:234/56 " + SerialText(serial) + "\r";
  for (const std::string& line : lines) bytes += line + "\r";
  bytes += "\x01Via 1:234/5 @20261201.110000 CrashMail II\r";
  return bytes;
}

// `text` and blanks to `width` columns, at least one.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Padded("ABC", 5) gives "ABC  "; Padded("ABCDEF", 5) gives "ABCDEF ".
  padded.append(width > text.size() ? width - text.size() : 1, ' ');
  return padded;
}

// CrashMail's list of all areas, marking those the sysop is linked to.
std::vector<std::string> AreaList(int echoCount) {
  std::vector<std::string> lines{"This is a list of all available areas at 1:234/5.0:", "",
                                 " Tagname                      Description                        KB/week"};
  for (int i = 0; i < kStartupListedAreas; ++i) {
    // Even entries are tags from the generated list, spaced echoCount / 1000 entries apart; odd
    // entries are HUB_ONLY_ tags the list does not hold. Every tenth line starts with '*', which
    // marks 100 lines and matches the closing total.
    const bool inIndex = i % 2 == 0;
    const std::string tag = inIndex ? StartupTag(i * (echoCount / kStartupListedAreas), echoCount)
                                    : "HUB_ONLY_" + std::to_string(1000 + i);
    std::string line(1, i % 10 == 0 ? '*' : ' ');
    line += Padded(tag, 29);
    line += Padded("Offered by the hub", 35);
    line += '?';
    lines.push_back(std::move(line));
  }
  lines.emplace_back();
  lines.push_back("Totally " + std::to_string(kStartupListedAreas) + " areas, you are connected to " +
                  std::to_string(kStartupListedAreas / 10) + " of them.");
  return lines;
}

}  // namespace

std::string StartupTag(int index, int echoCount) {
  static const char* const kTopics[] = {"AMIGA", "BBS", "C_ECHO", "DOS", "FIDO", "LINUX", "MUSIC", "OS2", "RADIO",
                                        "SYSOP", "TREK", "ZEC"};
  constexpr int kTopicCount = static_cast<int>(sizeof kTopics / sizeof kTopics[0]);
  // The topic comes from the entry's position in 12 equal bands of the list: with echoCount
  // 100000, index 50000 gives 50000 * 12 / 100000 = 6, so the tag is "MUSIC_51000". The long long
  // keeps index * 12 from overflowing.
  return std::string(kTopics[static_cast<long long>(index) * kTopicCount / echoCount]) + "_" +
         std::to_string(1000 + index);
}

std::string StartupListName(StartupList kind) { return kind == StartupList::R50 ? "echo5020.lst" : "FIDONET.NA"; }

void WriteStartupSystem(const fs::path& directory, int echoCount, StartupList kind) {
  WriteEchoList(directory / StartupListName(kind), echoCount, kind);
  if (kind != StartupList::FidonetNa) {
    std::ofstream ini(directory / "ZORBLIN.INI", std::ios::binary);
    ini << "[network fidonet]\ncharset = cp866\n";
    if (kind == StartupList::R50) ini << "list = echo5020.lst\n";
    ini.close();
    // Only the owner may read and write the INI file.
    fs::permissions(directory / "ZORBLIN.INI", fs::perms::owner_read | fs::perms::owner_write);
  }
  WriteSystemConfig(directory);
  fs::create_directories(directory / "netmail");

  // Request i went out as message 2i - 1 (sent and gone since); its answer
  // came in as message 2i. The last one asked for the list.
  platform::MapEnvironment environment;
  const platform::FileSystem files(directory, environment);
  RequestJournal journal = RequestJournal::Load(files, kWritten);
  for (int i = 1; i <= kStartupRequests; ++i) {
    const std::uint32_t serial = kFirstSerial + static_cast<std::uint32_t>(i);
    // The two multipliers spread the linked and unlinked tags across the list: with i = 3 and
    // echoCount 100000, they give entries 5997 and 11967.
    const int linked = (i * 1999) % echoCount;
    const int unlinked = (i * 3989) % echoCount;
    const bool list = i == kStartupRequests;
    const std::vector<std::string> sent =
        list ? std::vector<std::string>{"%LIST"}
             : std::vector<std::string>{"+" + StartupTag(linked, echoCount), "-" + StartupTag(unlinked, echoCount)};
    journal.Append(RequestJournal::RequestRecords(serial, kWritten, kHub, kOwn, static_cast<std::uint32_t>(2 * i - 1),
                                                  sent));
    const std::vector<std::string> answer =
        list ? AreaList(echoCount)
             : std::vector<std::string>{"Here is the result of your request:", "",
                                        Padded("+" + StartupTag(linked, echoCount), 31) + "Attached",
                                        Padded("-" + StartupTag(unlinked, echoCount), 31) + "Detached"};
    // The answer file is named 2i, and the same serial goes into the REPLY line, so the browser
    // can match it to the journal record of request i.
    std::ofstream(directory / "netmail" / (std::to_string(2 * i) + ".msg"), std::ios::binary)
        << AnswerMessage(serial, list ? "AreaFix list of areas" : "AreaFix response", answer);
  }
}

int JournalRecordCount(const fs::path& directory, std::string_view word) {
  std::ifstream file(directory / std::string(kJournalFileName), std::ios::binary);
  int count = 0;
  for (std::string line; std::getline(file, line);) {
    // A line counts only when the word is followed by a blank, so a bare "answer" or a longer word
    // such as "answered" is not counted. A missing journal yields 0.
    if (line.starts_with(word) && line.size() > word.size() && line[word.size()] == ' ') ++count;
  }
  return count;
}

}  // namespace zorblin::bench
