# Fails when an object file built for a wider instruction set defines a
# function that other objects may share. The level's code has internal
# linkage; a function with external linkage there is an inline function or
# template instance that other objects, built for the baseline, may compile
# too: the linker keeps one copy for all of them, and if it keeps this one,
# code built for the wider set runs on the baseline path.
#
# cmake -DNM=<nm> -DOBJECT=<object> -DSTAMP=<file> -P check_level_isolation.cmake

execute_process(COMMAND "${NM}" --defined-only --demangle "${OBJECT}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed OR NOT symbols)
  message(FATAL_ERROR "cannot list the symbols of ${OBJECT}")
endif()

# Lines of the form "<address> <type> <name>"; T and W are (weak) functions
# with external linkage, t those with internal linkage. __clang_call_terminate,
# which clang adds where a noexcept function calls one that is not, only calls
# into the C++ runtime whatever the instruction set.
string(REGEX MATCHALL "[0-9a-f]+ [TW] [^\n]+" functions "${symbols}")
set(shared "")
foreach(function IN LISTS functions)
  if(NOT function MATCHES "__clang_call_terminate$")
    string(REGEX REPLACE "^[0-9a-f]+ [TW] " "" name "${function}")
    list(APPEND shared "${name}")
  endif()
endforeach()

if(shared)
  list(JOIN shared "\n  " listed)
  message(FATAL_ERROR "${OBJECT} defines functions other objects may share:\n  ${listed}")
endif()
file(TOUCH "${STAMP}")
