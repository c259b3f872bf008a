/*
 * Checks in a stored symbol listing that the program itself defines the memory and string
 * functions it names, rather than importing them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/files.hpp"

namespace {

// The type letters nm lists for the symbol `name`, one per listing line.
std::string symbol_types(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  std::string types;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    // Fields are taken from the end because an undefined symbol's line has no address: "U name"
    // and "address T name" both give the letter just before the name.
    const std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
    if (fields.size() >= 2 && fields.back() == name) types += fields[fields.size() - 2];
  }
  return types;
}

TEST(TavrikProgram, DefinesTheModulesLinkLevelNamesInItsCode) {
  const std::string listing = test_support::file_contents(TAVRIK_SYMBOLS_FILE);
  ASSERT_FALSE(listing.empty()) << "no symbol listing of tavrik";
  for (const std::string name : {"memset", "memcpy", "strlen"}) {
    SCOPED_TRACE(name);
    // Equality with one letter also rejects a missing symbol (""), a local one ("t") and a
    // repeated one ("TT").
    EXPECT_EQ(symbol_types(listing, name), "T");
  }
}

}  // namespace
