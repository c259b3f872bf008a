// Whole programs run as they are and with libmemstr_preload.so in
// LD_PRELOAD, in one program and one run. Benchmark names:
//   misaligned_copies/<distance>  bench/misaligned_copies.cpp: memcpy of 4 to
//                                 64 KiB blocks, dst - src = <distance>
//                                 modulo 64
//   python_copies                 Python 3.12 running bench/preload_copies.py
//   sort, gzip                    sort (one thread) and gzip -6 of about 4 MB
//                                 of text
// Each iteration runs the program both ways, in turn first, and times each
// from its start to its exit; the counters plain_ms and preloaded_ms are
// the median runs, ratio preloaded over plain (below 1: the library helps).
// The programs' output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alternating_pair.hpp"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

// About 4 MB of lines of pseudo-random words, written once.
const std::string& text_file() {
  static const std::string path = [] {
    std::string made = "/tmp/preload_bench.XXXXXX";
    const int fd = mkstemp(made.data());
    if (fd < 0) fail("preload_bench: mkstemp");
    std::string text;
    unsigned state = 1;
    while (text.size() < (4u << 20)) {
      state = state * 1103515245u + 12345u;
      text.push_back((state >> 16) % 9 == 0 ? '\n' : static_cast<char>('a' + (state >> 8) % 26));
    }
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      fail("preload_bench: writing the text");
    }
    close(fd);
    return made;
  }();
  return path;
}

// The environment of the preloaded runs: this program's, with LD_PRELOAD.
std::vector<char*> preloaded_environment() {
  static std::string preload = std::string("LD_PRELOAD=") + PRELOAD_LIBRARY;
  std::vector<char*> environment{preload.data()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string(*variable).rfind("LD_PRELOAD=", 0) != 0) environment.push_back(*variable);
  }
  environment.push_back(nullptr);
  return environment;
}

Clock::duration run(benchmark::State& state, std::vector<char*>& arguments, char** environment) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment) == 0) {
    waitpid(child, &status, 0);
  }
  const Clock::time_point end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
  return end - start;
}

// Runs the command plain and under the preload library, alternating which
// goes first.
void compare(benchmark::State& state, std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  std::vector<char*> preloaded = preloaded_environment();
  bench::time_alternating_pair<std::chrono::duration<double, std::milli>>(
      state, "preloaded_ms", [&] { return run(state, arguments, preloaded.data()); }, "plain_ms",
      [&] { return run(state, arguments, environ); });
}

void register_program(const std::string& name, const std::vector<std::string>& command) {
  benchmark::RegisterBenchmark(name.c_str(), compare, command)
      ->Iterations(10)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const char* distance : {"0", "1", "15"}) {
    register_program(std::string("misaligned_copies/") + distance,
                     {MISALIGNED_COPIES, distance, "400000"});
  }
  register_program("python_copies", {PYTHON312, PRELOAD_COPIES_SCRIPT});
  register_program("sort", {SORT, "--parallel=1", "-o", "/dev/null", text_file()});
  register_program("gzip", {GZIP, "-6", "-c", text_file()});
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink(text_file().c_str());
  return 0;
}
