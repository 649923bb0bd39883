#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

class IniFile;

// How many days a request may go without an answer before the list, ALT-R
// and --requests say so instead of "waiting": "[requests]" of ZORBLIN.INI,
// "no answer days = N" (kRequestsSection, ini_file.h).
inline constexpr std::string_view kNoAnswerDaysKey = "no answer days";
inline constexpr int kDefaultNoAnswerDays = 7;
inline constexpr int kLargestNoAnswerDays = 365;

// The days of `ini`, the default when the key is missing or is no whole
// number from 1 to 365 (then named in `notices` with its line).
int NoAnswerDays(const IniFile& ini, std::vector<std::string>& notices);

}  // namespace zorblin
