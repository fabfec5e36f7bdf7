# Target helpers: every app folder is one static library, every test folder one GoogleTest program.
include(GoogleTest)

function(quorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A target's moc reruns when its globbed file list changes: its own dependencies name only the
# files it saw last time, so a header added by an update would otherwise get no moc output.
function(quorvane_rerun_moc_on_new_files name sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# quorvane_library(<name> [SOURCES_DIR <dir>] LINKS <targets...>)
# Sources are the .cpp/.h files of the current folder (not its subfolders).
function(quorvane_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/private/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/private/*.h)
  add_library(${name} STATIC ${sources})
  quorvane_rerun_moc_on_new_files(${name} "${sources}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/app)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  quorvane_warnings(${name})
endfunction()

# quorvane_test(<name> LINKS <targets...>): one program of every .cpp in the folder, except
# *_main.cpp files, which are helper programs of the tests. Its widgets are offscreen.
function(quorvane_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  quorvane_test_program(${name} "QT_QPA_PLATFORM=offscreen" ${ARG_LINKS})
endfunction()

# quorvane_window_test(<name> LINKS <targets...>): the same, for suites about layering,
# painting, focus or the window: every test process gets an X server of its own (Xvfb) and the
# xcb platform.
function(quorvane_window_test name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  quorvane_test_program(${name} "QUORVANE_TEST_DISPLAY=xvfb" ${ARG_LINKS})
endfunction()

function(quorvane_test_program name environment)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARGN})
  quorvane_rerun_moc_on_new_files(${name} "${sources}")
  quorvane_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# quorvane_benchmark(<name> SOURCES <files...> LINKS <targets...>)
function(quorvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS})
  quorvane_warnings(${name})
endfunction()
