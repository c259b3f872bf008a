// Checks the preload library from inside a program it is loaded into: run
// with the library in LD_PRELOAD and the name of one check as the first
// argument; exits 0 when the check holds, 1 with a line on standard error
// when it does not.
//
// The program links nothing but the C library, whose own calls stay inside
// it, so no call of the library's routines comes before the checks' own: in
// `threads`, `fork` and `signal` the first call in the process is the check's.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t longest = std::size_t{64} * 1024;

int failures = 0;

void fail(const char* what) {
  std::fprintf(stderr, "preload_probe: %s\n", what);
  ++failures;
}

bool from_the_library(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return false;
  const char* name = std::strrchr(info.dli_fname, '/');
  return std::strcmp(name == nullptr ? info.dli_fname : name + 1, "libmemstr_preload.so") == 0;
}

// What one caller copies, fills and measures; each caller has its own.
struct Scratch {
  unsigned char source[longest + 64];
  unsigned char dest[longest + 64];
};

// Copies `length` bytes between misaligned blocks, the first call when the
// caller makes no other before it, then fills, moves and measures; checks
// every result with plain loops.
bool copy_fill_and_measure(Scratch& scratch, std::size_t length, unsigned seed) {
  for (std::size_t i = 0; i < length + 1; ++i) {
    scratch.source[i] = static_cast<unsigned char>((i * 131 + seed) % 251 + 1);
  }
  unsigned char* dest = scratch.dest + 15;
  const unsigned char* source = scratch.source + 1;
  bool right = memcpy(dest, source, length) == dest;
  for (std::size_t i = 0; i < length; ++i) right = right && dest[i] == source[i];
  right = right && memmove(dest + 1, dest, length) == dest + 1;
  for (std::size_t i = 0; i < length; ++i) right = right && dest[i + 1] == source[i];
  right = right && memset(dest, 0, length) == dest;
  for (std::size_t i = 0; i < length; ++i) right = right && dest[i] == 0;
  scratch.source[length] = 0;
  return right && strlen(reinterpret_cast<const char*>(scratch.source)) == length;
}

// Every routine the library exports, by the name a program asks for and by
// the address this program's own calls take.
void check_bound() {
  const char* const names[] = {"memcpy", "memmove", "memset", "strlen",
                               "strcpy", "strncpy", "strchr", "strrchr"};
  for (const char* name : names) {
    if (!from_the_library(dlsym(RTLD_DEFAULT, name))) {
      std::fprintf(stderr, "preload_probe: %s is not the library's\n", name);
      ++failures;
    }
  }
  const void* const called[] = {reinterpret_cast<const void*>(&memcpy),
                                reinterpret_cast<const void*>(&strlen)};
  for (const void* address : called) {
    if (!from_the_library(address)) fail("this program's calls are not bound to the library");
  }
}

constexpr int thread_count = 32;
pthread_barrier_t start_together;
Scratch thread_scratch[thread_count];

// Returns its scratch when its copies were right, null when not.
void* copy_on_start(void* argument) {
  auto* scratch = static_cast<Scratch*>(argument);
  const auto index = static_cast<std::size_t>(scratch - thread_scratch);
  pthread_barrier_wait(&start_together);
  const std::size_t length = 4096 + index * 1999 % (longest - 4096);
  return copy_fill_and_measure(*scratch, length, static_cast<unsigned>(index)) ? scratch : nullptr;
}

// Threads released at once, whose first calls are the first in the process.
void check_threads() {
  pthread_t threads[thread_count];
  pthread_barrier_init(&start_together, nullptr, thread_count);
  for (std::size_t i = 0; i < thread_count; ++i) {
    pthread_create(&threads[i], nullptr, copy_on_start, &thread_scratch[i]);
  }
  for (pthread_t thread : threads) {
    void* right = nullptr;
    pthread_join(thread, &right);
    if (right == nullptr) fail("a thread's copies went wrong");
  }
}

Scratch process_scratch;

