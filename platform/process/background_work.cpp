#include "platform/process/background_work.h"

#include <pthread.h>

#include <csignal>

namespace zorblin::platform {

void KeepProgramSignalsAway() {
  sigset_t signals;
  sigfillset(&signals);
  // A fault of this thread's own (a bus error on a mapped file among them)
  // must still reach it.
  for (const int fault : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) sigdelset(&signals, fault);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace zorblin::platform
