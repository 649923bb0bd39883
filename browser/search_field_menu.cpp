#include "browser/search_mode.h"
#include "common/screen/pick_menu.h"
#include "common/session.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

SearchField ChooseSearchField(Session& session) {
  using enum platform::PcColour;
  MenuRecord menu;
  menu.items = {"E)cho tag   ", "M)oderator  ", "D)escription", "C)ancel"};
  menu.count = 4;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = TextAttribute(kWhite, kRed);
  menu.hotLetterAttr = kLightRed;
  menu.barStyle = BarStyle::AroundText;
  menu.hotLetters = true;
  session.windows.Open({.top = 15, .left = 53, .height = 6, .width = 16, .attr = kLightGrey, .frameAttr = kRed,
                        .frameStyle = FrameStyle::DoubleDown, .shadowAttr = 0, .shadowKind = ShadowKind::None,
                        .explode = true});
  session.windows.Title(1, kLightRed, "Search for...");
  PickMenu(session, menu);
  session.windows.Close();
  return static_cast<SearchField>(menu.selection);
}

}  // namespace zorblin
