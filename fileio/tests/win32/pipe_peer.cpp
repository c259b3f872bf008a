// Windows: the pipe is a named pipe whose server end, open both ways, is the
// far end.
#include "pipe_peer.hpp"

#include "win32/pipe_server.hpp"

namespace fileio_test {

struct PipePeer::FarEnd {
  PipeServer server{PIPE_ACCESS_DUPLEX};
};

PipePeer::PipePeer() : far_end_(std::make_unique<FarEnd>()) {}

PipePeer::~PipePeer() = default;

bool PipePeer::is_open() const { return far_end_->server.is_open(); }

const std::string& PipePeer::path() const { return far_end_->server.name(); }

bool PipePeer::send(const std::string& bytes) { return far_end_->server.write(bytes); }

std::string PipePeer::received() { return far_end_->server.read_waiting(); }

}  // namespace fileio_test
