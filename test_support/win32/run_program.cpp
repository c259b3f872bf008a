// Windows: the program is started with both output streams on pipes, one of
// them drained by a second thread so that neither can fill up and stall it.
#include "test_support/run_program.hpp"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace test_support {
namespace {

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { reset(); }
  [[nodiscard]] HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  void reset() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// The program inherits the write end; the read end stays with this process.
struct Pipe {
  Handle read_end;
  Handle write_end;
  explicit Pipe(SECURITY_ATTRIBUTES& inheritable) {
    if (CreatePipe(read_end.out(), write_end.out(), &inheritable, 0) == 0 ||
        SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
      throw std::runtime_error("CreatePipe failed");
    }
  }
};

std::string drain(HANDLE read_end) {
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
    text.append(chunk, got);
  }
  return text;
}

// Quotes an argument so that the C runtime's parsing of the command line
// gives it back unchanged: backslashes are literal except before a quote.
std::string quoted(const std::string& argument) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    text += c;
    backslashes = 0;
  }
  text.append(2 * backslashes, '\\');
  return text + '"';
}

// Windows reports a process ended by an unhandled exception with the
// exception's status code, an error status of the form 0xC.......
constexpr DWORD error_status_mask = 0xC0000000;

}  // namespace

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args,
                          Environment environment) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Pipe out_pipe(inheritable);
  Pipe err_pipe(inheritable);
  Handle no_input(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                              OPEN_EXISTING, 0, nullptr));
  if (no_input.get() == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open NUL");

  std::string command_line = quoted(path);
  for (const std::string& arg : args) command_line += ' ' + quoted(arg);
  // An environment block is a run of terminated strings ended by an empty
  // one; with no strings, two terminators.
  char no_variables[2] = {'\0', '\0'};

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = no_input.get();
  startup.hStdOutput = out_pipe.write_end.get();
  startup.hStdError = err_pipe.write_end.get();
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(path.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                                      environment == Environment::empty ? no_variables : nullptr,
                                      nullptr, &startup, &process);
  const DWORD start_error = started == 0 ? GetLastError() : 0;
  // The program holds its own copies now: its ends of the pipes close when
  // it ends, which is what ends the reads below.
  out_pipe.write_end.reset();
  err_pipe.write_end.reset();
  no_input.reset();
  if (started == 0) {
    throw std::runtime_error("cannot start " + path + ": error " + std::to_string(start_error));
  }
  Handle process_handle(process.hProcess);
  Handle thread_handle(process.hThread);

  ProgramResult result{{}, {}, -1, 0};
  std::thread err_reader([&] { result.err = drain(err_pipe.read_end.get()); });
  result.out = drain(out_pipe.read_end.get());
  err_reader.join();

  WaitForSingleObject(process_handle.get(), INFINITE);
  DWORD exit_code = 0;
  if (GetExitCodeProcess(process_handle.get(), &exit_code) != 0) {
    if ((exit_code & error_status_mask) == error_status_mask) {
      result.ended_by = exit_code;
    } else {
      result.exit_status = static_cast<int>(exit_code);
    }
  }
  return result;
}

}  // namespace test_support
