#include "compiler/summary_entry.h"

#include <cstdint>
#include <limits>
#include <string>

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
  FidoAddress address;
  address.zone = !addressText.empty() && IsDigit(addressText[0]) ? static_cast<std::uint16_t>(addressText[0] - '0') : 0;
  DigitRun digits;
  bool stopped = false;
  for (std::size_t i = 2; i < addressText.size() && !stopped; ++i) {
    const char c = addressText[i];
    if (IsDigit(c)) {
      digits.Add(c);
    } else if (c == '/') {
      address.net = digits.TakeLowWord();
    } else if (c == '@' || c == '.') {
      address.node = digits.TakeLowWord();
      stopped = true;
    }
  }
  if (!stopped && addressText.size() >= 3) address.node = digits.TakeLowWord();
  address.point = 0;
  return address;
}

bool IsLastChangedLine(std::string_view line) {
  // A case-insensitive search without an upper-case copy of the line: the
  // pattern is in capitals, so only the line's letters need folding.
  constexpr std::string_view kMark = "LAST CHANGED";
  if (line.size() < kMark.size()) return false;
  const std::size_t lastStart = line.size() - kMark.size();
  for (std::size_t start = 0; start <= lastStart; ++start) {
    if (UpperAscii(line[start]) != kMark[0]) continue;
    std::size_t matched = 1;
    while (matched < kMark.size() && UpperAscii(line[start + matched]) == kMark[matched]) ++matched;
    if (matched == kMark.size()) return true;
  }
  return false;
}

}  // namespace zorblin
