#pragma once

#include <ostream>
#include <string_view>

#include "platform/clock/clock.h"

namespace zorblin {

namespace platform {
class Environment;
class FileSystem;
class LocaleTextEncoder;
}

// The option that prints the request journal instead of starting the browser.
inline constexpr std::string_view kRequestsOption = "--requests";

// `zorblin --requests`: reads ZORBLIN.CFG in the current directory as the
// browser does, reads the hubs' new answers into the journal and prints it
// (RequestReportLines) to `out`. Never touches the terminal. Returns the exit
// code: 0, or 2 when the configuration or the netmail directory cannot be
// read (the reason goes to `errors`). With `environment`, the area
// configuration is found as the browser finds it, for the addresses the
// hubs know us by. With `localeText`, every line is written in the locale's
// charset: the tags read in their hub's network's charset, never their raw
// bytes.
int RunRequestsCommand(const platform::FileSystem& files, const platform::DateTime& now, std::ostream& out,
                       std::ostream& errors, const platform::Environment* environment = nullptr,
                       const platform::LocaleTextEncoder* localeText = nullptr);

}  // namespace zorblin
