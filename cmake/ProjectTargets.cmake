# Helpers that keep every folder's CMakeLists.txt to a line or two.

add_library(taxishift_options INTERFACE)
target_compile_options(taxishift_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 (GCC bug
# 105329); the warning says nothing about this code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(taxishift_options INTERFACE -Wno-restrict)
endif()
target_include_directories(taxishift_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(taxishift_options INTERFACE
  TAXISHIFT_VERSION="${PROJECT_VERSION}"
  TAXISHIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
if(TAXISHIFT_SANITIZE)
  target_compile_options(taxishift_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(taxishift_options INTERFACE -fsanitize=address,undefined)
endif()

# taxishift_library(NAME [DEPS ...]): a static library from the *.cpp files of the current folder
# (and its subfolders).
function(taxishift_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC taxishift_options ${ARG_DEPS})
endfunction()

# taxishift_test(NAME [DEPS ...]): one GoogleTest program from the *.cpp files of the current
# folder; each test case is registered with CTest.
function(taxishift_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE taxishift_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TAXISHIFT_TEST=1")
endfunction()

# taxishift_benchmark(NAME SOURCE [DEPS ...]): a Google Benchmark program.
function(taxishift_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE taxishift_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
macro(taxishift_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
