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

PcKey Keyboard::Pop(KeyUse use, char32_t* beyond) {
  for (;;) {
    WaitForKey();
    const KeyPress key = queue_.front();
    queue_.pop_front();
    if (use == KeyUse::Command && key.eightBitMeta) return *key.eightBitMeta;
    if (key.typed) return *key.typed;
    if (beyond != nullptr && key.beyondCodePage != 0) {
      *beyond = key.beyondCodePage;
      return PcKey{};
    }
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

FieldKey Keyboard::ReadFieldKey() {
  if (pendingScan_) return FieldKey{PcKey{0, ReadKey()}};
  FieldKey field;
  field.key = Pop(KeyUse::Text, &field.beyondCodePage);
  return field;
}

void Keyboard::DiscardWaiting() {
  while (KeyPressed()) {
    queue_.clear();
    pendingScan_.reset();
  }
}

}  // namespace zorblin::platform
