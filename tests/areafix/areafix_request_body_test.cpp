/*
 * Writes an AreaFix request through CreateNetmail and checks the stored message byte for byte.
 * Each tagged slot becomes one body line: plain tags gain a leading '+', lines starting with '-'
 * or '%' stay as they are, and trailing blanks are dropped. The body opens with the INTL, MSGID
 * and PID kludges and closes with "---".
 */
#include <gtest/gtest.h>

#include <string>

#include "areafix/areafix_line.h"
#include "common/tags/tagged_list.h"
#include "netmail/create_netmail.h"
#include "tests/netmail/message_bytes.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

// An AreaFix request of links, unlinks and robot commands, written into
// C:\MAIL\ by Sysop at 1:234/56 for the AreaFix of 1:234/5.
// A slot's trailing blanks (a FIDONET.NA tag's) are never sent: robots
// that compare the whole word would know no such echo.
TEST(AreaFixRequestBodyTest, UnlinksAndRobotCommandsStandAsTheyAreAndTagsGetPlus) {
  testing::TestSession t;
  t.test.environment.Set("ZORBLIN_DRIVE_C", t.test.directory.Path().string());
  // An existing 1.msg means the new message gets number 2.
  t.test.directory.Write("mail/1.msg", "old");
  t.session.config.sysopName = "Sysop";
  t.session.config.netmailDir = "C:\\MAIL\\";
  t.session.config.ownAddress = {1, 234, 56, 0};
  TaggedList tagged;
  // The slots cover the edge cases: a bare '-' and '%', a leading blank (not an unlink, so it gets
  // '+'), a tag already starting with '+' (it gets a second one), trailing blanks, and tags of 24
  // characters and more, which are sent whole.
  for (const char* slot : {"ECHO_A", "-ECHO_B", "%QUERY", "%RESCAN ECHO_C", "ECHO_D", "%HELP", "-", "%",
                           " -NOT_AN_UNLINK", "+ECHO_E", "A_TAG_OF_TWENTY_FOUR_CHR", "FIDOTEST ", "-FIDOTEST  ",
                           "%LIST ", "A_HUB_TAG_LONGER_THAN_TWENTY_FOUR_CHARACTERS"}) {
    ASSERT_TRUE(tagged.Append(slot));
  }

  SendingStore sending = OpenNetmailSending(t.test.files, t.session.config);
  const NetmailOutcome outcome =
      CreateNetmail(t.session.machine, t.session.config, sending, AreaFixBody(tagged),
                    {.toName = "AreaFix", .to = {1, 234, 5, 0}, .subject = "PaSsWoRd", .from = {}, .crash = true},
                    0x12345678);

  ASSERT_EQ(outcome.number, 2u);
  const std::string bytes = t.test.directory.Read("mail/2.msg");
  ASSERT_GT(bytes.size(), 190u);
  // The subject field starts at offset 72 and carries its terminating NUL.
  EXPECT_EQ(bytes.substr(72, 9), std::string("PaSsWoRd\0", 9));
  // The body follows the 190-byte header; MSGID shows the serial 0x12345678 as 12345678.
  EXPECT_EQ(bytes.substr(190),
            "\x01INTL 1:234/5 1:234/56\r"
            "\x01MSGID: 1:234/56 12345678\r"
            "\x01PID: Zorblin 1.0\r"
            "+ECHO_A\r"
            "-ECHO_B\r"
            "%QUERY\r"
            "%RESCAN ECHO_C\r"
            "+ECHO_D\r"
            "%HELP\r"
            "-\r"
            "%\r"
            "+ -NOT_AN_UNLINK\r"
            "++ECHO_E\r"
            "+A_TAG_OF_TWENTY_FOUR_CHR\r"
            "+FIDOTEST\r"
            "-FIDOTEST\r"
            "%LIST\r"
            "+A_HUB_TAG_LONGER_THAN_TWENTY_FOUR_CHARACTERS\r"
            "---\r");
}

}  // namespace
}  // namespace zorblin
