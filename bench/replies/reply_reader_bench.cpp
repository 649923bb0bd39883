// Start-up cost of reading the hubs' answers: a netmail directory of 10,000
// stored messages, 50 of them answers to 50 requests in the journal. The
// first start reads every message numbered from the oldest request on; the
// second start (the journal knows how far it read) opens nothing and should
// cost about a directory listing: it is measured beside `ls -l` of the same
// directory in the same run.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "areafix/request_reading.h"
#include "bench/replies/two_starts.h"
#include "common/config/config_record.h"
#include "netmail/message_header.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMessages = 10000;
constexpr int kAnswers = 50;
constexpr int kRuns = 7;
const zorblin::platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

void PutWord(std::string& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<char>(value & 0xFF);
  bytes[offset + 1] = static_cast<char>(value >> 8);
}

// An ordinary netmail to the sysop, or the hub's answer to request `answerTo`.
std::string Message(int number, int answerTo) {
  std::string bytes(zorblin::msg_header::kSize, '\0');
  const std::string subject = answerTo > 0 ? "AreaFix response" : "Re: message " + std::to_string(number);
  bytes.replace(zorblin::msg_header::kFrom, 9, answerTo > 0 ? "Hub Sysop" : "A Friend ");
  bytes.replace(zorblin::msg_header::kTo, 5, "Sysop");
  bytes.replace(zorblin::msg_header::kSubject, subject.size(), subject);
  PutWord(bytes, zorblin::msg_header::kOrigNet, 234);
  PutWord(bytes, zorblin::msg_header::kOrigNode, answerTo > 0 ? 5 : static_cast<std::uint16_t>(100 + number % 50));
  PutWord(bytes, zorblin::msg_header::kDestNet, 234);
  PutWord(bytes, zorblin::msg_header::kDestNode, 56);
  PutWord(bytes, zorblin::msg_header::kAttribute, zorblin::msg_attribute::kPrivate);
  if (answerTo > 0) {
    bytes += "+ECHO_" + std::to_string(answerTo) + "                       Attached\r";
    bytes += "-OLD_" + std::to_string(answerTo) + "                        Detached\r";
  } else {
    for (int line = 0; line < 20; ++line) bytes += "Some text of an ordinary netmail, line " + std::to_string(line) + "\r";
  }
  bytes += "\x01Via 1:234/5 @20261213.110000 CrashMail II\r";
  return bytes;
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / "zorblin-reply-bench";
  fs::remove_all(root);
  fs::create_directories(root / "netmail");
  zorblin::platform::MapEnvironment environment;
  const zorblin::platform::FileSystem files(root, environment);
  zorblin::ConfigRecord config;
  zorblin::SetConfigDefaults(config);
  config.netmailDir = ".\\NETMAIL\\";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "pw"};
  config.hubCount = 1;

  // Requests spread over the directory, the oldest at number 2, each answered
  // by the message after it.
  zorblin::RequestJournal journal = zorblin::RequestJournal::Load(files, kNow);
  std::vector<int> answerAt(kMessages + 1, 0);
  for (int i = 1; i <= kAnswers; ++i) {
    const int number = 2 + (i - 1) * (kMessages / kAnswers);
    journal.Append(zorblin::RequestJournal::RequestRecords(
        static_cast<std::uint32_t>(0x1000 + i), {2026, 12, 1, 10, 0, 0}, {1, 234, 5, 0}, {1, 234, 56, 0},
        static_cast<std::uint32_t>(number), {"+ECHO_" + std::to_string(i), "-OLD_" + std::to_string(i)}));
    answerAt[static_cast<std::size_t>(number + 1)] = i;
  }
  for (int number = 1; number <= kMessages; ++number) {
    std::ofstream(root / "netmail" / (std::to_string(number) + ".msg"), std::ios::binary)
        << Message(number, answerAt[static_cast<std::size_t>(number)]);
  }
  const int verdict = zorblin::bench::TimeTwoStarts({
      .root = root,
      .listed = root / "netmail",
      .described = "netmail directory: " + std::to_string(kMessages) + " messages, " + std::to_string(kAnswers) + " answers to " + std::to_string(kAnswers) + " requests",
      .listingLabel = "ls -l of the directory",
      .runs = kRuns,
      .answers = kAnswers,
      .readAnswers =
          [&] {
            zorblin::RequestJournal loaded;
            return zorblin::ReadRequests(loaded, files, config, kNow).answersRead;
          },
  });
  fs::remove_all(root);
  return verdict;
}
