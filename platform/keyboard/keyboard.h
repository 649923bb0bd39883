#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/keyboard/pc_key.h"

namespace zorblin::platform {

// The PC keyboard as the programs read it. Keys wait in a queue; reading one
// key by character code gives 0 for an extended key, and the next read gives
// its scan code. Subclasses only collect keys: from the terminal, or from a
// test script.
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Is a key waiting? Never blocks.
  bool KeyPressed();
  // The next key's character code; for an extended key 0, then the scan code.
  std::uint8_t ReadKey();
  // The next key as its 16-bit code (scan code high, character code low).
  std::uint16_t ReadKeyCode();
  // Drops every key that is already waiting.
  void DiscardWaiting();
  // Drops the waiting keys that `unwanted` picks; the others stay in order.
  void DiscardWaitingIf(bool (*unwanted)(PcKey));
  // Returns once a key is waiting, sleeping meanwhile (the PC's "release the
  // time slice until a key is pressed").
  void WaitForKey();

 protected:
  // Moves keys that have arrived into the queue. With `wait`, blocks until
  // something may have arrived; it may return without a key.
  virtual void Collect(bool wait) = 0;
  void Push(PcKey key) { queue_.push_back(key); }
  bool QueueEmpty() const { return queue_.empty() && !pendingScan_; }

 private:
  PcKey Pop();

  std::deque<PcKey> queue_;
  std::optional<std::uint8_t> pendingScan_;
};

}  // namespace zorblin::platform
