// POSIX: SIGPIPE held back around writes to pipes, FIFOs and sockets.
#include "sigpipe_held.hpp"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace platform {

SigpipeHeld::SigpipeHeld() noexcept {
  sigemptyset(&sigpipe_);
  sigaddset(&sigpipe_, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_mask_);
  sigset_t pending;
  sigemptyset(&pending);
  pending_before_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

SigpipeHeld::~SigpipeHeld() { pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr); }

void SigpipeHeld::discard_raised() const noexcept {
  // Signals of one kind do not queue: with one pending before, the write's
  // joined it, and taking one would take the caller's.
  if (pending_before_) return;
  const int saved = errno;
  const timespec no_wait{};
  while (sigtimedwait(&sigpipe_, nullptr, &no_wait) < 0 && errno == EINTR) {
  }
  errno = saved;
}

}  // namespace platform
