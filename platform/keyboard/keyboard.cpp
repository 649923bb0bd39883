#include "platform/keyboard/keyboard.h"

namespace zorblin::platform {

bool Keyboard::KeyPressed() {
  if (!QueueEmpty()) return true;
  Collect(false);
  return !QueueEmpty();
}

void Keyboard::WaitForKey() {
  while (!KeyPressed()) Collect(true);
}

PcKey Keyboard::Pop() {
  WaitForKey();
  const PcKey key = queue_.front();
  queue_.pop_front();
  return key;
}

std::uint8_t Keyboard::ReadKey() {
  if (pendingScan_) {
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  const PcKey key = Pop();
  if (key.Extended()) pendingScan_ = key.scan;
  return key.character;
}

std::uint16_t Keyboard::ReadKeyCode() {
  if (pendingScan_) {
    // The second half of an extended key read by character code.
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return static_cast<std::uint16_t>(scan << 8);
  }
  return Pop().Code();
}

void Keyboard::DiscardWaiting() {
  while (KeyPressed()) {
    queue_.clear();
    pendingScan_.reset();
  }
}

void Keyboard::DiscardWaitingIf(bool (*unwanted)(PcKey)) {
  // Everything that has arrived is gathered first, so the choice sees the
  // whole backlog.
  for (std::size_t before = queue_.size() + 1; queue_.size() != before;) {
    before = queue_.size();
    Collect(false);
  }
  if (pendingScan_ && unwanted(PcKey{0, *pendingScan_})) pendingScan_.reset();
  std::erase_if(queue_, unwanted);
}

}  // namespace zorblin::platform
