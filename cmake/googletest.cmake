# GoogleTest for the test suites, and how ctest finds their tests.
#
# A native build uses the installed package. A cross build compiles Debian's
# GoogleTest sources for the target, since the installed libraries are built
# for the build machine, and lists each suite's tests when ctest starts rather
# than after linking: only testing needs the emulator, building does not.
#
# Listing a suite's tests runs it, under the emulator when cross-compiling: a
# cold start of Wine alone can take seconds, so tavrik_discover_tests gives
# every suite a DISCOVERY_TIMEOUT of 30 seconds, not the default 5.

# tavrik_prepare_emulator(<emulator> <script> <directory>)
#
# Has ctest run the emulator with no program, which only prepares it, when
# it reads the tests of the directory, before it lists any suite there.
function(tavrik_prepare_emulator emulator script directory)
  set(command "")
  foreach(part IN LISTS emulator)
    string(APPEND command " [==[${part}]==]")
  endforeach()
  file(WRITE ${script} "execute_process(COMMAND${command} COMMAND_ERROR_IS_FATAL ANY)\n")
  set_property(DIRECTORY ${directory} APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

if(CMAKE_CROSSCOMPILING)
  set(TAVRIK_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
      "GoogleTest's sources, compiled for the target when cross-compiling")
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(${TAVRIK_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

  # Wine's first run in a new prefix creates the prefix, which takes longer
  # than listing a suite may. Called with no program, the toolchain's Wine
  # runner only creates it: ctest does that first, before any listing.
  if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "/run-under-wine;")
    tavrik_prepare_emulator("${CMAKE_CROSSCOMPILING_EMULATOR}"
      ${CMAKE_BINARY_DIR}/prepare_emulator.cmake ${PROJECT_SOURCE_DIR})
  endif()
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)

# Under an emulator each test program only runs whole. Whether a test passes
# alone as it does among the others depends on the tests' code, which the
# native builds run both ways; run alone as well, the tests cost the
# emulated builds far more than they show. Under Wine a process takes about
# three seconds to start, most of a test's time: the Windows build's tests
# took 19 minutes on 2 cores, against 74 seconds run whole. Under qemu-user
# the per-test runs were half of the aarch64 build's 9.6 minutes of testing
# on 2 cores.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(tavrik_test_each_alone_default OFF)
else()
  set(tavrik_test_each_alone_default ON)
endif()
option(TAVRIK_TEST_EACH_ALONE
  "Run each test of a test program in a process of its own, besides the program's whole run"
  ${tavrik_test_each_alone_default})

# tavrik_discover_tests(<program> [PROPERTIES <name> <value>...])
#
# Registers a test program's tests so that no fault in the routines under test
# can make the suite pass unseen. The programs link those routines whole, so
# GoogleTest itself runs on them: a broken strlen garbles a --gtest_filter
# until it selects nothing, and a broken memcpy can make GoogleTest take
# --gtest_list_tests for an unknown flag and print its help instead; either
# way the program exits with 0. So each test ctest discovers passes only if
# its run reports one test passed or skipped, a check at ctest's start fails
# when the listing holds no test or a line that is no test's name, and the
# program runs once more whole, passing only if it exits with 0 having passed
# at least one test. With TAVRIK_TEST_EACH_ALONE off, the whole run alone.
#
# Reading the output makes ctest ignore a single test's exit status, so a
# sanitizer's report fails it by its text; the whole run still fails on any
# exit status but 0.
#
# The tests run under the program's CROSSCOMPILING_EMULATOR; one of its own,
# not the build's, is prepared before the program is listed. PROPERTIES are
# set on every test of the program.
set(tavrik_run_whole_program ${CMAKE_CURRENT_LIST_DIR}/run_whole_test_program.cmake)

function(tavrik_discover_tests program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
  get_target_property(emulator ${program} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    set(emulator "")
  elseif(NOT emulator STREQUAL CMAKE_CROSSCOMPILING_EMULATOR)
    tavrik_prepare_emulator("${emulator}"
      ${CMAKE_CURRENT_BINARY_DIR}/${program}_prepare_emulator.cmake ${CMAKE_CURRENT_SOURCE_DIR})
  endif()

  if(TAVRIK_TEST_EACH_ALONE)
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 30
      PROPERTIES
        PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\.|\\[  SKIPPED \\] 1 test,"
        FAIL_REGULAR_EXPRESSION "ERROR: [A-Za-z]+Sanitizer|runtime error: "
        ${arg_PROPERTIES})

    set(listing_check ${CMAKE_CURRENT_BINARY_DIR}/${program}_listing_check.cmake)
    set(list_variable ${program}_TESTS)
    set(check [=[
set(listed_names "${@list_variable@}")
set(not_test_names "")
foreach(name IN LISTS listed_names)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_/]*\\.[A-Za-z_][A-Za-z0-9_]*([/<].*)?$")
    list(APPEND not_test_names "${name}")
  endif()
endforeach()
list(LENGTH listed_names listed_count)
if(listed_count EQUAL 0 OR not_test_names)
  add_test(@program@.ListsItsTests "@CMAKE_COMMAND@" -E echo
    "@program@ --gtest_list_tests gave ${listed_count} names, these not tests': ${not_test_names}")
  set_tests_properties(@program@.ListsItsTests PROPERTIES WILL_FAIL TRUE)
else()
  add_test(@program@.ListsItsTests "@CMAKE_COMMAND@" -E echo
    "@program@ --gtest_list_tests gave ${listed_count} tests")
endif()
]=])
    string(CONFIGURE "${check}" check @ONLY)
    file(WRITE ${listing_check} "${check}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing_check})
  endif()

  add_test(NAME ${program}.RunsWhole
    COMMAND ${CMAKE_COMMAND} "-Demulator=${emulator}"
            -Dprogram=$<TARGET_FILE:${program}> -P ${tavrik_run_whole_program})
  if(arg_PROPERTIES)
    set_tests_properties(${program}.RunsWhole PROPERTIES ${arg_PROPERTIES})
  endif()
  # The whole run takes as long as all of the program's tests together, the
  # longest of any: started first, it does not keep a parallel ctest waiting
  # at the end, as it can when ctest has no times of an earlier run to go by.
  set_tests_properties(${program}.RunsWhole PROPERTIES COST 1000)
endfunction()
