#include "browser/search_mode.h"
#include "common/screen/pick_menu.h"
#include "common/session.h"

namespace zorblin {

SearchField ChooseSearchField(Session& session) {
  MenuRecord menu;
  menu.items = {"E)cho tag   ", "M)oderator  ", "D)escription", "C)ancel"};
  menu.count = 4;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = TextAttribute(15, 4);  // white on red
  menu.hotLetterAttr = 12;
  menu.barStyle = 2;
  menu.hotLetters = true;
  session.windows.Open({.top = 15, .left = 53, .height = 6, .width = 16, .attr = 7, .frameAttr = 4,
                        .frameStyle = 4, .shadowAttr = 0, .shadowKind = 0, .explode = true});
  session.windows.Title(1, 12, "Search for...");
  PickMenu(session, menu);
  session.windows.Close();
  return static_cast<SearchField>(menu.selection);
}

}  // namespace zorblin
