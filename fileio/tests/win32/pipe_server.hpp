#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace fileio_test {

// The server end of a named pipe of this process's own, which the tests
// open by name through fileio and may close to break the pipe.
class PipeServer {
 public:
  explicit PipeServer(DWORD direction) {
    static std::atomic<unsigned> made{0};
    name_ = R"(\\.\pipe\tavrik-)" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(made.fetch_add(1));
    handle_ = CreateNamedPipeA(name_.c_str(), direction, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                               0, nullptr);
  }
  ~PipeServer() { close(); }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  [[nodiscard]] bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] const std::string& name() const { return name_; }
  bool write(const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) !=
               0 &&
           written == bytes.size();
  }
  // The bytes waiting to be read, read without waiting for more.
  std::string read_waiting() {
    DWORD waiting = 0;
    if (PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting == 0) {
      return {};
    }
    std::string bytes(waiting, '\0');
    DWORD got = 0;
    if (ReadFile(handle_, bytes.data(), waiting, &got, nullptr) == 0) return {};
    bytes.resize(got);
    return bytes;
  }
  void close() {
    if (is_open()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  std::string name_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace fileio_test
