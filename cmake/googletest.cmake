# GoogleTest for the test suites, and how ctest finds their tests.
#
# A native build uses the installed package. A cross build compiles Debian's
# GoogleTest sources for the target, since the installed libraries are built
# for the build machine, and lists each suite's tests when ctest starts rather
# than after linking: only testing needs the emulator, building does not.
#
# Listing a suite's tests runs it, under the emulator when cross-compiling: a
# cold start of Wine alone can take seconds, so every suite gives
# gtest_discover_tests a DISCOVERY_TIMEOUT of 30 seconds, not the default 5.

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
    set(prepare_emulator ${CMAKE_BINARY_DIR}/prepare_emulator.cmake)
    set(emulator_command "")
    foreach(part IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND emulator_command " [==[${part}]==]")
    endforeach()
    file(WRITE ${prepare_emulator}
         "execute_process(COMMAND${emulator_command} COMMAND_ERROR_IS_FATAL ANY)\n")
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
                 ${prepare_emulator})
  endif()
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)
