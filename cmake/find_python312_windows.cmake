# Windows: the declarations and the import library interp_demo builds against
# to call Python 3.12's python312.dll, which it loads once main has added the
# interpreter's directory to the DLL search: the library is linked
# delay-loaded, so the process starts without it and the first interpreter
# call loads it.
#
# The import library is made from interp_demo/win32/python312.def by dlltool
# (-y, a delay-import library; mingw-w64's runtime has the helper its stubs
# call). The declarations come from, first match wins:
#   1. Python3_ROOT_DIR, given to CMake: a Windows CPython 3.12
#      installation, the folder holding include/Python.h and
#      libs/python312.lib. Its headers are used; its import library is not,
#      since GNU ld cannot delay-load through it, and the .def names the same
#      exports. The environment's Python3_ROOT_DIR is not read here: it names
#      the build machine's own Python for the POSIX build.
#   2. interp_demo/win32/include, the project's own declarations of the six
#      functions the program calls.
#
# Defines the target Python3::Python, as the POSIX search does.

set(python312_windows_dir ${PROJECT_SOURCE_DIR}/interp_demo/win32)

if(NOT "${Python3_ROOT_DIR}" STREQUAL "")
  if(NOT EXISTS "${Python3_ROOT_DIR}/include/Python.h"
     OR NOT EXISTS "${Python3_ROOT_DIR}/libs/python312.lib")
    message(FATAL_ERROR
      "Python3_ROOT_DIR=${Python3_ROOT_DIR} holds no Windows CPython 3.12. "
      "Point it at the installation's folder (the one holding include/Python.h "
      "and libs/python312.lib), or leave it unset to build against the "
      "project's own declarations.")
  endif()
  set(python312_include_dir "${Python3_ROOT_DIR}/include")
else()
  set(python312_include_dir "${python312_windows_dir}/include")
endif()

if(NOT CMAKE_DLLTOOL)
  message(FATAL_ERROR
    "interp_demo for Windows needs the toolchain's dlltool (binutils-mingw-w64-x86-64 on Debian)")
endif()
set(python312_delay_library ${CMAKE_BINARY_DIR}/python312/libpython312_delayed.a)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/python312)
execute_process(
  COMMAND ${CMAKE_DLLTOOL} --input-def ${python312_windows_dir}/python312.def
          --output-delaylib ${python312_delay_library}
  RESULT_VARIABLE failed
  ERROR_VARIABLE dlltool_error)
if(failed)
  message(FATAL_ERROR "dlltool cannot make the delay-import library of python312.dll: ${dlltool_error}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${python312_windows_dir}/python312.def)

add_library(Python3::Python INTERFACE IMPORTED)
set_target_properties(Python3::Python PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${python312_include_dir}"
  INTERFACE_LINK_LIBRARIES "${python312_delay_library}")
message(STATUS "Python 3.12 for Windows: ${python312_include_dir}, python312.dll delay-loaded")
