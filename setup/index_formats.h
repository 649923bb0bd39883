#pragma once

namespace zorblin {

struct SetupContext;

// "About Index Formats": two pages on FIDONET.NA and ELIST*.SUM, then the
// choice between them (1 or Enter, 2), stored as IndexFormat 100 or 200.
void AboutIndexFormats(SetupContext& context);

}  // namespace zorblin
