#include "browser/echo_tagging.h"

#include <optional>
#include <string>

#include "browser/browser_context.h"
#include "browser/network_panes.h"
#include "common/keyboard/key_input.h"
#include "common/tags/tag_notices.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::uint8_t kNoticeText = kWhite;
constexpr std::uint8_t kNoticeFrame = kRed;
constexpr int kNoticeMinimumWidth = 44;

void DuplicateBeep(Session& session) { Beep(session, 500, 30); }

// A blank line of FIDONET.NA names no echo: "+" alone is no request line.
void NothingToTag(Session& session) { Beep(session, 1600, 20); }

// A notice in the place of the full-list notice, as wide as its text needs,
// that closes itself after a second.
void ShowRefusal(Session& session, const std::string& text) {
  const int width = std::max(kNoticeMinimumWidth, static_cast<int>(text.size()) + 4);
  session.windows.Open({.top = 14, .left = (80 - width) / 2 + 1, .height = 3, .width = width, .attr = kNoticeText,
                        .frameAttr = kNoticeFrame, .frameStyle = FrameStyle::Double, .shadowAttr = 0,
                        .shadowKind = ShadowKind::None, .explode = false});
  session.console.Write(text);
  DuplicateBeep(session);
  session.machine.clock.Delay(1000);
  session.windows.Close();
}

// `except` is a slot left out of the comparison (0: none).
bool AlreadyTagged(const BrowserContext& context, std::string_view tag, int except = 0) {
  for (int slot = 1; slot <= context.Shown().tagged.Count(); ++slot) {
    if (slot != except && SlotNamesEcho(context.Shown().tagged.Slot(slot), tag)) return true;
  }
  return false;
}

// A tag as a notice names it: a hub's tag may be longer than a notice is
// wide.
std::string NoticeTag(std::string_view tag) {
  constexpr std::size_t kShown = 40;
  tag = WithoutTrailingBlanks(tag);
  if (tag.size() <= kShown) return std::string(tag);
  return std::string(tag.substr(0, kShown - 3)) + "...";
}

// The unlink line of a tag, or nothing when a slot has no room for its "-":
// cut, it would name another echo at the hub.
std::optional<std::string> UnlinkLine(Session& session, std::string_view tag) {
  if (tag.size() + 1 > TaggedList::kSlotLength) {
    ShowRefusal(session, NoticeTag(tag) + " is too long to unlink from here");
    return std::nullopt;
  }
  return "-" + std::string(tag);
}

void Append(BrowserContext& context, std::string_view slot) {
  if (!context.Shown().tagged.Append(slot)) ShowTaggedListFull(context.session);
}

}  // namespace

bool SlotNamesEcho(std::string_view slot, std::string_view tag) {
  if (slot.starts_with('-')) slot.remove_prefix(1);
  return UpperText(std::string(WithoutTrailingBlanks(slot))) == UpperText(std::string(WithoutTrailingBlanks(tag)));
}

void TagForLinking(BrowserContext& context, int index) {
  const std::string_view tag = context.Shown().echos.Tag(index);
  if (WithoutTrailingBlanks(tag).empty()) {
    NothingToTag(context.session);
    return;
  }
  if (LinkedInShownNetwork(context, tag)) {
    ShowRefusal(context.session, NoticeTag(tag) + " is linked here already");
    return;
  }
  if (AlreadyTagged(context, tag)) {
    DuplicateBeep(context.session);
    return;
  }
  // A cut tag would name another echo at the hub: one longer than a slot
  // (only a hub's list can bring one) is refused whole.
  if (tag.size() > TaggedList::kSlotLength) {
    ShowRefusal(context.session, NoticeTag(tag) + " is too long for a request line");
    return;
  }
  Append(context, tag);
}

void TagForUnlinking(BrowserContext& context, int index) {
  const std::string_view tag = WithoutTrailingBlanks(context.Shown().echos.Tag(index));
  if (tag.empty()) {
    NothingToTag(context.session);
    return;
  }
  if (AlreadyTagged(context, tag)) {
    DuplicateBeep(context.session);
    return;
  }
  if (const auto line = UnlinkLine(context.session, tag)) Append(context, *line);
}

bool MarkSlotForUnlinking(BrowserContext& context, int slot) {
  if (slot < 1 || slot > context.Shown().tagged.Count()) return false;
  const std::string& text = context.Shown().tagged.Slot(slot);
  const std::string_view tag = WithoutTrailingBlanks(text);
  if (tag.empty() || text == kDeletedMark || text.starts_with('%')) {
    Beep(context.session, 1600, 20);
    return false;
  }
  if (text.starts_with('-')) {
    DuplicateBeep(context.session);
    return false;
  }
  if (AlreadyTagged(context, tag, slot)) {
    DuplicateBeep(context.session);
    return false;
  }
  const auto line = UnlinkLine(context.session, tag);
  if (!line) return false;
  context.Shown().tagged.SetSlot(slot, *line);
  return true;
}

}  // namespace zorblin
