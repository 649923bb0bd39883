#include "common/screen/pick_menu.h"

#include <algorithm>
#include <string_view>

#include "common/keyboard/key_input.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/keyboard/pc_key.h"

namespace zorblin {

namespace {

using platform::Cell;
using platform::Rect;
namespace keys = platform::keys;

constexpr std::size_t kItemLength = 40;
constexpr int kMaxItems = 10;
constexpr std::uint8_t kMarker[2] = {0xCD, 0x10};

// Draws the menu's rows in the top window's inside. Cells outside the inside
// are skipped, so a marker that would land on the frame is cut off.
class MenuPainter {
 public:
  MenuPainter(platform::TextConsole& console, const MenuRecord& menu, std::uint8_t windowAttr)
      : console_(console), menu_(menu), inside_(console.Window()), windowAttr_(windowAttr) {}

  // Item i (1-based) centred on inside row i; a bar or marker when it is the
  // highlighted one.
  void DrawRow(int item, bool highlighted) {
    const std::string_view text = Text(item);
    const int x = TextColumn(item);
    const int length = static_cast<int>(text.size());
    const bool wholeRow = menu_.barStyle == BarStyle::WholeRow;
    const bool barred = highlighted && (wholeRow || menu_.barStyle == BarStyle::AroundText);

    for (int column = 1; column <= inside_.Width(); ++column) {
      const bool underBar = barred && (wholeRow || (column >= x - 1 && column <= x + length));
      Put(column, item, ' ', underBar ? menu_.barAttr : windowAttr_);
    }
    for (int i = 0; i < length; ++i) {
      std::uint8_t attr = barred ? menu_.barAttr : windowAttr_;
      if (i == 0 && menu_.hotLetters && !barred) attr = menu_.hotLetterAttr;
      Put(x + i, item, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr);
    }
    if (highlighted && menu_.barStyle == BarStyle::Marker) {
      Put(x - 2, item, kMarker[0], menu_.barAttr);
      Put(x - 1, item, kMarker[1], menu_.barAttr);
    }
  }

 private:
  std::string_view Text(int item) const {
    const std::string& text = menu_.items[static_cast<std::size_t>(item - 1)];
    return std::string_view(text).substr(0, std::min(text.size(), kItemLength));
  }

  // Centred: the spare columns are split with the odd one on the right, so
  // an 11-character item in an 18-column inside starts in column 4.
  int TextColumn(int item) const {
    const int spare = inside_.Width() - static_cast<int>(Text(item).size());
    return std::max(spare, 0) / 2 + 1;
  }

  void Put(int x, int y, std::uint8_t glyph, std::uint8_t attr) {
    if (x < 1 || x > inside_.Width() || y < 1 || y > inside_.Height()) return;
    console_.Put(inside_.top + y - 1, inside_.left + x - 1, Cell{glyph, attr});
  }

  platform::TextConsole& console_;
  const MenuRecord& menu_;
  Rect inside_;
  std::uint8_t windowAttr_;
};

// The item whose first character is the key, ignoring case; 0 when none.
int HotLetterItem(const MenuRecord& menu, int count, std::uint8_t key) {
  for (int item = 1; item <= count; ++item) {
    const std::string& text = menu.items[static_cast<std::size_t>(item - 1)];
    if (!text.empty() && UpperCharacter(text.front()) == UpperCharacter(static_cast<char>(key))) return item;
  }
  return 0;
}

}  // namespace

void PickMenu(Session& session, MenuRecord& menu) {
  const int count = std::clamp(menu.count, 0, kMaxItems);
  if (count == 0) {
    menu.selection = 0;
    return;
  }
  int current = menu.selection;
  if (current < 1 || current > count) {
    current = menu.defaultItem >= 1 && menu.defaultItem <= count ? menu.defaultItem : 1;
  }

  MenuPainter painter(session.console, menu, session.windows.TopAttr());
  for (int item = 1; item <= count; ++item) painter.DrawRow(item, item == current);

  const bool stepping = menu.barStyle != BarStyle::None;
  const bool enterEnds = !(menu.hotLetters && menu.barStyle == BarStyle::None);
  const auto moveTo = [&](int item) {
    if (item == current) return;
    painter.DrawRow(current, false);
    current = item;
    painter.DrawRow(current, true);
  };

  auto& keyboard = session.machine.keyboard;
  for (;;) {
    const std::uint8_t key = ReadCommandKey(session);
    if (key == 0) {
      // An extended key: its scan code follows and never counts as a letter.
      const std::uint8_t scan = keyboard.ReadKey();
      if (!stepping) continue;
      if (scan == keys::Up.scan || scan == keys::Left.scan) {
        moveTo(current == 1 ? count : current - 1);
      } else if (scan == keys::Down.scan || scan == keys::Right.scan) {
        moveTo(current == count ? 1 : current + 1);
      }
      continue;
    }
    if (key == keys::Enter.character) {
      if (enterEnds) break;
      continue;
    }
    if (key == keys::Escape.character) {
      moveTo(count);
      break;
    }
    if (menu.hotLetters) {
      if (const int item = HotLetterItem(menu, count, key); item != 0) {
        moveTo(item);
        break;
      }
    }
  }
  menu.selection = current;
}

}  // namespace zorblin
