#pragma once

#include <csignal>

namespace platform {

// Holds SIGPIPE back in the calling thread while it lives, so that a write to
// a pipe or socket whose reader has gone fails with EPIPE instead of ending
// the process. The caller's signal mask and dispositions come back as they
// were; a SIGPIPE that was pending before stays pending.
class SigpipeHeld {
 public:
  SigpipeHeld() noexcept;
  ~SigpipeHeld();
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  // Takes away the SIGPIPE that a write failing with EPIPE raised meanwhile,
  // unless one was pending already. Keeps errno.
  void discard_raised() const noexcept;

 private:
  sigset_t sigpipe_;
  sigset_t previous_mask_{};
  bool pending_before_;
};

}  // namespace platform
