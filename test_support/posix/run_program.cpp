// POSIX: the program is spawned with both output streams on pipes, drained
// together so that neither can fill up and stall it, under the build's
// emulator when there is one.
#include "test_support/run_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "program_emulator.hpp"

// POSIX leaves declaring it to the program; glibc's <unistd.h> also does with _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace test_support {
namespace {

// Has no destructor, so the ends must be closed by hand: run_program closes the write ends, and
// drain closes the read ends, or run_program does when nothing was started.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    read_end = fds[0];
    write_end = fds[1];
  }
};

// Returns once both streams have ended, which requires that this process has already closed its
// own write ends.
void drain(Pipe& out_pipe, Pipe& err_pipe, ProgramResult& result) {
  pollfd fds[2] = {{out_pipe.read_end, POLLIN, 0}, {err_pipe.read_end, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_streams = 2;
  while (open_streams > 0) {
    if (poll(fds, 2, -1) < 0) throw std::runtime_error("poll failed");
    for (int i = 0; i < 2; ++i) {
      // A finished stream has fd -1, which poll skips. Testing revents for any bit, not just
      // POLLIN, matters because a pipe closed with no data left may report only POLLHUP.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[i]->append(chunk, static_cast<std::size_t>(got));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_streams;
      }
    }
  }
}

}  // namespace

ProgramResult run_program(const std::string& path, const std::vector<std::string>& args,
                          Environment environment) {
  Pipe out_pipe;
  Pipe err_pipe;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe.write_end, 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe.write_end, 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe.read_end);
  posix_spawn_file_actions_addclose(&actions, err_pipe.read_end);

  std::vector<char*> argv;
  // With an emulator, its words come first and the program's path becomes one of its arguments;
  // otherwise the path itself is argv[0]. The pointers borrow from path and args, which outlive
  // the spawn.
  for (const char* const* part = program_emulator; *part != nullptr; ++part) {
    argv.push_back(const_cast<char*>(*part));
  }
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  char* no_variables[] = {nullptr};
  char** envp = environment == Environment::empty ? no_variables : environ;

  pid_t pid = 0;
  const int spawn_error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, the reads in drain would never see the end of the stream,
  // even after the program had ended.
  close(out_pipe.write_end);
  close(err_pipe.write_end);
  if (spawn_error != 0) {
    close(out_pipe.read_end);
    close(err_pipe.read_end);
    throw std::runtime_error("cannot start " + path);
  }

  ProgramResult result{{}, {}, -1, 0};
  // Draining comes before waiting: a program blocked on a full pipe would never exit, and waitpid
  // would never return.
  drain(out_pipe, err_pipe, result);
  int status = 0;
  waitpid(pid, &status, 0);
  // A normal exit replaces the -1 and leaves ended_by at 0; a signal does the reverse.
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.ended_by = static_cast<std::uint32_t>(WTERMSIG(status));
  return result;
}

}  // namespace test_support
