#include "browser/netmail_moderator.h"

#include <optional>
#include <vector>

#include "areafix/journal_sending.h"
#include "browser/answer_key.h"
#include "browser/netmail_unopened.h"
#include "browser/browser_context.h"
#include "browser/child_launch.h"
#include "browser/editor_command.h"
#include "browser/glyph_text.h"
#include "browser/hub_addresses.h"
#include "browser/node_facts.h"
#include "common/keyboard/key_input.h"
#include "common/keyboard/line_edit.h"
#include "common/screen/notice_window.h"
#include "common/session.h"
#include "common/text/ascii_text.h"
#include "common/text/text_helpers.h"
#include "netmail/create_netmail.h"
#include "netmail/sending_store.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr int kSubjectWidth = 65;
constexpr int kEveryCharacter = 1;

// "From: Name (1:2/3.0)": the label and the address in white, the name grey
// in its own letters (the header gets its ASCII form).
void WriteParty(platform::TextConsole& console, std::string_view label, std::string_view name,
                const FidoAddress& address) {
  console.SetTextAttr(kWhite);
  console.Write(label);
  console.SetTextAttr(kLightGrey);
  WriteCarriedText(console, name);
  console.SetTextAttr(kWhite);
  console.WriteLine(" (" + AddressText(address) + ")");
}

// Nothing stored, or a rescan flag missing: the sysop reads why before the
// window closes, instead of the line vanishing with it.
void ShowWhatWentWrong(Session& session, const NetmailOutcome& outcome) {
  if (!outcome.failure.empty()) {
    ShowErrorNotice(session, "Message Creation Error!", outcome.failure);
    return;
  }
  if (outcome.noTextFile) session.console.WriteLine(NoTextFileLine());
  for (const std::string& failure : outcome.flagFailures) session.console.WriteLine(failure);
  if (outcome.stored && outcome.flagFailures.empty()) return;
  session.machine.keyboard.DiscardWaiting();
  if (ReadCommandKey(session) == 0) session.machine.keyboard.ReadKey();
}

// What the nodelist says of the moderator's node, a line each, for the
// window under "To:": its system, location and status, and the sysop it
// names where that is someone else. None where no list is found.
std::vector<std::string> ModeratorNodeLines(BrowserContext& context, const std::string& moderatorName,
                                            const FidoAddress& moderatorAddress) {
  const NodelistBook::Answer answer = LookupNode(context, moderatorAddress);
  if (!answer.listFound) return {};
  if (!answer.node) return {"Node: not in " + answer.listName};
  std::vector<std::string> lines = {"Node: " + NodeSummary(*answer.node)};
  const std::string& listed = answer.node->entry.sysop;
  if (!SameSysop(moderatorName, listed)) {
    lines.push_back("      " + answer.listName + " names its sysop " + ShownText(listed));
  }
  return lines;
}

// The window with the From and To lines, the subject and the crash
// question; none when the sysop gave no subject or pressed ESC (the window
// is closed then). The window stays open otherwise.
std::optional<NetmailAddressing> AskSubjectAndCrash(BrowserContext& context, const std::string& moderatorName,
                                                    const std::string& echoTag, const FidoAddress& moderatorAddress,
                                                    const FidoAddress& origin) {
  Session& session = context.session;
  auto& console = session.console;
  const std::vector<std::string> nodeLines = ModeratorNodeLines(context, moderatorName, moderatorAddress);
  const int height = 6 + static_cast<int>(nodeLines.size());
  session.windows.Open({.top = 10, .left = 3, .height = height, .width = 70, .attr = kLightGrey, .frameAttr = kBlue,
                        .frameStyle = FrameStyle::DoubleAcross, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::RecolourRight, .explode = true});
  session.windows.Title(1, kYellow, "Netmailing Moderator of " + echoTag);
  session.windows.Title(4, kLightRed, "<ESC> Aborts.");
  WriteParty(console, "From: ", session.config.sysopName, origin);
  WriteParty(console, "  To: ", moderatorName, moderatorAddress);
  console.SetTextAttr(kLightCyan);
  for (const std::string& line : nodeLines) console.WriteLine(std::string(Cut(line, 68)));
  console.SetTextAttr(kWhite);
  console.Write("Subj:");
  // The subject may be typed in any letters; the header carries no charset,
  // so it goes in ASCII, like the names.
  const std::string subject = AsciiText(
      LineEdit(session, kSubjectWidth, "", "", kEveryCharacter, FieldEcho::Plain, nullptr, FieldCharacters::Any));
  HideCursor(session);
  if (subject.empty()) {
    session.windows.Close();
    return std::nullopt;
  }

  console.WriteLine();
  ShowCursor(session);
  console.Write("Crash it? (Y/n) -> ");
  DiscardKeysBeforeQuestion(session);
  const char answer = WaitForAnswer(session, "\r\x1BNY");
  HideCursor(session);
  if (answer == keys::Escape.character) {
    session.windows.Close();
    return std::nullopt;
  }
  return NetmailAddressing{.toName = moderatorName,
                           .to = moderatorAddress,
                           .subject = subject,
                           .from = origin == session.config.ownAddress ? std::nullopt : std::optional(origin),
                           .crash = answer == 'Y'};
}

// The sysop's editor on ZORBLIN.TMF; its exit code says nothing: the file
// it leaves is the message.
void EditTextFile(Session& session) {
  std::vector<std::string> editor = EditorCommand(session);
  const std::string program = editor.empty() ? std::string() : editor.front();
  std::vector<std::string> arguments(editor.begin() + (editor.empty() ? 0 : 1), editor.end());
  arguments.push_back(session.machine.files.ToHost(kMessageTextFile).string());
  RunChild(session, program, arguments);
}

}  // namespace

void NetmailModerator(BrowserContext& context, const std::string& moderatorName, const std::string& echoTag,
                      const FidoAddress& moderatorAddress) {
  Session& session = context.session;
  // The moderator's network knows us by our address there.
  const FidoAddress origin = NetmailOrigin(context, moderatorAddress);
  const std::optional<NetmailAddressing> addressing =
      AskSubjectAndCrash(context, moderatorName, echoTag, moderatorAddress, origin);
  if (!addressing) return;
  EditTextFile(session);

  session.console.SetTextAttr(kLightGrey);
  session.console.ClearScreen();
  // The journal keeps the serial, so that no later MSGID repeats it.
  const NetmailMemory memory = ModeratorNetmailMemory(session.machine.clock.Now(), moderatorAddress);
  SendingStore sending =
      OpenNetmailSending(session.machine.files, session.config, NetmailPlaceOf(context, moderatorAddress));
  const NetmailOutcome outcome = SendAndRemember(context.journal, session.machine, session.config, sending,
                                                 NetmailBody::TextFile(), *addressing, memory);
  EndIfUnopened(session, outcome);
  ShowWhatWentWrong(session, outcome);
  session.windows.Close();
  // A stored message is confirmed in a notice that closes by itself.
  if (outcome.stored) {
    ShowPassingNotice(session, {"Netmail to " + AsciiText(moderatorName) + " (" + AddressText(moderatorAddress) +
                                "): " + LinesText(outcome.bodyLines) + outcome.closing});
  }
  context.restartList = true;
  context.lastKey = keys::Escape.character;
}

}  // namespace zorblin
