#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/keyboard/pc_key.h"

namespace zorblin::platform {

// How a read takes a key press that has two readings (see KeyPress): as
// text (a field being typed into) or as a command (lists, menus, questions).
enum class KeyUse : std::uint8_t { Text, Command };

// The PC keyboard as the programs read it. Keys wait in a queue; reading one
// key by character code gives 0 for an extended key, and the next read gives
// its scan code. Subclasses only collect keys: from the terminal, or from a
// test script.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Is a key waiting? Never blocks. A key that is no key in text (see
  // KeyPress) counts: a text read then waits for the next key.
  bool KeyPressed();
  // The next key's character code; for an extended key 0, then the scan code.
  std::uint8_t ReadKey(KeyUse use = KeyUse::Text);
  // The next key as its 16-bit code (scan code high, character code low).
  std::uint16_t ReadKeyCode(KeyUse use = KeyUse::Text);
  // The next key as a text field that holds any character reads it: a
  // character the code page lacks counts too.
  FieldKey ReadFieldKey();
  // Drops every key that is already waiting.
  void DiscardWaiting();
  // Returns once a key is waiting, sleeping meanwhile (the PC's "release the
  // time slice until a key is pressed").
  void WaitForKey();

 protected:
  // Moves keys that have arrived into the queue. With `wait`, blocks until
  // something may have arrived; it may return without a key.
  virtual void Collect(bool wait) = 0;
  void Push(const KeyPress& key) { queue_.push_back(key); }
  bool QueueEmpty() const { return queue_.empty() && !pendingScan_; }

 private:
  // The next key as `use` reads it; with `beyond`, a character the code
  // page lacks is a key too, and lands there.
  PcKey Pop(KeyUse use, char32_t* beyond = nullptr);

  std::deque<KeyPress> queue_;
  std::optional<std::uint8_t> pendingScan_;
};

}  // namespace zorblin::platform
