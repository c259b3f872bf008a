# cmake -Demulator=<command> -Dprogram=<test program> -P run_whole_test_program.cmake
#
# Runs a GoogleTest program with no argument, under the emulator when one is
# given, and fails unless it exits with 0 and reports at least one test passed.
execute_process(COMMAND ${emulator} ${program}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE output
  ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} ended with ${result}")
endif()
if(NOT output MATCHES "\\[  PASSED  \\] [1-9][0-9]* tests?\\.")
  message(FATAL_ERROR "${program} passed no test")
endif()
