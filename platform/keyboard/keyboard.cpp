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

PcKey Keyboard::Pop(KeyUse use) {
  for (;;) {
    WaitForKey();
    const KeyPress key = queue_.front();
    queue_.pop_front();
    if (use == KeyUse::Command && key.eightBitMeta) return *key.eightBitMeta;
    if (key.typed) return *key.typed;
  }
}

std::uint8_t Keyboard::ReadKey(KeyUse use) {
  if (pendingScan_) {
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  const PcKey key = Pop(use);
  if (key.Extended()) pendingScan_ = key.scan;
  return key.character;
}

std::uint16_t Keyboard::ReadKeyCode(KeyUse use) {
  if (pendingScan_) {
    // The second half of an extended key read by character code.
    const std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return static_cast<std::uint16_t>(scan << 8);
  }
  return Pop(use).Code();
}

void Keyboard::DiscardWaiting() {
  while (KeyPressed()) {
    queue_.clear();
    pendingScan_.reset();
  }
}

}  // namespace zorblin::platform
