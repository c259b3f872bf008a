// Whole programs run as they are and with libmemstr_preload.so in
// LD_PRELOAD, in one program and one run. The library is given as users
// are told to give it: by its bare name, with its folder on
// LD_LIBRARY_PATH, so that the dynamic linker picks the copy for this
// processor's level from glibc-hwcaps/ beside it; with --by_path, by its
// path, which always loads the baseline copy, choosing its level on its
// first call. The plain runs get the same LD_LIBRARY_PATH. The file that
// was loaded is the context entry preloaded_library. Benchmark names:
//   misaligned_copies/<distance>  bench/misaligned_copies.cpp: memcpy of 4 to
//                                 64 KiB blocks, dst - src = <distance>
//                                 modulo 64
//   python_copies                 Python 3.12 running bench/preload_copies.py
//   sort, gzip                    sort (one thread) and gzip -6 of about 4 MB
//                                 of text
// Each iteration runs the program both ways, in turn first, and times each
// from its start to its exit; the counters plain_ms and preloaded_ms are
// the median runs, ratio preloaded over plain (below 1: the library helps)
// and pair_ratio the median of that ratio in each iteration's pair of runs,
// which a spell of other work on the machine moves the least.
// The programs' output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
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

// The environments of the plain and the preloaded runs: this program's,
// less LD_PRELOAD and LD_LIBRARY_PATH, with the library's folder as
// LD_LIBRARY_PATH in both and `preload` in LD_PRELOAD in the preloaded one.
struct Environments {
  explicit Environments(const std::string& preload)
      : library_path(std::string("LD_LIBRARY_PATH=") + PRELOAD_LIBRARY_FOLDER),
        preload_variable("LD_PRELOAD=" + preload),
        plain{library_path.data()},
        preloaded{library_path.data(), preload_variable.data()} {
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry(*variable);
      if (entry.rfind("LD_PRELOAD=", 0) != 0 && entry.rfind("LD_LIBRARY_PATH=", 0) != 0) {
        plain.push_back(*variable);
        preloaded.push_back(*variable);
      }
    }
    plain.push_back(nullptr);
    preloaded.push_back(nullptr);
  }
  Environments(const Environments&) = delete;
  Environments& operator=(const Environments&) = delete;

  std::string library_path;
  std::string preload_variable;
  std::vector<char*> plain;
  std::vector<char*> preloaded;
};

// The preload library's file a program run with `environment` gets, as
// the dynamic linker reports it (LD_DEBUG=libs): the copy it picked.
std::string loaded_library(const std::vector<char*>& environment) {
  std::string debug_variable = "LD_DEBUG=libs";
  std::vector<char*> debugged(environment.begin(), environment.end() - 1);
  debugged.push_back(debug_variable.data());
  debugged.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) fail("preload_bench: pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::string program = MISALIGNED_COPIES;
  std::string none = "0";
  std::array<char*, 4> arguments{program.data(), none.data(), none.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), debugged.data()) !=
      0) {
    fail("preload_bench: running the program");
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string report;
  char chunk[4096];
  for (ssize_t got; (got = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
    report.append(chunk, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  waitpid(child, nullptr, 0);
  constexpr std::string_view marker = "calling init: ";
  constexpr std::string_view name = "/libmemstr_preload.so";
  for (std::size_t at = report.find(marker); at != std::string::npos;
       at = report.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    const std::string line = report.substr(start, report.find('\n', start) - start);
    if (line.size() >= name.size() &&
        line.compare(line.size() - name.size(), name.size(), name) == 0) {
      return line;
    }
  }
  std::fprintf(stderr, "preload_bench: the programs do not load the preload library\n");
  std::exit(1);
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
void compare(benchmark::State& state, std::vector<std::string> command, std::vector<char*>* plain,
             std::vector<char*>* preloaded) {
  std::vector<char*> arguments;
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  bench::time_alternating_pair<std::chrono::duration<double, std::milli>>(
      state, "preloaded_ms", [&] { return run(state, arguments, preloaded->data()); }, "plain_ms",
      [&] { return run(state, arguments, plain->data()); });
}

void register_program(const std::string& name, const std::vector<std::string>& command,
                      Environments& environments) {
  benchmark::RegisterBenchmark(name.c_str(), compare, command, &environments.plain,
                               &environments.preloaded)
      ->Iterations(20)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // --by_path, this program's own option, taken out before the benchmark
  // library reads the rest.
  bool by_path = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--by_path") == 0) {
      by_path = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  const std::string preload = by_path
                                  ? std::string(PRELOAD_LIBRARY_FOLDER) + "/" + PRELOAD_LIBRARY_NAME
                                  : std::string(PRELOAD_LIBRARY_NAME);
  Environments environments(preload);
  benchmark::AddCustomContext("preloaded_by", by_path ? "path" : "name");
  benchmark::AddCustomContext("preloaded_library", loaded_library(environments.preloaded));
  for (const char* distance : {"0", "1", "15"}) {
    register_program(std::string("misaligned_copies/") + distance,
                     {MISALIGNED_COPIES, distance, "400000"}, environments);
  }
  register_program("python_copies", {PYTHON312, PRELOAD_COPIES_SCRIPT}, environments);
  register_program("sort", {SORT, "--parallel=1", "-o", "/dev/null", text_file()}, environments);
  register_program("gzip", {GZIP, "-6", "-c", text_file()}, environments);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink(text_file().c_str());
  return 0;
}
