# Finds Python 3.12's embedding library (libpython3.12 and its headers) with
# no manual step, and fails the configuration with one message naming what to
# install or set when there is none.
#
# Where it looks, first match wins:
#   1. Python3_ROOT_DIR, given to CMake or in the environment: only there.
#   2. pyenv: the newest versions/3.12.<n> holding the library and headers,
#      under $PYENV_ROOT, `pyenv root` and ~/.pyenv.
#   3. The system's python3.12 with its development files.
#
# A cross build looks only for the target's: pyenv's installations are the
# build machine's, and so is the environment, so only a Python3_ROOT_DIR
# given to CMake counts, and the toolchain confines the search to the
# target's tree. There an interpreter that is not found is no error, since
# the rest of the project builds without it: PYTHON312_FOUND says whether
# one was.
#
# Defines PYTHON312_FOUND and, when it is true, the imported target
# Python3::Python and PYTHON312_LIBRARY_DIR, the directory the library was
# found in.

set(python312_requirement
  "Python 3.12 embedding library (libpython3.12 and its headers)")
if(CMAKE_CROSSCOMPILING)
  string(APPEND python312_requirement " built for ${CMAKE_SYSTEM_PROCESSOR}")
endif()

function(python312_newest_under_pyenv result)
  set(roots "")
  if(DEFINED ENV{PYENV_ROOT})
    list(APPEND roots "$ENV{PYENV_ROOT}")
  endif()
  find_program(PYENV_EXECUTABLE pyenv HINTS "$ENV{HOME}/.pyenv/bin")
  if(PYENV_EXECUTABLE)
    execute_process(COMMAND "${PYENV_EXECUTABLE}" root
                    OUTPUT_VARIABLE pyenv_root OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed)
      list(APPEND roots "${pyenv_root}")
    endif()
  endif()
  if(DEFINED ENV{HOME})
    list(APPEND roots "$ENV{HOME}/.pyenv")
  endif()

  set(installations "")
  foreach(root IN LISTS roots)
    file(GLOB versions LIST_DIRECTORIES true "${root}/versions/3.12.*")
    foreach(version IN LISTS versions)
      get_filename_component(name "${version}" NAME)
      file(GLOB library "${version}/lib/libpython3.12${CMAKE_SHARED_LIBRARY_SUFFIX}*")
      if(name MATCHES "^3\\.12\\.[0-9]+$" AND library
         AND EXISTS "${version}/include/python3.12/Python.h")
        list(APPEND installations "${version}")
      endif()
    endforeach()
  endforeach()

  set(newest "")
  if(installations)
    # Newest first: 3.12.10 sorts above 3.12.9.
    list(SORT installations COMPARE NATURAL ORDER DESCENDING)
    list(GET installations 0 newest)
  endif()
  set(${result} "${newest}" PARENT_SCOPE)
endfunction()

if(NOT "${Python3_ROOT_DIR}" STREQUAL "")
  set(python312_only_in_root ON)
elseif(NOT "$ENV{Python3_ROOT_DIR}" STREQUAL "" AND NOT CMAKE_CROSSCOMPILING)
  set(Python3_ROOT_DIR "$ENV{Python3_ROOT_DIR}")
  set(python312_only_in_root ON)
else()
  if(NOT CMAKE_CROSSCOMPILING)
    python312_newest_under_pyenv(Python3_ROOT_DIR)
  endif()
  set(python312_only_in_root OFF)
endif()

find_package(Python3 3.12 EXACT QUIET COMPONENTS Development.Embed)

# FindPython goes on to the system's places when the root holds nothing; an
# explicit root must not be passed over silently.
if(Python3_FOUND AND python312_only_in_root)
  file(REAL_PATH "${Python3_ROOT_DIR}" real_root)
  list(GET Python3_LIBRARY_DIRS 0 library_dir)
  file(REAL_PATH "${library_dir}" real_library_dir)
  cmake_path(IS_PREFIX real_root "${real_library_dir}" NORMALIZE python312_found_in_root)
else()
  set(python312_found_in_root ${Python3_FOUND})
endif()

if(NOT python312_found_in_root AND python312_only_in_root)
  message(FATAL_ERROR
    "Python3_ROOT_DIR=${Python3_ROOT_DIR} holds no ${python312_requirement}. "
    "Point it at the prefix of a Python 3.12 installation (the folder holding "
    "include/python3.12 and lib/libpython3.12), or leave it unset to look "
    "under pyenv and on the system.")
elseif(NOT python312_found_in_root AND CMAKE_CROSSCOMPILING)
  set(PYTHON312_FOUND OFF)
  return()
elseif(NOT python312_found_in_root)
  message(FATAL_ERROR
    "interp_demo needs the ${python312_requirement}, and none was found under "
    "pyenv or on the system. Install it with pyenv (`pyenv install 3.12`), or "
    "install the system's package (python3.12-dev on Debian and Ubuntu "
    "releases that carry it), or pass -DPython3_ROOT_DIR=<prefix> to name the "
    "installation to use.")
endif()

set(PYTHON312_FOUND ON)
list(GET Python3_LIBRARY_DIRS 0 PYTHON312_LIBRARY_DIR)
message(STATUS "Python ${Python3_VERSION} embedding library: ${Python3_LIBRARIES}")
