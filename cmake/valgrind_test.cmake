# add_valgrind_test(<name> <program> [ARGUMENTS <argument>...]
#                   [OPTIONS <valgrind option>...] [SUPPRESSIONS <file>...]
#                   [ENVIRONMENT <var=value>...])
#
# Runs a built program, given the arguments, under valgrind's memcheck with
# the options: the test fails on any invalid access, use of uninitialised
# memory or heap block lost at exit.
# Memory the program keeps on purpose in mapped pages is not heap, so it is
# not reported. Registered only where valgrind is installed and can read the
# build: not one instrumented by the sanitizers, whose runtime cannot run
# under it; and not clang's with a valgrind older than 3.20, which gives up
# on the DWARF 5 debug information clang 14 writes by default. A cross
# build's programs are not the build machine's, which valgrind alone runs
# (it cannot run inside an emulator either): there the test is reported
# skipped. Nor is it registered where memstr is fixed at AVX-512
# (MEMSTR_FIXED_LEVEL), whose instructions valgrind does not run.

find_program(VALGRIND_PROGRAM valgrind)
set(valgrind_reads_build OFF)
if(VALGRIND_PROGRAM)
  set(valgrind_reads_build ON)
endif()
if(VALGRIND_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  execute_process(COMMAND ${VALGRIND_PROGRAM} --version
                  OUTPUT_VARIABLE valgrind_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^valgrind-" "" valgrind_version "${valgrind_version}")
  if(valgrind_version VERSION_LESS 3.20)
    set(valgrind_reads_build OFF)
  endif()
endif()

function(add_valgrind_test name program)
  if(CMAKE_CROSSCOMPILING)
    tavrik_skipped_test(${name}
      "valgrind runs the build machine's programs, not ${CMAKE_SYSTEM_NAME} ${CMAKE_SYSTEM_PROCESSOR} ones")
    return()
  endif()
  if(NOT valgrind_reads_build OR TAVRIK_SANITIZE OR MEMSTR_FIXED_LEVEL STREQUAL "avx512")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ARGUMENTS;OPTIONS;SUPPRESSIONS;ENVIRONMENT")
  set(suppressions "")
  foreach(file IN LISTS arg_SUPPRESSIONS)
    list(APPEND suppressions --suppressions=${file})
  endforeach()
  add_test(NAME ${name}
    COMMAND ${VALGRIND_PROGRAM} --error-exitcode=1 --leak-check=full
            --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes
            --num-callers=100 ${arg_OPTIONS} ${suppressions}
            $<TARGET_FILE:${program}> ${arg_ARGUMENTS})
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
