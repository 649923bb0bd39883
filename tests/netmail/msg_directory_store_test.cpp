/*
 * Tests a netmail store that reads stored .msg files from one directory. Messages are built field
 * by field with MessageBytes at the msg_header offsets, written through the fixture's TestMachine,
 * listed with ListSince and read one at a time with Read. A listing returns a mark holding the
 * place and the highest number seen. Passing that mark back lists only higher numbers and files
 * changed since, so a caller keeps each listing's mark for the next one. Unreadable tells why a
 * directory cannot be used.
 */
#include "netmail/msg_directory_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "message_bytes.h"
#include "netmail/message_header.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;
using testing::MessageBytes;

// A netmail from 1:234/5 to 1:234/56 as a tosser leaves it.
MessageBytes Received(const std::string& subject, const std::string& text) {
  MessageBytes message;
  // Only header fields are written; the zero bytes left behind each name end it, and Body appends
  // the text after the 190-byte header.
  message.Text(msg_header::kFrom, "Hub Sysop").Text(msg_header::kTo, "Sysop").Text(msg_header::kSubject, subject);
  message.Text(msg_header::kDate, "13 Dec 26  10:59:00");
  message.Word(msg_header::kOrigNet, 234).Word(msg_header::kOrigNode, 5);
  message.Word(msg_header::kDestNet, 234).Word(msg_header::kDestNode, 56);
  message.Word(msg_header::kAttribute, msg_attribute::kPrivate);
  return message.Body(text);
}

