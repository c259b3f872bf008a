// POSIX: the pipe is a FIFO in a directory of its own, its far end opened
// both to read and to write, so that either kind of open at the near end
// finds its peer, and without blocking.
#include "pipe_peer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support/temp_dir.hpp"

namespace fileio_test {

struct PipePeer::FarEnd {
  test_support::TempDir dir;
  std::string path = dir.file("fifo");
  int fd =
      mkfifo(path.c_str(), 0600) == 0 ? open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
};

PipePeer::PipePeer() : far_end_(std::make_unique<FarEnd>()) {}

PipePeer::~PipePeer() {
  if (is_open()) close(far_end_->fd);
}

bool PipePeer::is_open() const { return far_end_->fd >= 0; }

const std::string& PipePeer::path() const { return far_end_->path; }

bool PipePeer::send(const std::string& bytes) {
  return write(far_end_->fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string PipePeer::received() {
  std::string bytes;
  char chunk[4096];
  for (ssize_t got = 0; (got = read(far_end_->fd, chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace fileio_test
