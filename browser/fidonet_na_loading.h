#pragma once

#include <string_view>

namespace zorblin {

struct Session;
class EchoTagList;

inline constexpr std::string_view kFidonetNaProgressText = "Reading FIDONET.NA into memory...  Please wait...  ";

// Loads FIDONET.NA (where the configuration says it is) into the echo table
// on the screen: a line end, the progress line in light grey on black and
// its spinner, one step a line. A missing list ends the program with
// "<PATH> NOT FOUND!" and exit code 2.
void LoadFidonetNaOnScreen(Session& session, EchoTagList& echos);

}  // namespace zorblin
