#pragma once

#include <cstdint>
#include <string_view>

#include "common/screen/window_stack.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

struct BrowserContext;
struct Session;

// What the information windows share: where they stand, their colours,
// the closing question and the way to the EList viewer.
namespace info_window {

inline constexpr std::uint8_t kTextAttr = TextAttribute(platform::kBlue, platform::kLightGrey);
inline constexpr std::uint8_t kFrameAttr = 7;
inline constexpr std::uint8_t kTitleAttr = TextAttribute(platform::kMagenta, platform::kLightGrey);
inline constexpr int kFrameStyle = 5;
inline constexpr std::uint8_t kShadowAttr = 8;
inline constexpr int kShadowKind = 10;

// Colours of the content; only the foreground changes.
inline constexpr int kLabelColour = platform::kBlack;
inline constexpr int kTagColour = platform::kWhite;
inline constexpr int kDescriptionColour = platform::kBlue;
inline constexpr int kQuestionColour = platform::kRed;
inline constexpr int kLinkedColour = platform::kGreen;  // readable on the grey
inline constexpr int kRequestColour = platform::kMagenta;  // what the last request brought

// Opens the window (top row 9, left column 12, width 65) with `height` rows
// and its title at the top right.
void Open(Session& session, int height, const char* title);

// After the tag: what the echo's latest AreaFix request brought ("+ linked
// 2026-12-13"); without one, "Linked here" when the sysop's own tosser
// carries the echo; nothing otherwise.
void MarkLinkedHere(BrowserContext& context, std::string_view tag);

// The question in red with the cursor shown after it; no line end.
void AskForEList(Session& session);

// After "Y": the echo's EList entry in the viewer, with the window left
// underneath; elistViewed is set whatever the viewer found.
void ViewEList(BrowserContext& context, int index);

}  // namespace info_window

}  // namespace zorblin
