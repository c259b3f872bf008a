// POSIX: the directory comes from mkdtemp under $TMPDIR, or /tmp.
#include "test_support/temp_dir.hpp"

#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp is POSIX's, declared here

#include <stdexcept>
#include <vector>

namespace test_support {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/tavrik-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back(0);
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = name.data();
}

}  // namespace test_support
