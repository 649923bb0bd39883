#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

namespace zorblin {

struct BrowserContext;

// Reads the journal and the hubs' new answers, then adds the
// echos only a hub offers to the list. At start the journal's notices are
// written as lines before the full screen and kept for the notice over the
// list; later ones wait for the end.
void ReadRequestJournal(BrowserContext& context, bool atStart);

// The same in two steps, for the start: the journal and the answers are
// read on a thread of their own while the lists are read (they need nothing
// of each other), and what they say is laid over the lists once both are
// in. Reading needs the hubs' addresses; nothing else may touch the journal
// until Finish.
class RequestJournalReading {
 public:
  explicit RequestJournalReading(BrowserContext& context);

  // Waits for the reading, raises what it raised, and adds the offered
  // echos and the notices as ReadRequestJournal(context, true) does.
  void Finish();

 private:
  BrowserContext& context_;
  // Dropped unfinished (a fault of the lists), it waits for the reading, so
  // the reading ends before the context does.
  std::future<void> read_;
};

// The colour of a list entry that is not the cursor entry, when the echo's
// latest request gives it one: waiting or forwarded yellow, refused (also a
// refused password) light red, unknown at the hub light magenta, linked (or
// already linked) by the hub green, until the own tosser carries it. Else
// green too for an echo a hub's %QUERY answer has linked and the tosser
// does not carry with it (LinkedAtHubOnly), and for an echo only a hub
// offers, light cyan. None otherwise.
std::optional<std::uint8_t> RequestColour(const BrowserContext& context, int index);

// For the information windows, after the tag: "+ linked 2026-12-13" (the
// sign of the line sent, the outcome, the date of the answer or of the
// request while it waits); empty when no request named the echo.
std::string RequestStatusText(const BrowserContext& context, std::string_view tag);

}  // namespace zorblin
