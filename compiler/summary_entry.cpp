#include "compiler/summary_entry.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorblin {

namespace {

// The moderator's name and address start in column 17, after the label.
constexpr std::size_t kModeratorColumn = 17;

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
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

constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

SummaryEntryFields ReadSummaryEntry(std::string_view tagLine, std::string_view descriptionLine,
                                    std::string_view moderatorLine) {
  SummaryEntryFields fields;
  fields.tag = tagLine.substr(0, kSummaryTagLength);
  fields.description = WithoutLeadingBlanks(descriptionLine).substr(0, kSummaryDescriptionLength);

  const std::string_view work =
      moderatorLine.size() >= kModeratorColumn ? moderatorLine.substr(kModeratorColumn - 1) : std::string_view();
  const auto comma = work.find(',');
  std::string_view addressText;
  if (comma == std::string_view::npos) {
    addressText = WithoutLeadingBlanks(work);
  } else {
    fields.moderator = WithoutLeadingBlanks(work.substr(0, comma)).substr(0, kSummaryModeratorLength);
    addressText = WithoutLeadingBlanks(work.substr(comma + 1));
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
    if (UpperAscii(text[i]) != kLabel[i]) return false;
  }
  return true;
}

bool IsDashRule(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  if (line.size() < kSeparatorDashes) return false;
  // Compared a row of dashes at a time: every entry has one such line.
  static constexpr std::string_view kDashes =
      "----------------------------------------------------------------------------------------------------";
  while (!line.empty()) {
    const std::size_t piece = std::min(line.size(), kDashes.size());
    if (line.substr(0, piece) != kDashes.substr(0, piece)) return false;
    line.remove_prefix(piece);
  }
  return true;
}

bool IsLastChangedLine(std::string_view line) {
  // Every line of the summary is asked, so a start is looked at only where
  // the mark's blank and a letter L stand (16 places at a time where the
  // processor allows), then compared with the letters folded as the
  // upper-case function folds them (no copy of the line).
  constexpr std::string_view kMark = "LAST CHANGED";
  constexpr std::size_t kBlankAt = 4;
  if (line.size() < kMark.size()) return false;
  const char* text = line.data();
  const std::size_t lastStart = line.size() - kMark.size();
  const auto matchesAt = [&](std::size_t start) {
    std::size_t matched = 0;
    while (matched < kMark.size() && UpperAscii(text[start + matched]) == kMark[matched]) ++matched;
    return matched == kMark.size();
  };
  std::size_t start = 0;
#if defined(__SSE2__)
  // Blocks of 16 starts whose mark would end within the line.
  for (; start + 16 <= lastStart + 1; start += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start));
    const __m128i blank = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + kBlankAt));
    const __m128i letterL = _mm_or_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8('L')), _mm_cmpeq_epi8(first, _mm_set1_epi8('l')));
    auto candidates = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(letterL, _mm_cmpeq_epi8(blank, _mm_set1_epi8(' ')))));
    for (; candidates != 0; candidates &= candidates - 1) {
      if (matchesAt(start + static_cast<std::size_t>(std::countr_zero(candidates)))) return true;
    }
  }
#endif
  for (; start <= lastStart; ++start) {
    if (text[start + kBlankAt] == ' ' && UpperAscii(text[start]) == 'L' && matchesAt(start)) return true;
  }
  return false;
}

}  // namespace zorblin
