// Writes a file through fileio, reads it back and checks the bytes.
//
//   uses_fileio <path of a file to create>

#include <cstdio>
#include <cstring>

#include "fileio/fileio.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: uses_fileio <path>\n", stderr);
    return 2;
  }
  constexpr std::int32_t write_creating = 1;
  constexpr std::int32_t read_existing = 0;
  fileio::File out = fileio::open(argv[1], write_creating, 0);
  const bool written = out.write_str("line one\n") == 9 && out.close() == 0;

  fileio::File in = fileio::open(argv[1], read_existing, 0);
  char line[16] = {};
  const bool read = in.readline(line, sizeof line) > 0 && std::strcmp(line, "line one\n") == 0;
  in.close();

  std::puts(written && read ? "fileio: ok" : "fileio: wrong results");
  return written && read ? 0 : 1;
}
