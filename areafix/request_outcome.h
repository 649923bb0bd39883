#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zorblin {

// What the hub said to one line of an AreaFix request.
enum class RequestOutcome : std::uint8_t {
  Waiting,          // no answer yet
  Linked,
  LinkedReadOnly,   // linked: we receive the echo but may not post to it
  AlreadyLinked,
  Unlinked,
  NotLinked,        // "-TAG" for an echo the hub did not send here
  UnknownAtHub,
  Refused,
  Forwarded,        // the hub asked its own uplink
  PasswordRefused,  // the whole request
  Unrecognised,     // the robot's line is kept
  Answered,         // a robot command the hub answered (a list, its help)
};

// As sysops read it: "already linked", "unknown at hub", ...
std::string_view OutcomeName(RequestOutcome outcome);
// As the journal writes it: one word, "already-linked", "unknown-at-hub", ...
std::string_view OutcomeWord(RequestOutcome outcome);
std::optional<RequestOutcome> OutcomeFromWord(std::string_view word);

}  // namespace zorblin
