// POSIX: SIGPIPE held back around writes to pipes, FIFOs and sockets.
#include "sigpipe_held.hpp"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

sigset_t only_sigpipe() noexcept {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

// Blocks `sigpipe` in the calling thread, keeping the mask it had in
// `previous`, and tells whether a SIGPIPE was pending already.
bool block_and_ask_pending(const sigset_t& sigpipe, sigset_t& previous) noexcept {
  pthread_sigmask(SIG_BLOCK, &sigpipe, &previous);
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

SigpipeHeld::SigpipeHeld() noexcept
    : sigpipe_(only_sigpipe()), pending_before_(block_and_ask_pending(sigpipe_, previous_mask_)) {}

SigpipeHeld::~SigpipeHeld() { pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr); }

void SigpipeHeld::discard_raised() const noexcept {
  // Signals of one kind do not queue: with one pending before, the write's
  // joined it, and taking one would take the caller's.
  if (pending_before_) return;
  // The write raised it in this thread, where it stays pending until taken:
  // a wait with no time to wait finds it at once, and one that never sleeps
  // cannot be interrupted.
  const int saved = errno;
  const timespec no_wait{};
  sigtimedwait(&sigpipe_, nullptr, &no_wait);
  errno = saved;
}

}  // namespace platform
