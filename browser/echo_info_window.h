#pragma once

#include <cstdint>
#include <string_view>

namespace zorblin {

struct BrowserContext;
struct Session;

// What the two information windows share: where they stand, their colours,
// the closing question and the way to the EList viewer.
namespace info_window {

inline constexpr std::uint8_t kTextAttr = 113;   // blue on light grey
inline constexpr std::uint8_t kFrameAttr = 7;
inline constexpr std::uint8_t kTitleAttr = 117;  // magenta on light grey
inline constexpr int kFrameStyle = 5;
inline constexpr std::uint8_t kShadowAttr = 8;
inline constexpr int kShadowKind = 10;

// Colours of the content; only the foreground changes.
inline constexpr int kLabelColour = 0;      // black
inline constexpr int kTagColour = 15;       // white
inline constexpr int kDescriptionColour = 1;  // blue
inline constexpr int kQuestionColour = 4;   // red
inline constexpr int kLinkedColour = 2;     // green: readable on the grey

// Opens the window (top row 9, left column 12, width 65) with `height` rows
// and its title at the top right.
void Open(Session& session, int height, const char* title);

inline constexpr int kRequestColour = 5;    // magenta: what the last request brought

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
