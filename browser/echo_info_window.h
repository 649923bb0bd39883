#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorblin {

struct BrowserContext;

namespace platform {
class TextConsole;
}

// What sets one information window apart from the others. Every one shows,
// under its title, "Echo: " and the tag, what the latest AreaFix request
// brought or "Linked here", the description, a row for each hub whose
// links and the tosser's disagree on the echo (WhereLinkedRows; the window
// grows by as many rows), and asks whether to view the
// EList entry. The tag's row is cut where the window ends, so a long tag or
// status never pushes it out of the window.
struct InfoWindowPart {
  const char* title = "";
  int height = 5;  // with the frame: one more for each further line
  std::string_view tag{};
  std::string_view description{};
  // Where the echo comes from, on a row of its own after the description, in
  // the request colour ("Offered by 2:5020/1"); `height` counts the row.
  std::string origin{};
  // In the bottom frame, light green on the grey.
  std::string_view hint{};
  // Lines written after the description.
  std::function<void(platform::TextConsole&)> moreLines{};
  // The keys that answer ("\r" for ENTER), each as a capital.
  std::string_view answers = "\rNY";
  // Hears every answer after "Y" has shown the EList entry, with the window
  // still open.
  std::function<void(char)> onAnswer{};
};

// The information window of echo `index`: clears the context's elistViewed,
// shows the window and waits for an answer; "Y" shows the echo's EList entry
// in the viewer over the window and sets elistViewed whatever the viewer
// found. The window is closed when the answer has been acted on.
void ShowInfoWindow(BrowserContext& context, int index, const InfoWindowPart& part);

}  // namespace zorblin
