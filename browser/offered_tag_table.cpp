#include "browser/offered_tag_table.h"

#include <bit>
#include <cstring>

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

// Eight characters at once, a-z made A-Z and every other byte left as it is.
// No sum carries into the next byte: each byte is below 0x80 when added to.
std::uint64_t UpperWord(std::uint64_t word) {
  const std::uint64_t ascii = word & (0x7F * kOnes);
  const std::uint64_t fromA = ascii + (0x80 - 'a') * kOnes;
  const std::uint64_t pastZ = ascii + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * kOnes);
  return word - (lower >> 2);
}

std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 31;
  hash *= 0x9E3779B97F4A7C15ULL;
  return hash ^ (hash >> 29);
}

template <std::size_t kBytes>
std::uint64_t Load(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, kBytes);
  return word;
}

// Whole words only, so no load waits for bytes stored one by one: a tail is
// read as the last eight characters again (or the last four), each load
// folded on its own, so equal tags always meet the same words.
std::uint64_t TagHash(std::string_view tag) {
  const char* const text = tag.data();
  const std::size_t size = tag.size();
  std::uint64_t hash = size;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) hash = Mix(hash ^ UpperWord(Load<8>(text + at)));
    return Mix(hash ^ UpperWord(Load<8>(text + size - 8)));
  }
  if (size >= 4) return Mix(hash ^ UpperWord(Load<4>(text) | Load<4>(text + size - 4) << 32));
  std::uint64_t word = 0;
  for (std::size_t at = 0; at < size; ++at) word |= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at);
  return Mix(hash ^ UpperWord(word));
}

bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    if (UpperCharacter(a[at]) != UpperCharacter(b[at])) return false;
  }
  return true;
}

// Where a hash falls in the filter: bits the slot number does not use.
std::size_t FilterBit(std::uint64_t hash) { return (hash >> 40) & 0xFFFF; }

// A first look, cheaper than the whole hash: the length and the last eight
// characters (where tags of one family differ: RU.FIDONET.* by their ends,
// numbered echos by their last digits), or the whole of a shorter tag.
std::size_t GlanceBit(std::string_view tag) {
  const char* const text = tag.data();
  const std::size_t size = tag.size();
  std::uint64_t tail = 0;
  if (size >= 8) {
    tail = Load<8>(text + size - 8);
  } else if (size >= 4) {
    tail = Load<4>(text) | Load<4>(text + size - 4) << 32;
  } else {
    for (std::size_t at = 0; at < size; ++at) tail |= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at);
  }
  return ((UpperWord(tail) ^ size) * 0x9E3779B97F4A7C15ULL) >> 48;
}

}  // namespace

OfferedTagTable::OfferedTagTable(std::size_t count) : slots_(std::bit_ceil(count * 4 + 4)) {
  tags_.reserve(count);
  hashes_.reserve(count);
}

std::size_t OfferedTagTable::SlotOf(std::string_view tag, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const auto check = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.held == 0 || (slot.check == check && SameTag(tags_[slot.held - 1], tag))) return at;
  }
}

std::optional<std::uint32_t> OfferedTagTable::FindOrAdd(std::string_view tag) {
  tag = WithoutTrailingBlanks(tag);
  const std::uint64_t hash = TagHash(tag);
  std::size_t at = SlotOf(tag, hash);
  if (slots_[at].held != 0) return slots_[at].held - 1;
  if ((tags_.size() + 1) * 4 > slots_.size()) {
    Grow();
    at = SlotOf(tag, hash);
  }
  tags_.push_back(tag);
  hashes_.push_back(hash);
  slots_[at] = {static_cast<std::uint32_t>(tags_.size()), static_cast<std::uint32_t>(hash >> 32)};
  filter_.set(FilterBit(hash));
  glance_.set(GlanceBit(tag));
  return std::nullopt;
}

std::optional<std::uint32_t> OfferedTagTable::Find(std::string_view tag) const {
  tag = WithoutTrailingBlanks(tag);
  if (!glance_.test(GlanceBit(tag))) return std::nullopt;
  const std::uint64_t hash = TagHash(tag);
  if (!filter_.test(FilterBit(hash))) return std::nullopt;
  const std::size_t at = SlotOf(tag, hash);
  if (slots_[at].held == 0) return std::nullopt;
  return slots_[at].held - 1;
}

void OfferedTagTable::MarkHeldIn(const EchoTagList& index, int count, std::vector<bool>& held) const {
  for (int entry = 0; entry < count; ++entry) {
    if (const auto number = Find(index.Tag(entry))) held[*number] = true;
  }
}

void OfferedTagTable::Grow() {
  slots_.assign(slots_.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t number = 0; number < tags_.size(); ++number) {
    std::size_t at = hashes_[number] & mask;
    while (slots_[at].held != 0) at = (at + 1) & mask;
    slots_[at] = {static_cast<std::uint32_t>(number + 1), static_cast<std::uint32_t>(hashes_[number] >> 32)};
  }
}

}  // namespace zorblin
