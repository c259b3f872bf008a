# What `cmake --install` puts under its prefix: the programs, the modules in
# the form another project links (static archives of the objects the
# programs carry, and their headers), a CMake package naming them as
# tavrik::<module> and a pkg-config file for each.
#
# A program that links an installed module carries all of it, as the
# programs here carry the object libraries: the archives are linked whole, so
# memstr's memset, memcpy and strlen replace the C library's in a program
# that never calls them.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(tavrik_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tavrik)

install(TARGETS tavrik)
if(TARGET interp_demo)
  # Its install run path, set beside the target, still names the directory
  # of the libpython3.12 it was built against.
  install(TARGETS interp_demo)
endif()

# tavrik_install_module(<module> <archive name> <objects>...)
#
# Builds lib<archive name>.a from the objects and exports it as
# tavrik::<module>_archive, with tavrik::<module> over it: the target a
# consumer links, which links the archive whole and adds the module's
# headers. The module's headers are its include/ folder.
function(tavrik_install_module module archive)
  add_library(${module}_archive STATIC ${ARGN})
  set_target_properties(${module}_archive PROPERTIES
    OUTPUT_NAME ${archive}
    LINKER_LANGUAGE CXX
    ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed_archives)

  add_library(${module}_installed INTERFACE)
  set_target_properties(${module}_installed PROPERTIES EXPORT_NAME ${module})
  # The export leaves a target named inside $<LINK_LIBRARY> as it is.
  target_link_libraries(${module}_installed INTERFACE
    "$<INSTALL_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,tavrik::${module}_archive>>")
  target_include_directories(${module}_installed INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

  install(TARGETS ${module}_archive ${module}_installed EXPORT tavrik_targets)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${module}/include/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# Named for the project, since a bare libplatform would say nothing of whose.
set(platform_objects $<TARGET_OBJECTS:platform>)
if(TARGET platform_binary_standard_streams)
  list(APPEND platform_objects $<TARGET_OBJECTS:platform_binary_standard_streams>)
endif()
tavrik_install_module(platform tavrik_platform ${platform_objects})
tavrik_install_module(memstr memstr $<TARGET_OBJECTS:memstr>)
tavrik_install_module(fileio fileio $<TARGET_OBJECTS:fileio>)
target_link_libraries(fileio_installed INTERFACE platform_installed)
tavrik_install_module(textbuf textbuf $<TARGET_OBJECTS:textbuf>)

# The interposing library, where the build has it: a shared library that
# needs nothing of a consumer's but its path.
if(TARGET memstr_preload)
  install(TARGETS memstr_preload EXPORT tavrik_targets)
endif()
# Its copies for x86-64 levels, where the build has them, in the folders
# beside it that glibc's dynamic linker searches first for a library loaded
# by its bare name (memstr/preload/README.md).
get_property(memstr_preload_level_libraries GLOBAL PROPERTY MEMSTR_PRELOAD_LEVEL_LIBRARIES)
foreach(library IN LISTS memstr_preload_level_libraries)
  get_target_property(hwcaps ${library} MEMSTR_PRELOAD_HWCAPS)
  install(TARGETS ${library} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/glibc-hwcaps/${hwcaps})
endforeach()

# memstr's suppressions for valgrind, which programs that carry memstr or run
# with the preload library need (the file says how to pass it); there is no
# valgrind for Windows programs.
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/memstr/valgrind/memstr.supp
          DESTINATION ${CMAKE_INSTALL_DATADIR}/tavrik/valgrind)
endif()

install(EXPORT tavrik_targets
  NAMESPACE tavrik::
  FILE tavrikTargets.cmake
  DESTINATION ${tavrik_package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tavrikConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tavrikConfig.cmake
  INSTALL_DESTINATION ${tavrik_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavrikConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tavrikConfig.cmake
              ${PROJECT_BINARY_DIR}/tavrikConfigVersion.cmake
        DESTINATION ${tavrik_package_dir})

# pkg-config files, tavrik-<module>.pc, whose Libs link the archive whole in
# the same way. Each finds the prefix from its own folder, so the files stay
# right under whatever prefix `cmake --install` is given.
file(RELATIVE_PATH tavrik_pc_prefix_from_pcfiledir
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
function(tavrik_install_pkg_config module archive description requires)
  set(TAVRIK_PC_NAME tavrik-${module})
  set(TAVRIK_PC_DESCRIPTION "${description}")
  set(TAVRIK_PC_ARCHIVE ${archive})
  set(TAVRIK_PC_REQUIRES "${requires}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tavrik-module.pc.in
                 ${PROJECT_BINARY_DIR}/pkgconfig/tavrik-${module}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/tavrik-${module}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

tavrik_install_pkg_config(platform tavrik_platform
  "tavrik's thin layer over the operating system's services" "")
tavrik_install_pkg_config(memstr memstr
  "Memory-block and C-string routines replacing the C library's memset, memcpy and strlen" "")
tavrik_install_pkg_config(fileio fileio
  "Unbuffered file handles by C-string and UTF-16 path" "tavrik-platform")
tavrik_install_pkg_config(textbuf textbuf
  "A bounded byte buffer over storage its caller supplies" "")
