#include "browser/fidonet_na_loading.h"

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/table/fidonet_na.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

void LoadFidonetNaOnScreen(Session& session, EchoTagList& echos) {
  auto& console = session.console;
  console.SetTextColor(platform::kLightGrey);
  console.SetTextBackground(platform::kBlack);
  console.WriteLine();
  console.Write(kFidonetNaProgressText);
  const std::string path = FidonetNaPath(session.config);
  const FidonetNaLoad loaded =
      LoadFidonetNa(session.machine.files, path, echos, [&](std::uint16_t line) { ShowSpinner(session, line); });
  if (loaded == FidonetNaLoad::NotFound) FatalNotFound(session, path);
}

}  // namespace zorblin
