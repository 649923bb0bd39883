#include "compiler/summary_entry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/text/text_helpers.h"

namespace zorblin {

namespace {

// The moderator's name and address start in column 17, after the label.
constexpr std::size_t kModeratorColumn = 17;

// The first `count` characters, or all there are (no range check to pay:
// runs for every entry).
constexpr std::string_view Head(std::string_view text, std::size_t count) {
  return {text.data(), std::min(text.size(), count)};
}
// From `start` on; `start` is at most the text's size.
constexpr std::string_view From(std::string_view text, std::size_t start) {
  return {text.data() + start, text.size() - start};
}

// A run of decimal digits read as a signed 32-bit number would be (0 when it
// does not fit, 0 when empty), keeping its low 16 bits.
class DigitRun {
 public:
  void Add(char digit) {
    if (overflow_) return;
    value_ = value_ * 10 + static_cast<std::uint64_t>(digit - '0');
    if (value_ > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) overflow_ = true;
  }
  std::uint16_t TakeLowWord() {
    const auto word = overflow_ ? std::uint16_t{0} : static_cast<std::uint16_t>(value_ & 0xFFFF);
    value_ = 0;
    overflow_ = false;
    return word;
  }

 private:
  std::uint64_t value_ = 0;
  bool overflow_ = false;
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SummaryEntryFields ReadSummaryEntry(std::string_view tagLine, std::string_view descriptionLine,
                                    std::string_view moderatorLine) {
  SummaryEntryFields fields;
  fields.tag = Head(tagLine, kSummaryTagLength);
  fields.description = Head(WithoutLeadingBlanks(descriptionLine), kSummaryDescriptionLength);

  const std::string_view work =
      moderatorLine.size() >= kModeratorColumn ? From(moderatorLine, kModeratorColumn - 1) : std::string_view();
  const auto comma = work.find(',');
  std::string_view addressText;
  if (comma == std::string_view::npos) {
    addressText = WithoutLeadingBlanks(work);
  } else {
    fields.moderator = Head(WithoutLeadingBlanks(Head(work, comma)), kSummaryModeratorLength);
    addressText = WithoutLeadingBlanks(From(work, comma + 1));
  }
  fields.moderatorAddress = ReadModeratorAddress(addressText);
  return fields;
}

SummaryRecord BuildSummaryRecord(std::string_view tagLine, std::string_view descriptionLine,
                                 std::string_view moderatorLine) {
  const SummaryEntryFields fields = ReadSummaryEntry(tagLine, descriptionLine, moderatorLine);
  return SummaryRecord{std::string(fields.tag), std::string(fields.description), std::string(fields.moderator),
                       fields.moderatorAddress};
}

FidoAddress ReadModeratorAddress(std::string_view addressText) {
  // Each mark closes the number before it and opens the next part, in the
  // order zone ":" net "/" node "." point; a mark out of that order, a
  // second point or "@" (a domain follows) ends the address.
  enum class Part { Zone, Net, Node, Point };
  FidoAddress address;
  DigitRun digits;
  Part part = Part::Zone;
  for (const char c : addressText) {
    if (IsDigit(c)) {
      digits.Add(c);
    } else if (c == ':' && part == Part::Zone) {
      address.zone = digits.TakeLowWord();
      part = Part::Net;
    } else if (c == '/' && (part == Part::Zone || part == Part::Net)) {
      address.net = digits.TakeLowWord();
      part = Part::Node;
    } else if (c == '.' && part != Part::Point) {
      address.node = digits.TakeLowWord();
      part = Part::Point;
    } else if (c == '@' || c == ':' || c == '/' || c == '.') {
      break;
    }
  }
  // What is left closes the node, or the point after a ".".
  if (part == Part::Point) {
    address.point = digits.TakeLowWord();
  } else {
    address.node = digits.TakeLowWord();
  }
  return address;
}

bool IsModeratorLine(std::string_view line) {
  constexpr std::string_view kLabel = "MODERATOR";
  const std::string_view text = WithoutLeadingBlanks(line);
  if (text.size() < kLabel.size()) return false;
  for (std::size_t i = 0; i < kLabel.size(); ++i) {
    if (UpperCharacter(text[i]) != kLabel[i]) return false;
  }
  return true;
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

std::uint64_t LoadWord(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of every zero byte of `word` (a byte above a zero one may be
// flagged as well, so every flag is checked in full).
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// The mark's first and last eight bytes ("last cha", " changed") as words,
// and the bits that fold their letters: a letter of either case with 0x20
// set is the lower-case letter, and no other byte is.
constexpr std::uint64_t kMarkHead = 0x616863207473616C;
constexpr std::uint64_t kMarkTail = 0x6465676E61686320;
constexpr std::uint64_t kFoldHead = 0x2020200020202020;
constexpr std::uint64_t kFoldTail = 0x2020202020202000;
}  // namespace

bool IsDashRule(std::string_view line) {
  line = WithoutTrailingBlanks(line);
  if (line.size() < kSeparatorDashes) return false;
  static_assert(kSeparatorDashes >= 8);
  // Eight dashes a word, the last word ending at the line's end (it may
  // overlap the one before): every entry has one such line.
  constexpr std::uint64_t kDashes = kOnes * '-';
  std::uint64_t differs = LoadWord(line.data() + line.size() - 8) ^ kDashes;
  for (std::size_t at = 0; at + 8 <= line.size(); at += 8) differs |= LoadWord(line.data() + at) ^ kDashes;
  return differs == 0;
}

bool IsLastChangedLine(std::string_view line) {
  // Every line of the summary is asked, so a start is looked at only where
  // the mark's letter L and its blank stand (sixteen starts at a time where
  // the processor allows, else eight in a word; no load past the line), then
  // compared with the letters folded as the upper-case function folds them
  // (no copy of the line).
  constexpr std::string_view kMark = "LAST CHANGED";
  constexpr std::size_t kBlankAt = 4;
  if (line.size() < kMark.size()) return false;
  const char* text = line.data();
  const std::size_t lastStart = line.size() - kMark.size();
  if constexpr (std::endian::native == std::endian::little) {
    const auto matchesAt = [text](std::size_t start) {
      // Both words are loaded and compared: no branch between them.
      const bool head = (LoadWord(text + start) | kFoldHead) == kMarkHead;
      const bool tail = (LoadWord(text + start + kBlankAt) | kFoldTail) == kMarkTail;
      return head & tail;
    };
    std::size_t start = 0;
#if defined(__SSE2__)
    for (; start + 16 + kBlankAt <= line.size(); start += 16) {
      const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start));
      const __m128i blank = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + kBlankAt));
      const __m128i letterL = _mm_cmpeq_epi8(_mm_or_si128(first, _mm_set1_epi8(0x20)), _mm_set1_epi8('l'));
      auto candidates =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(letterL, _mm_cmpeq_epi8(blank, _mm_set1_epi8(' ')))));
      for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t at = start + static_cast<std::size_t>(std::countr_zero(candidates));
        if (at <= lastStart && matchesAt(at)) return true;
      }
    }
#endif
    // Eight starts a word: both words lie within the line while start <= lastStart.
    for (; start <= lastStart; start += 8) {
      const std::uint64_t misses = ((LoadWord(text + start) | (kOnes * 0x20)) ^ (kOnes * 'l')) |
                                   (LoadWord(text + start + kBlankAt) ^ (kOnes * ' '));
      std::uint64_t candidates = ZeroBytes(misses);
      const std::size_t starts = lastStart - start + 1;
      if (starts < 8) candidates &= (std::uint64_t{1} << (starts * 8)) - 1;
      for (; candidates != 0; candidates &= candidates - 1) {
        if (matchesAt(start + static_cast<std::size_t>(std::countr_zero(candidates)) / 8)) return true;
      }
    }
    return false;
  }
  for (std::size_t start = 0; start <= lastStart; ++start) {
    std::size_t matched = 0;
    while (matched < kMark.size() && UpperCharacter(text[start + matched]) == kMark[matched]) ++matched;
    if (matched == kMark.size()) return true;
  }
  return false;
}

}  // namespace zorblin
