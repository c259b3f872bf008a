# Windows under Wine. No CPython runs here: the suite runs against a stand-in
# python312.dll that it builds, in a Wine prefix of its own whose drive D: is
# a folder of that prefix (run-with-drive-d), which the tests fill as each
# case needs.

add_library(python312_stand_in SHARED
  win32/python312_stand_in.cpp ${PROJECT_SOURCE_DIR}/interp_demo/win32/python312.def)
target_include_directories(python312_stand_in PRIVATE ${PROJECT_SOURCE_DIR}/interp_demo/win32/include)
target_link_libraries(python312_stand_in PRIVATE tavrik_warnings)
# It needs no DLL of the toolchain's; and it is kept out of every folder the
# program would search by itself, its own and the suite's.
target_link_options(python312_stand_in PRIVATE -static)
set_target_properties(python312_stand_in PROPERTIES
  PREFIX ""
  OUTPUT_NAME python312
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stand_in
  ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stand_in)

set(prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 wine_runner)
target_sources(interp_demo_tests PRIVATE
  win32/interpreter_installed.cpp win32/interpreter_loading_test.cpp win32/stand_in.cpp)
target_compile_definitions(interp_demo_tests PRIVATE
  PYTHON312_STAND_IN="$<TARGET_FILE:python312_stand_in>"
  DRIVE_D="${prefix}/drive_d")
add_dependencies(interp_demo_tests python312_stand_in)
set_target_properties(interp_demo_tests PROPERTIES CROSSCOMPILING_EMULATOR
  "${CMAKE_CURRENT_SOURCE_DIR}/win32/run-with-drive-d;${wine_runner};${prefix}")
# Every test of the suite sets up the one drive D:, so they run one at a time.
tavrik_discover_tests(interp_demo_tests PROPERTIES RESOURCE_LOCK interp_demo_drive_d)
