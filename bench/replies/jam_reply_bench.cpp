// Start-up cost of reading the hubs' answers from a JAM netmail base of
// 10,000 messages, 50 of them answers to 50 requests in the journal (the
// requests themselves in the base too). The first start reads every message
// numbered from the oldest request on; the second start (the journal keeps
// the highest number and the base's modification counter) reads the base
// header and the index's size and should cost about `ls -l` of the base's
// directory, measured in the same run.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "areafix/request_reading.h"
#include "bench/replies/two_starts.h"
#include "common/config/config_record.h"
#include "netmail/jam/jam_format.h"
#include "platform/doubles/map_environment.h"
#include "platform/files/file_system.h"

namespace {

namespace fs = std::filesystem;
namespace jam = zorblin::jam;

constexpr int kMessages = 10000;
constexpr int kAnswers = 50;
constexpr int kRuns = 7;
const zorblin::platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

// An ordinary netmail to the sysop, our request `request`, or the hub's
// answer to request `answerTo`, as the base keeps them.
void AddMessage(int number, int request, int answerTo, std::string& jhr, std::string& jdx, std::string& jdt) {
  jam::MessageHeader header;
  std::string text;
  if (request > 0) {
    header.attribute = jam::attribute::kLocal | jam::attribute::kPrivate | jam::attribute::kSent |
                       jam::attribute::kTypeNet;
    header.subfields = {{jam::kOriginAddress, "1:234/56"}, {jam::kDestinationAddress, "1:234/5"},
                        {jam::kSenderName, "Sysop"},       {jam::kReceiverName, "AreaFix"},
                        {jam::kSubject, "pw"},
                        {jam::kMsgid, "1:234/56 " + std::to_string(10000000 + request)}};
    text = "+ECHO_" + std::to_string(request) + "\r-OLD_" + std::to_string(request) + "\r---\r";
  } else {
    header.attribute = jam::attribute::kPrivate | jam::attribute::kSent | jam::attribute::kTypeNet;
    const bool answer = answerTo > 0;
    header.subfields = {
        {jam::kSenderName, answer ? "Hub Sysop" : "A Friend"},
        {jam::kReceiverName, "Sysop"},
        {jam::kSubject, answer ? "AreaFix response" : "Re: message " + std::to_string(number)},
        {jam::kOriginAddress, answer ? "1:234/5" : "1:234/" + std::to_string(100 + number % 50)},
        {jam::kDestinationAddress, "1:234/56"},
        {jam::kFtsKludge, "Via 1:234/5 @20261213.110000 CrashMail II/Linux 1.7"}};
    if (answer) {
      text = "+ECHO_" + std::to_string(answerTo) + "                       Attached\r-OLD_" +
             std::to_string(answerTo) + "                        Detached\r";
    } else {
      for (int line = 0; line < 20; ++line) text += "Some text of an ordinary netmail, line " + std::to_string(line) + "\r";
    }
  }
  header.number = static_cast<std::uint32_t>(number);
  header.textOffset = static_cast<std::uint32_t>(jdt.size());
  header.textLength = static_cast<std::uint32_t>(text.size());
  jdx += jam::EncodeIndexRecord({jam::Crc32(header.Find(jam::kReceiverName)), static_cast<std::uint32_t>(jhr.size())});
  jhr += jam::EncodeMessageHeader(header);
  jdt += text;
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / "zorblin-jam-reply-bench";
  fs::remove_all(root);
  fs::create_directories(root / "netmail");
  zorblin::platform::MapEnvironment environment;
  const zorblin::platform::FileSystem files(root, environment);
  zorblin::ConfigRecord config;
  zorblin::SetConfigDefaults(config);
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "pw"};
  config.hubCount = 1;
  const zorblin::NetmailPlace place{zorblin::NetmailFormat::Jam, (root / "netmail" / "netmail").string()};

  zorblin::RequestJournal journal = zorblin::RequestJournal::Load(files, kNow);
  std::vector<int> requestAt(kMessages + 1, 0), answerAt(kMessages + 1, 0);
  for (int i = 1; i <= kAnswers; ++i) {
    const int number = 2 + (i - 1) * (kMessages / kAnswers);
    journal.Append(zorblin::RequestJournal::RequestRecords(
        static_cast<std::uint32_t>(0x1000 + i), {2026, 12, 1, 10, 0, 0}, {1, 234, 5, 0}, {1, 234, 56, 0},
        static_cast<std::uint32_t>(number), {"+ECHO_" + std::to_string(i), "-OLD_" + std::to_string(i)}));
    requestAt[static_cast<std::size_t>(number)] = i;
    answerAt[static_cast<std::size_t>(number + 1)] = i;
  }
  jam::BaseHeader base;
  base.modCounter = kMessages;
  base.activeMessages = kMessages;
  std::string jhr = jam::EncodeBaseHeader(base), jdx, jdt;
  for (int number = 1; number <= kMessages; ++number) {
    AddMessage(number, requestAt[static_cast<std::size_t>(number)], answerAt[static_cast<std::size_t>(number)], jhr,
               jdx, jdt);
  }
  std::ofstream(root / "netmail" / "netmail.jhr", std::ios::binary) << jhr;
  std::ofstream(root / "netmail" / "netmail.jdx", std::ios::binary) << jdx;
  std::ofstream(root / "netmail" / "netmail.jdt", std::ios::binary) << jdt;
  std::ofstream(root / "netmail" / "netmail.jlr", std::ios::binary);
  const int verdict = zorblin::bench::TimeTwoStarts({
      .root = root,
      .listed = root / "netmail",
      .described = "JAM netmail base: " + std::to_string(kMessages) + " messages, " + std::to_string(kAnswers) + " answers to " + std::to_string(kAnswers) + " requests",
      .listingLabel = "ls -l of the base's directory",
      .runs = kRuns,
      .answers = kAnswers,
      .readAnswers =
          [&] {
            zorblin::RequestJournal loaded;
            return zorblin::ReadRequests(loaded, files, config, kNow, nullptr, place).answersRead;
          },
  });
  fs::remove_all(root);
  return verdict;
}
