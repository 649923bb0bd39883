#include "platform/process/background_work.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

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

void GiveWayToOtherThreads() {
  // The thread's own nice value (Linux keeps one per thread): a tenth of a
  // processor's share against the program's other threads, and still a
  // fair one on a busy machine. Refused, the thread runs as before.
  static_cast<void>(::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10));
}

}  // namespace zorblin::platform
