# Fails when a disassembled object file calls or jumps to one of the routines
# the module itself defines under its C name. Compilers turn byte loops and
# aggregate copies into such calls, and inside those routines the call would
# be the routine itself.
#
# cmake -DOBJDUMP=<objdump> -DSTAMP=<file> -P check_no_library_calls.cmake <object>...

set(forbidden "memcpy|memset|memmove|strlen")
math(EXPR last "${CMAKE_ARGC} - 1")
set(first_object -1)
foreach(i RANGE ${last})
  if(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first_object "${i} + 2")
  endif()
endforeach()

set(offenders "")
foreach(i RANGE ${first_object} ${last})
  set(object "${CMAKE_ARGV${i}}")
  execute_process(COMMAND "${OBJDUMP}" -dr --no-show-raw-insn "${object}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot disassemble ${object}")
  endif()
  # Calls to outside symbols show as relocations, named R_X86_64_* and
  # R_AARCH64_* in ELF objects and IMAGE_REL_AMD64_* in PE/COFF ones, where a
  # call through a DLL's import table names __imp_<routine>. Calls within
  # the object show as direct targets (call and jmp on x86-64, bl and b on
  # aarch64): the routine's start (<memset>, <memset@plt>), never an offset
  # into it (<memset+0x3d>), which is a branch inside the routine.
  string(REGEX MATCHALL
         "(R_X86_64|R_AARCH64|IMAGE_REL_AMD64)_[A-Z0-9_]+[ \t]+(__imp_)?(${forbidden})([^a-z0-9_]|$)|(call|jmp|bl|b)[ \t][^\n]*<(${forbidden})(@[^>\n]*)?>"
         hits "${listing}")
  if(hits)
    list(APPEND offenders "${object}")
  endif()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " listed)
  message(FATAL_ERROR "library calls to ${forbidden} in:\n  ${listed}")
endif()
file(TOUCH "${STAMP}")
