/*
 * Builds the three-item "Config Options" menu in a fresh exploding window and lets the sysop pick
 * once. It then hands control to the chosen screen, and that screen closes this menu window
 * itself. On quit or ESC it closes the window and goes to the review screen when any value was
 * opened for editing, else it sets quitRequested so the caller's loop ends.
 */
#include "setup/main_menu.h"

#include "common/keyboard/key_input.h"
#include "common/screen/pick_menu.h"
#include "platform/console/pc_colours.h"
#include "setup/hub_list.h"
#include "setup/review_and_save.h"
#include "setup/setup_context.h"
#include "setup/system_information.h"
#include "setup/option_menu.h"

namespace zorblin {

namespace {
// Values match the 1-based selection PickMenu leaves in the record; any other value takes the quit
// path.
enum Choice { kSystemInfo = 1, kHubInformation = 2, kQuitToDos = 3 };
}  // namespace

void RunMainMenu(SetupContext& context) {
  using enum platform::PcColour;
  Session& session = context.session;
  MenuRecord menu = OptionMenu(3);
  menu.items[0] = "System Info    ";
  menu.items[1] = "Hub Information";
  menu.items[2] = "Quit to DOS";

  HideCursor(session);
  session.windows.Open({.top = 8, .left = 5, .height = 5, .width = 20, .attr = TextAttribute(kBlack, kLightGrey),
                        .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                        .shadowKind = ShadowKind::RecolourRight, .explode = true});
  session.windows.Title(1, TextAttribute(kLightGreen, kLightGrey), "Config Options");
  PickMenu(session, menu);
  ShowCursor(session);

  switch (menu.selection) {
    case kSystemInfo:
      RunSystemInformation(context);  // closes the menu window as it ends
      break;
    case kHubInformation:
      HubList(context);  // closes the menu window as it ends
      break;
    default:
      session.windows.Close();
      if (context.configModified) {
        ReviewAndSave(context);
      } else {
        context.quitRequested = true;
      }
      break;
  }
}

}  // namespace zorblin