// Sorting makes the comparison independent of the order in which the directory yields its entries.
std::vector<std::uint32_t> Numbers(const MessageListing& listing) {
  std::vector<std::uint32_t> numbers;
  for (const ListedMessage& listed : listing.messages) numbers.push_back(listed.number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

class MsgDirectoryStoreTest : public ::testing::Test {
 protected:
  MsgDirectoryStoreTest() { fs::create_directory(pc.directory.Path() / "netmail"); }
  void Put(const std::string& name, const MessageBytes& message) {
    pc.directory.Write("netmail/" + name, message.Bytes());
  }
  std::optional<NetmailMessage> ReadNumber(const MsgDirectoryStore& store, std::uint32_t number) {
    // A null mark with 0 as the second argument lists every message, so any number present can be
    // found; a number that is not listed gives nullopt, as does a Read that returns nothing.
    for (const ListedMessage& listed : store.ListSince(nullptr, 0).messages) {
      if (listed.number == number) return store.Read(listed);
    }
    return std::nullopt;
  }

  platform::TestMachine pc;
};

TEST_F(MsgDirectoryStoreTest, AListingSinceAMarkNamesHigherNumbersAndChangedFilesOnly) {
  // Of these five names only 3, 5 and 007 (read as 7) are message numbers; notes.txt and x.msg
  // must be skipped.
  for (const char* name : {"3.msg", "5.MSG", "007.Msg", "notes.txt", "x.msg"}) Put(name, Received("Hello", "Hi\r"));
  const MsgDirectoryStore store(pc.files, ".\\netmail");
  // The place comes back upper-cased and with a trailing backslash.
  EXPECT_EQ(store.Place(), ".\\NETMAIL\\");
  EXPECT_EQ(store.Unreadable(), "");

  // With no mark the second argument acts as the lowest number listed: 5 drops 3 but keeps 5 and
  // 7, while the mark still records 7 as the highest.
  const MessageListing first = store.ListSince(nullptr, 5);
  EXPECT_EQ(Numbers(first), (std::vector<std::uint32_t>{5, 7})) << "without a mark: from the lowest number on";
  EXPECT_EQ(first.mark.place, ".\\NETMAIL\\");
  EXPECT_EQ(first.mark.highestNumber, 7u) << "the mark covers every message, listed or not";
  EXPECT_TRUE(store.ListSince(&first.mark, 0).messages.empty()) << "nothing new since the mark";

  Put("9.msg", Received("Hello", "Hi\r"));
  // Moving 3.msg's write time an hour ahead makes it newer than the mark, so it is listed again
  // even though 3 is below the marked 7.
  fs::last_write_time(pc.directory.Path() / "netmail/3.msg", fs::file_time_type::clock::now() + std::chrono::hours(1));
  const MessageListing next = store.ListSince(&first.mark, 0);
  EXPECT_EQ(Numbers(next), (std::vector<std::uint32_t>{3, 9})) << "a higher number, and a file changed since";
  EXPECT_EQ(next.mark.highestNumber, 9u);
}

TEST_F(MsgDirectoryStoreTest, AMessageReadsBackWithItsAddressesAndAKeyThatIgnoresItsNumberAndTimesRead) {
  // The kludge lines begin with the 0x01 byte; the literal is split after that byte in front of
  // FMPT because F is a hex digit and would otherwise join the escape.
  const std::string text =
      "\x01INTL 1:234/56 1:234/5\r\x01" "FMPT 2\r\x01MSGID: 1:234/5.2 abcdef01\r\x01REPLY: 1:234/56 00000020\r"
      "+ECHO_A    Attached\r\nSEEN-BY: 234/5\r---\r";
  Put("12.msg", Received("AreaFix response", text));
  // 13 differs from 12 only in its times-read word, and 14 only in one more body line, so the two
  // key checks separate those two changes.
  Put("13.msg", Received("AreaFix response", text).Word(msg_header::kTimesRead, 3));
  Put("14.msg", Received("AreaFix response", text + "more\r"));
  Put("15.msg", Received("Mine", "").Word(msg_header::kAttribute, msg_attribute::kLocal));
  pc.directory.Write("netmail/16.msg", "too short for a header");
  const MsgDirectoryStore store(pc.files, ".\\NETMAIL\\");

  const auto message = ReadNumber(store, 12);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->number, 12u);
  EXPECT_EQ(message->from, "Hub Sysop");
  EXPECT_EQ(message->to, "Sysop");
  EXPECT_EQ(message->subject, "AreaFix response");
  EXPECT_FALSE(message->local);
  EXPECT_TRUE(message->zonesKnown);
  // The zone comes from the INTL kludge, which is why zonesKnown holds, and the origin point 2
  // comes from FMPT.
  EXPECT_EQ(message->orig, (FidoAddress{1, 234, 5, 2}));
  EXPECT_EQ(message->dest, (FidoAddress{1, 234, 56, 0}));
  EXPECT_EQ(message->msgid, "1:234/5.2 abcdef01");
  EXPECT_EQ(message->reply, "1:234/56 00000020");
  // The INTL, FMPT, MSGID and REPLY kludges and the SEEN-BY line are all kept out of lines, and
  // the carriage return plus line feed after Attached ends a single line.
  EXPECT_EQ(message->lines, (std::vector<std::string>{"+ECHO_A    Attached", "---"}));
  EXPECT_EQ(ReadNumber(store, 13)->key, message->key) << "the same message under another number, read before";
  EXPECT_NE(ReadNumber(store, 14)->key, message->key);
  EXPECT_TRUE(ReadNumber(store, 15)->local);
  EXPECT_FALSE(ReadNumber(store, 16)) << "no whole header";
}

TEST_F(MsgDirectoryStoreTest, ADirectoryThatCannotBeReadSaysWhy) {
  // A relative path is shown upper-cased with a trailing backslash; a drive letter with no mapping
  // gets a reason of its own.
  EXPECT_EQ(MsgDirectoryStore(pc.files, ".\\nomail").Unreadable(), "the netmail directory .\\NOMAIL\\ cannot be read");
  EXPECT_EQ(MsgDirectoryStore(pc.files, "Q:\\MAIL").Unreadable(),
            "the netmail directory Q:\\MAIL\\ is on a drive that is not mapped");
}

}  // namespace
}  // namespace zorblin
