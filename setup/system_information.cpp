/*
 * Runs the "System Information" menu over the main menu's window. Each pick either edits one field
 * of the session's configuration record in place or opens a sub-screen for the index format, the
 * own address or the netmail base. Texts and directories are held to 50 characters, and
 * directories get a trailing backslash before they are cut. The menu record lives for the whole
 * loop, so the bar returns to the last pick. "Return to Main" or ESC closes this window and the
 * main menu's.
 */
#include "setup/system_information.h"

#include <string>

#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/address_entry.h"
#include "setup/index_formats.h"
#include "setup/netmail_base_screen.h"
#include "setup/prompt_edit.h"
#include "setup/setup_context.h"
#include "setup/option_menu.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// The stored length of every text and path field edited here.
constexpr std::size_t kTextMax = 50;

enum Item {
  kYourName = 1,
  kNetmailDirectory,
  kEListPath,
  kFidonetNaPath,
  kIndexFormat,
  kYourAddress,
  kTextEditorPath,
  kNetmailBase,
  kReturnToMain,
};

// Each label is padded to 17 cells, so the bar covers the same width on every item.
MenuRecord SystemInformationMenu() {
  MenuRecord menu = OptionMenu(9);
  menu.items = {"Your Name        ", "Netmail Directory", "EList Path       ", "FIDONET.NA Path  ",
                "Index Format     ", "Your Address     ", "Text Editor Path ", "Netmail Base     ", "Return to Main   "};
  return menu;
}

// A directory of 50 characters is stored without its trailing backslash
// (the programs add it back); a longer one is refused by the prompt.
std::string EditedDirectory(SetupContext& context, std::string_view prompt, const std::string& value) {
  // Worked: a 50-character directory passes the prompt, gains a backslash to reach 51, and the cut
  // to 50 drops that backslash again; a 49-character one keeps it.
  return std::string(Cut(AddBackslash(PromptEditPath(context, prompt, value, kTextMax)), kTextMax));
}

std::string EditedText(SetupContext& context, std::string_view prompt, const std::string& value) {
  // This prompt has no length check, so a longer name is cut to 50.
  return std::string(Cut(PromptEdit(context, prompt, value), kTextMax));
}

}  // namespace

void RunSystemInformation(SetupContext& context) {
  Session& session = context.session;
  ConfigRecord& config = session.config;
  MenuRecord menu = SystemInformationMenu();
  session.windows.Open({.top = 9, .left = 26, .height = 11, .width = 22, .attr = TextAttribute(kBlack, kLightGrey),
                        .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::RecolourRight, .explode = true});
  session.windows.Title(2, TextAttribute(kLightGreen, kLightGrey), "System Information");
  for (;;) {
    // The selection stays in the record: the bar comes back where it was.
    PickMenu(session, menu);
    // Any selection other than the eight edit items, including what ESC leaves, takes the default
    // branch.
    switch (menu.selection) {
      case kYourName:
        config.sysopName = EditedText(context, "Enter your name as it appears in the nodelist:", config.sysopName);
        break;
      case kNetmailDirectory:
        config.netmailDir = EditedDirectory(context, "Enter the full path to your netmail area:", config.netmailDir);
        break;
      case kEListPath:
        config.elistPath = EditedDirectory(context, "Enter the full path to the EList files:", config.elistPath);
        break;
      case kFidonetNaPath:
        config.fidonetNaPath = EditedDirectory(context,
                                               "Enter the full path to FIDONET.NA (if you plan to use     "
                                               "ELIST*.SUM indexing, this won't be needed):",
                                               config.fidonetNaPath);
        break;
      case kIndexFormat:
        AboutIndexFormats(context);
        break;
      case kYourAddress:
        AddressEntry(context, AddressMode::Own);
        break;
      case kTextEditorPath:
        // A program path: no backslash.
        config.editorPath =
            PromptEditPath(context, "Enter the path to your favorite text editor:", config.editorPath, kTextMax);
        break;
      case kNetmailBase:
        NetmailBaseScreen(context);
        break;
      default:
        // This window and the main menu's beneath it.
        session.windows.Close();
        session.windows.Close();
        return;
    }
  }
}

}  // namespace zorblin
