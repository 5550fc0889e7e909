# Helpers that give every target of the project the same flags and test wiring.

set(PROJECT_WARNINGS -Wall -Wextra)

# A preset may build only the tests that carry one label (the ThreadSanitizer preset builds the threaded
# tests and what they link, nothing else).
set(TOLVAREK_ONLY_LABEL "" CACHE STRING "Build only the tests with this label, and only what they need")

include(${CMAKE_CURRENT_LIST_DIR}/FloorLinkCheck.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/FloorLinkLists.cmake)

# project_library(NAME [STATIC|OBJECT|SHARED] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [INCLUDE_DIRS ...])
# A library of the system or the platform (under Classes/ or platform/) stands on a floor and gets the floors'
# link check (FloorLinkCheck.cmake).
function(project_library name)
  cmake_parse_arguments(ARG "STATIC;OBJECT;SHARED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDE_DIRS" ${ARGN})
  set(kind STATIC)
  if(ARG_OBJECT)
    set(kind OBJECT)
  elseif(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  if(ARG_INCLUDE_DIRS)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(TOLVAREK_ONLY_LABEL)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/Classes/" in_classes)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/platform/" in_platform)
  if(in_classes EQUAL 0 OR in_platform EQUAL 0)
    floor_link_check(${name})
  endif()
endfunction()

# floor_library(NAME FOLDER [SOURCES ...] [BELOW LIB ...] [EXCLUDE FILE ...]): every source under FOLDER
# (and SOURCES) as the library NAME of Classes/, linking the libraries BELOW it. The library records FOLDER
# as its FLOOR_FOLDER, where the check of the link lists (FloorLinkLists.cmake) finds it in floors.txt.
function(floor_library name folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;BELOW;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${excluded}")
  endforeach()
  project_library(${name} STATIC
    SOURCES ${sources} ${ARG_SOURCES}
    INCLUDE_DIRS ${CMAKE_CURRENT_SOURCE_DIR}
    PUBLIC_LIBS ${ARG_BELOW})
  set_target_properties(${name} PROPERTIES FLOOR_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
endfunction()

# project_test(NAME SOURCES ... [LIBS ...] [LABELS ...])
# One GoogleTest executable; every test case in it becomes a ctest entry.
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(TOLVAREK_ONLY_LABEL AND NOT TOLVAREK_ONLY_LABEL IN_LIST ARG_LABELS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(props "")
  if(ARG_LABELS)
    set(props PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} ${props})
endfunction()

# project_benchmark(NAME SOURCES ... [LIBS ...]): built, never run as a test.
function(project_benchmark name)
  if(NOT TOLVAREK_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# libFuzzer targets, built only when TOLVAREK_FUZZERS is on and the compiler is clang (scripts/fuzz).
option(TOLVAREK_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
# project_fuzzer(NAME SOURCES ... [LIBS ...])
function(project_fuzzer name)
  if(NOT TOLVAREK_FUZZERS)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(STATUS "${name}: libFuzzer needs clang; skipped")
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
