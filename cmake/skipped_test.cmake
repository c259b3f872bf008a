# tavrik_skipped_test(<name> <reason>)
#
# Registers a test that cannot run in this build as one ctest reports
# skipped, so that the summary names what went untested and the test's
# output says why, where leaving it out would pass over it unseen.
function(tavrik_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()
