// Windows: how interp_demo finds python312.dll and what it calls in it,
// shown with the stand-in (python312_stand_in.cpp) in place of the
// interpreter, which cannot run here. The program is run from a folder of
// its own for each case, with the stand-in in D:\Python312, beside the
// program, or nowhere, and the stand-in's record read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "stand_in.hpp"
#include "test_support/files.hpp"
#include "test_support/run_program.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using interp_demo_tests::interpreter_directory;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the delay-load helper raises when no place it searches holds the
// DLL: VcppException(ERROR_SEVERITY_ERROR, ERROR_MOD_NOT_FOUND).
constexpr std::uint32_t module_not_found = 0xC06D007E;

enum class Place { interpreter_directory, beside_the_program, nowhere };

TEST(InterpreterLoading, LoadsTheInterpreterAfterTheDirectoryIsSetAndCallsItInOrder) {
  struct Case {
    const char* name;
    Place stand_in;
    const char* out;
    int exit_status;
    std::uint32_t ended_by;
  };
  const Case cases[] = {
      {"in D:\\Python312 alone", Place::interpreter_directory, "12345\n", 0, 0},
      // The program's own folder comes before the directory it adds.
      {"beside the program alone", Place::beside_the_program, "12345\n", 0, 0},
      {"nowhere: the first call fails to load it", Place::nowhere, "", -1, module_not_found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    interp_demo_tests::remove_interpreter_directory();
    const test_support::TempDir program_folder;
    const std::string program = program_folder.path() + "\\interp_demo.exe";
    std::filesystem::copy_file(INTERP_DEMO_PROGRAM, program);

    std::string loaded_from;
    std::string record;
    switch (c.stand_in) {
      case Place::interpreter_directory:
        interp_demo_tests::install_stand_in(interpreter_directory);
        loaded_from = "D:\\Python312";
        record = interpreter_directory + "/python312.calls";
        break;
      case Place::beside_the_program:
        interp_demo_tests::install_stand_in(program_folder.path());
        loaded_from = program_folder.path();
        record = program_folder.file("python312.calls");
        break;
      case Place::nowhere: break;
    }

    const test_support::ProgramResult run = test_support::run_program(program);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.exit_status, c.exit_status);
    EXPECT_EQ(run.ended_by, c.ended_by);
    if (c.stand_in == Place::nowhere) continue;
    EXPECT_EQ(run.err, "");
    // The DLL directory at the stand-in's loading is the one main sets
    // first: the interpreter is loaded only after it.
    const std::vector<std::string> expected = {
        "loaded from " + loaded_from + "\\python312.dll with the DLL directory D:\\Python312",
        "Py_Initialize",
        "PyLong_FromLong(12345) = object 1",
        "PyObject_Str(object 1) = object 2",
        "PyUnicode_AsUTF8(object 2) = \"12345\"",
        "Py_DecRef(object 2)",
        "Py_DecRef(object 1)",
        "Py_Finalize with 0 objects alive",
    };
    EXPECT_EQ(lines_of(test_support::file_contents(record)), expected);
  }
}

}  // namespace
