# Helpers that keep every folder's CMakeLists.txt to a line or two, and the layering they
# enforce: each library's include path holds its own headers and those of the libraries it
# links, nothing else, so an include of a layer it may not use fails the build.

add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_options INTERFACE -Wshadow=local)
endif()
# GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 (GCC bug
# 105329); the warning says nothing about this code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_options INTERFACE -Wno-restrict)
endif()
# GCC starts collecting its garbage once its heap passes 128 MB; letting it grow to 4 GB first
# saves that work on the large unity batches (about 8 % of the build) for a third more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_options INTERFACE --param=ggc-min-heapsize=4194304)
endif()
# In a unity build each source is included into a batch file, so GCC takes a type of a source's
# anonymous namespace used in a member or a coroutine frame for one declared in a header and
# warns; the warning says nothing about the code there.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(project_options INTERFACE -Wno-subobject-linkage)
endif()
# LLVM's linker where it is installed: it links the many test programs in a fraction of the
# time the default one takes, the sanitized ones with their debug information above all.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TAXISHIFT_HAVE_LLD)
if(TAXISHIFT_HAVE_LLD AND NOT TAXISHIFT_FUZZ)
  target_link_options(project_options INTERFACE -fuse-ld=lld)
endif()
if(TAXISHIFT_SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  # clang 14's function-type check cannot compile an inline coroutine (as the fuzz build below).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(project_options INTERFACE -fno-sanitize=function)
  endif()
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
# The libFuzzer build: every library carries the fuzzer's coverage instrumentation and the
# sanitizers, and the standard library checks its bounds, so that a bad index is a finding
# rather than a quiet read past the end. clang 14's function-type check cannot compile an inline
# coroutine ("Cannot represent a difference across sections"), so that one check is left out.
if(TAXISHIFT_FUZZ)
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# project_stage_headers(TARGET SCOPE [FOLDER]): publishes FOLDER (default: the current source
# folder) to TARGET's users as "<path from the source root>/...", through a directory of the
# build tree that holds nothing but a link to it: include/<TARGET>/engine/core -> engine/core.
function(project_stage_headers target scope)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 2)
    set(folder ${ARGV2})
  endif()
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${folder})
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${stage}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${stage}/${path})
    file(READ_SYMLINK ${stage}/${path} linked)
    if(NOT linked STREQUAL folder)
      file(REMOVE ${stage}/${path})
    endif()
  endif()
  if(NOT EXISTS ${stage}/${path})
    file(CREATE_LINK ${folder} ${stage}/${path} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${stage})
endfunction()

# project_library(NAME [DEPS ...]): a static library of the *.cpp files of the current folder
# and its subfolders (header-only when there are none). DEPS are the libraries it may use;
# their headers, and those of what they link in turn, are the only others it sees. Its
# headers are compiled once more together in NAME_headers, with NAME's include path, so that
# a header no source of NAME includes cannot reach past the layering either.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC project_options ${ARG_DEPS})
    project_stage_headers(${name} PUBLIC)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE project_options ${ARG_DEPS})
    project_stage_headers(${name} INTERFACE)
  endif()

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(headers AND TAXISHIFT_HEADER_CHECKS)
    set(content "// Every header of ${name}, compiled with its include path only.\n")
    foreach(header ${headers})
      string(APPEND content "#include \"${header}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/header_checks/${name}.cpp CONTENT "${content}")
    add_library(${name}_headers OBJECT ${CMAKE_BINARY_DIR}/header_checks/${name}.cpp)
    target_link_libraries(${name}_headers PRIVATE ${name})
  endif()
endfunction()

# project_test(NAME [DEPS ...]): one GoogleTest program from the *.cpp files of the current
# folder, linked with the libraries it tests; each test case is registered with CTest. Tests
# also see the shared test helpers as "tests/...".
#
# Build time: a test program's own sources are mostly GoogleTest and GoogleMock expansions,
# costly to optimise and to instrument and cheap to run, so they are compiled without
# optimisation (the code under test keeps its build's flags), and they share one precompiled
# header of GoogleTest, GoogleMock and nlohmann_json.
add_library(project_test_support INTERFACE)
project_stage_headers(project_test_support INTERFACE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(project_test_support INTERFACE TAXISHIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_compile_options(project_test_support INTERFACE -O0)
find_package(nlohmann_json REQUIRED)
add_library(project_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledTestHeaders.cpp)
target_link_libraries(project_test_pch PRIVATE project_options project_test_support nlohmann_json::nlohmann_json
  GTest::gmock GTest::gtest)
target_precompile_headers(project_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
  <algorithm> <filesystem> <functional> <map> <memory> <string> <vector>)
function(project_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE project_options project_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM project_test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TAXISHIFT_TEST=1")
endfunction()

# project_benchmark(NAME SOURCE [DEPS ...]): a Google Benchmark program.
function(project_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE project_options ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TAXISHIFT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
macro(project_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
