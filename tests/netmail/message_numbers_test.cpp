#include "netmail/message_numbers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <iterator>
#include <optional>

#include "message_bytes.h"
#include "platform/doubles/test_machine.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

// Only plain decimal digits followed by .msg, in any letter case, give a number, and it must fit
// 16 bits: 65535 passes and 65536 gives none. A sign, a letter, no digits, or a longer or shorter
// extension all give no number, while leading zeros are dropped, so 007 is 7.
TEST(MessageFileNumber, DigitsAndMsgInAnyCaseFittingSixteenBits) {
  struct Case {
    const char* name;
    std::optional<std::uint16_t> number;
  };
  const Case cases[] = {
      {"12.msg", 12},     {"12.MSG", 12},     {"12.Msg", 12},       {"007.msg", 7},
      {"0.msg", 0},       {"65535.msg", 65535}, {"65536.msg", std::nullopt}, {"99999.MSG", std::nullopt},
      {"NOTES.MSG", std::nullopt}, {"12a.msg", std::nullopt}, {"+12.msg", std::nullopt},
      {".msg", std::nullopt}, {"12.ms", std::nullopt}, {"12.msgx", std::nullopt}, {"12", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageFileNumber(c.name), c.number) << c.name;
}

// A stored message whose reply-to field holds `mark`.
std::string MessageWithMark(std::uint16_t mark, std::size_t size = 190) {
  // The 190 header bytes start zeroed, so only the word at 184 is set; resize then pads with
  // carriage returns up to size, or cuts the message short when size is below 190.
  testing::MessageBytes message;
  message.Word(184, mark);
  std::string bytes = message.Bytes();
  bytes.resize(size, '\r');
  return bytes;
}

TEST(ScanMessageNumbers, HighestNumberAndHighWaterMark) {
  platform::TestMachine pc;
  pc.directory.Write("net/3.msg", "x");
  // At 200 bytes this file holds a whole header, and its upper-case extension must still be
  // counted.
  pc.directory.Write("net/1.MSG", MessageWithMark(20, 200));
  // The highest number, 3, comes from a one-byte file, so a message's content plays no part in it;
  // the mark, 20, comes from 1.MSG alone.
  const MessageNumbers numbers = ScanMessageNumbers(pc.files, ".\\NET\\");
  EXPECT_EQ(numbers.highest, 3u);
  EXPECT_EQ(numbers.highWaterMark, 20);
}

// The kinds of entry a sysop's system leaves under a message name.
const std::pair<const char*, std::function<void(const std::filesystem::path&)>> kNonFiles[] = {
    {"a dangling symbolic link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone", p); }},
    {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
};

TEST(ScanMessageNumbers, EveryEntryNamedLikeAMessageCountsWhateverItIs) {
  // Each kind of entry gets a fresh machine, so the 8.msg and 1.msg entries made in one pass
  // cannot collide with the next.
  for (const auto& [kind, make] : kNonFiles) {
    platform::TestMachine pc;
    pc.directory.Write("net/7.msg", "x");
    make(pc.directory.Path() / "net" / "8.msg");
    EXPECT_EQ(ScanMessageNumbers(pc.files, "net").highest, 8u) << kind;
    // Under the name of the mark's message it holds no mark, and reading it
    // neither blocks nor fails.
    make(pc.directory.Path() / "net" / "1.msg");
    EXPECT_EQ(ScanMessageNumbers(pc.files, "net").highWaterMark, 0) << kind;
  }
}

TEST(ScanMessageNumbers, AShortOrMissingFirstMessageHoldsNoMark) {
  platform::TestMachine pc;
  // At 189 bytes the word at 184 and 185 is still present, but the message is one byte short of
  // the 190-byte header, and that alone must make the mark 0.
  pc.directory.Write("short/1.msg", MessageWithMark(20).substr(0, 189));
  EXPECT_EQ(ScanMessageNumbers(pc.files, "short").highWaterMark, 0);
  EXPECT_EQ(ScanMessageNumbers(pc.files, "short").highest, 1u);

  pc.directory.Write("none/5.msg", MessageWithMark(20));
  EXPECT_EQ(ScanMessageNumbers(pc.files, "none").highWaterMark, 0) << "only 1.msg holds the mark";

  // A directory that does not exist reports highest 1 and mark 0, the same highest as the short
  // directory, which holds only 1.msg.
  const MessageNumbers missing = ScanMessageNumbers(pc.files, "nowhere\\");
  EXPECT_EQ(missing.highest, 1u);
  EXPECT_EQ(missing.highWaterMark, 0);
}

TEST(ScanMessageNumbers, AFirstMessageWrittenByAnotherProgramIsReadAsIs) {
  const auto samples = testing::RealDataPath("golded-app");
  if (!samples) GTEST_SKIP() << "the published sample files are not on this machine";
  std::ifstream in(*samples / "1.msg", std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The sample must hold a whole header, or the word at offset 184 would lie past its end.
  ASSERT_GE(sample.size(), 190u);
  platform::TestMachine pc;
  pc.directory.Write("net/1.msg", sample);
  pc.directory.Write("net/2.msg", "x");
  const MessageNumbers numbers = ScanMessageNumbers(pc.files, "net");
  // The mark is compared with the raw little-endian word at 184, so whatever value another program
  // left there must come back unchanged.
  EXPECT_EQ(numbers.highWaterMark, testing::WordAt(sample, 184));
  EXPECT_EQ(numbers.highest, 2u);
}

}  // namespace
}  // namespace zorblin
