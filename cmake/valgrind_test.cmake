# add_valgrind_test(<name> <program> [SUPPRESSIONS <file>...] [ENVIRONMENT <var=value>...])
#
# Runs a built program under valgrind's memcheck: the test fails on any
# invalid access, use of uninitialised memory or heap block lost at exit.
# Memory the program keeps on purpose in mapped pages is not heap, so it is
# not reported. Registered only where valgrind is installed and the build is
# not instrumented by the sanitizers, whose runtime cannot run under it.

find_program(VALGRIND_PROGRAM valgrind)

function(add_valgrind_test name program)
  if(NOT VALGRIND_PROGRAM OR TAVRIK_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SUPPRESSIONS;ENVIRONMENT")
  set(suppressions "")
  foreach(file IN LISTS arg_SUPPRESSIONS)
    list(APPEND suppressions --suppressions=${file})
  endforeach()
  add_test(NAME ${name}
    COMMAND ${VALGRIND_PROGRAM} --error-exitcode=1 --leak-check=full
            --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes
            --num-callers=100 ${suppressions} $<TARGET_FILE:${program}>)
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
