/*
 * Shows the "Search for..." pick menu in a small framed window and maps the item chosen to a
 * SearchField. With moderators the four items carry the enum's own numbers. Without them the three
 * items are shifted so that Description and Cancel keep their values.
 */
#include "browser/search_mode.h"
#include "common/screen/pick_menu.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

SearchField ChooseSearchField(Session& session, bool withModerators) {
  using enum platform::PcColour;
  MenuRecord menu;
  if (withModerators) {
    menu.items = {"E)cho tag   ", "M)oderator  ", "D)escription", "C)ancel"};
    menu.count = 4;
  } else {
    menu.items = {"E)cho tag   ", "D)escription", "C)ancel"};
    menu.count = 3;
  }
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = TextAttribute(kWhite, kRed);
  menu.hotLetterAttr = kLightRed;
  menu.barStyle = BarStyle::AroundText;
  menu.hotLetters = true;
  session.windows.Open({.top = 15, .left = 53, .height = menu.count + 2, .width = 16, .attr = kLightGrey,
                        .frameAttr = kRed, .frameStyle = FrameStyle::DoubleDown, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = true});
  session.windows.Title(1, kLightRed, "Search for...");
  PickMenu(session, menu);
  session.windows.Close();
  // Without moderators, selection 2 (Description) becomes 3 and selection 3 (Cancel) becomes 4;
  // selection 1 stays EchoTag.
  if (withModerators) return static_cast<SearchField>(menu.selection);
  // Without the moderators' item the fields after it move up one.
  return menu.selection == 1 ? SearchField::EchoTag : static_cast<SearchField>(menu.selection + 1);
}

}  // namespace zorblin
