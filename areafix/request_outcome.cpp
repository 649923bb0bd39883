/*
 * Translates RequestOutcome to and from text through one table, with two spellings per outcome: a
 * spaced name for sysops and a single hyphenated word for the journal. Lookups scan the table
 * linearly. OutcomeFromWord inverts only the word spelling.
 */
#include "areafix/request_outcome.h"

#include <array>

namespace zorblin {

namespace {

struct OutcomeSpelling {
  RequestOutcome outcome;
  std::string_view name;
  std::string_view word;
};

// There is exactly one entry for each of the twelve enumerators, so every value has both
// spellings.
constexpr std::array<OutcomeSpelling, 12> kSpellings{{
    {RequestOutcome::Waiting, "waiting", "waiting"},
    {RequestOutcome::Linked, "linked", "linked"},
    {RequestOutcome::LinkedReadOnly, "linked read-only", "linked-read-only"},
    {RequestOutcome::AlreadyLinked, "already linked", "already-linked"},
    {RequestOutcome::Unlinked, "unlinked", "unlinked"},
    {RequestOutcome::NotLinked, "not linked", "not-linked"},
    {RequestOutcome::UnknownAtHub, "unknown at hub", "unknown-at-hub"},
    {RequestOutcome::Refused, "refused", "refused"},
    {RequestOutcome::Forwarded, "forwarded", "forwarded"},
    {RequestOutcome::PasswordRefused, "password refused", "password-refused"},
    {RequestOutcome::Unrecognised, "unrecognised", "unrecognised"},
    {RequestOutcome::Answered, "answered", "answered"},
}};

}  // namespace

std::string_view OutcomeName(RequestOutcome outcome) {
  for (const auto& spelling : kSpellings) {
    if (spelling.outcome == outcome) return spelling.name;
  }
  // A value not in the table falls back to "waiting".
  return "waiting";
}

std::string_view OutcomeWord(RequestOutcome outcome) {
  for (const auto& spelling : kSpellings) {
    if (spelling.outcome == outcome) return spelling.word;
  }
  return "waiting";
}

std::optional<RequestOutcome> OutcomeFromWord(std::string_view word) {
  for (const auto& spelling : kSpellings) {
    if (spelling.word == word) return spelling.outcome;
  }
  // The match is exact and case-sensitive, so "Linked" gives nullopt.
  return std::nullopt;
}

}  // namespace zorblin
