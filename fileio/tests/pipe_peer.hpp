#pragma once

#include <memory>
#include <string>

namespace fileio_test {

// A pipe of the test's own, which the code under test opens by path() and
// whose far end the test holds: a FIFO on POSIX, a named pipe on Windows.
// Neither call on the far end waits, so that a fault cannot hang the test.
class PipePeer {
 public:
  PipePeer();
  ~PipePeer();
  PipePeer(const PipePeer&) = delete;
  PipePeer& operator=(const PipePeer&) = delete;

  [[nodiscard]] bool is_open() const;
  [[nodiscard]] const std::string& path() const;
  // Puts the bytes into the pipe for the near end, which must be open, to
  // read: a named pipe takes nothing before its client has come.
  bool send(const std::string& bytes);
  // What the near end has written that is waiting at the far end; empty
  // when nothing is.
  std::string received();

 private:
  struct FarEnd;
  std::unique_ptr<FarEnd> far_end_;
};

}  // namespace fileio_test
