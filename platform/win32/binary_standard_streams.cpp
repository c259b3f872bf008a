// Windows: the C runtime opens standard output and standard error in text
// mode, which writes each "\n" as CR LF. Every program of the project carries
// this object, which switches both to binary before main runs, so what a
// program prints reaches a pipe or a file byte for byte as on POSIX.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool standard_streams_binary = [] {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