// A child forked before any call makes the first; one forked after finds
// the choice its parent made.
void check_fork() {
  for (int round = 0; round < 2; ++round) {
    const pid_t child = fork();
    if (child == 0) _exit(copy_fill_and_measure(process_scratch, 40000, 7) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("a child's copies went wrong");
    if (!copy_fill_and_measure(process_scratch, 5000, 8)) fail("the parent's copies went wrong");
  }
}

Scratch handler_scratch;
volatile sig_atomic_t handled = 0;
volatile sig_atomic_t handler_wrong = 0;

void copy_in_handler(int /*signal*/) {
  if (!copy_fill_and_measure(handler_scratch, 3000 + static_cast<std::size_t>(handled) % 5000, 9)) {
    handler_wrong = 1;
  }
  handled = handled + 1;
}

// A handler whose call is the first in the process, then handlers that
// interrupt copies in progress. The timer counts the process's own running
// time, not the clock's: it fires while the process copies, and a process
// that shares its processor gets no more signals for the time it waits.
// With a signal every 100 microseconds of the clock, three such checks
// under qemu-user on one processor had not ended after 100 seconds (one
// alone took 8). The kernel counts running time in scheduler ticks, so the
// signals come a tick apart however short the interval: about 2 seconds
// for the 500, natively and under qemu-user alike.
void check_signal() {
  // Static, so that it is zeroed without a call of memset.
  static struct sigaction action;
  action.sa_handler = copy_in_handler;
  sigaction(SIGVTALRM, &action, nullptr);
  raise(SIGVTALRM);
  const itimerval every_100us{{0, 100}, {0, 100}};
  setitimer(ITIMER_VIRTUAL, &every_100us, nullptr);
  while (handled < 500) {
    if (!copy_fill_and_measure(process_scratch, longest, 10)) {
      fail("an interrupted copy went wrong");
    }
  }
  const itimerval stop{};
  setitimer(ITIMER_VIRTUAL, &stop, nullptr);
  if (handler_wrong != 0) fail("a handler's copies went wrong");
}

// Calls from this program's preinitialisers come before any library's
// initialisers, the preload library's included.
bool preinit_right = false;
void copy_before_initialisers(int /*argc*/, char** /*argv*/, char** /*environment*/) {
  preinit_right = copy_fill_and_measure(process_scratch, 20000, 11);
}
[[gnu::section(".preinit_array"),
  gnu::used]] void (*const preinit)(int, char**, char**) = copy_before_initialisers;

void check_preinit() {
  if (!preinit_right) fail("the copies before the initialisers went wrong");
}

// A library loaded later binds its calls to the preload library too.
void check_dlopen(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    fail(dlerror());
    return;
  }
  using CopyAndMeasure = std::size_t(char*, const char*, std::size_t);
  using Address = const void*();
  auto* copy_and_measure =
      reinterpret_cast<CopyAndMeasure*>(dlsym(library, "probe_copy_and_measure"));
  auto* memcpy_address = reinterpret_cast<Address*>(dlsym(library, "probe_memcpy_address"));
  if (copy_and_measure == nullptr || memcpy_address == nullptr) {
    fail("the loaded library lacks its functions");
    return;
  }
  if (!from_the_library(memcpy_address())) fail("the loaded library's memcpy is not the library's");
  char source[100];
  char dest[100];
  for (std::size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<char>('a' + i % 26);
  source[sizeof source - 1] = 0;
  if (copy_and_measure(dest, source, sizeof source) != sizeof source - 1) {
    fail("the loaded library's copy went wrong");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* check = argc > 1 ? argv[1] : "";
  if (std::strcmp(check, "bound") == 0) {
    check_bound();
  } else if (std::strcmp(check, "threads") == 0) {
    check_threads();
  } else if (std::strcmp(check, "fork") == 0) {
    check_fork();
  } else if (std::strcmp(check, "signal") == 0) {
    check_signal();
  } else if (std::strcmp(check, "preinit") == 0) {
    check_preinit();
  } else if (std::strcmp(check, "dlopen") == 0 && argc > 2) {
    check_dlopen(argv[2]);
  } else {
    fail("usage: preload_probe bound|threads|fork|signal|preinit|dlopen <library>");
  }
  return failures == 0 ? 0 : 1;
}
