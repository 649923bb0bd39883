#include "platform/process/background_work.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace zorblin::platform {
namespace {

// The program's own signals stay with the thread that handles them; a
// fault of the work's own still reaches the work.
TEST(BackgroundWork, RunsBesideTheCallerWithoutTheProgramsSignals) {
  auto blocked = StartInBackground([] {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return mask;
  });
  const sigset_t mask = blocked.get();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCHLD, SIGTSTP, SIGCONT, SIGALRM}) {
    EXPECT_TRUE(sigismember(&mask, signal)) << signal;
  }
  for (const int fault : {SIGBUS, SIGSEGV, SIGFPE, SIGILL}) EXPECT_FALSE(sigismember(&mask, fault)) << fault;
  sigset_t callers;
  pthread_sigmask(SIG_BLOCK, nullptr, &callers);
  EXPECT_FALSE(sigismember(&callers, SIGWINCH)) << "the caller's own mask is left alone";
}

TEST(BackgroundWork, GivesItsResultOnAnotherThreadAndRaisesWhatItRaised) {
  const auto caller = std::this_thread::get_id();
  auto where = StartInBackground([] { return std::this_thread::get_id(); });
  EXPECT_NE(where.get(), caller);
  auto failing = StartInBackground([]() -> int { throw std::runtime_error("journal locked"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
}

// Work ahead of need gives way on its own thread only: the caller keeps
// its place.
TEST(BackgroundWork, GivingWayLowersOnlyTheWorksOwnThread) {
  const auto niceness = [] { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid())); };
  const int callers = niceness();
  auto lowered = StartInBackground([&niceness] {
    GiveWayToOtherThreads();
    return niceness();
  });
  EXPECT_EQ(lowered.get(), 10);
  EXPECT_EQ(niceness(), callers);
}

}  // namespace
}  // namespace zorblin::platform
