#include "setup/main_menu.h"

#include "common/keyboard/key_input.h"
#include "common/screen/pick_menu.h"
#include "setup/hub_list.h"
#include "setup/review_and_save.h"
#include "setup/setup_context.h"
#include "setup/system_information.h"

namespace zorblin {

namespace {
enum Choice { kSystemInfo = 1, kHubInformation = 2, kQuitToDos = 3 };
}  // namespace

void RunMainMenu(SetupContext& context) {
  Session& session = context.session;
  MenuRecord menu;
  menu.items[0] = "System Info    ";
  menu.items[1] = "Hub Information";
  menu.items[2] = "Quit to DOS";
  menu.count = 3;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = 10;
  menu.hotLetterAttr = 0;
  menu.barStyle = 2;
  menu.hotLetters = false;

  HideCursor(session);
  session.windows.Open({.top = 8, .left = 5, .height = 5, .width = 20, .attr = 0x70, .frameAttr = 7,
                        .frameStyle = 5, .shadowAttr = 8, .shadowKind = 2, .explode = true});
  session.windows.Title(1, 0x7A, "Config Options");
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
