# Shared target helpers: one place for warnings and for how tests are registered.

# The same set for g++ and clang; g++'s flow analysis alone reports false
# "maybe uninitialized" findings inside the standard library's optional and
# variant, which only g++ knows how to silence. Clang alone checks that
# shared state is touched under the mutex that guards it (common/mutex.hpp).
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
    $<$<CXX_COMPILER_ID:Clang>:-Wthread-safety> -Werror)
endfunction()

# quorvel_library(<name> SOURCES ... DEPS ...)
# Every library sees the source root as its include root, so includes read
# "domain/school/school.hpp"; the dependency direction is checked by
# scripts/check-layering.
function(quorvel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  quorvel_warnings(${name})
endfunction()

# quorvel_test(<name> LABEL <subsystem> SOURCES ... DEPS ...)
# One ctest entry per test program keeps the suite fast under sanitizers.
function(quorvel_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    message(FATAL_ERROR "test ${name} needs a LABEL naming its subsystem")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Headers of the test's own folder are found beside the including file;
  # shared ones come from the support library's include root.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quorvel_test_support GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUORVEL_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  quorvel_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# quorvel_bench(<name> SOURCES ... DEPS ...)
function(quorvel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  quorvel_warnings(${name})
endfunction()

# quorvel_layer(<name> DEPS ...): a library made of every .cpp below the
# calling folder, so that adding a file needs no edit here.
function(quorvel_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    quorvel_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quorvel_script_test(<name> LABELS <label>... COMMAND <cmd>...
#                     [WORKING_DIRECTORY <dir>] [RESOURCE_LOCK <lock>...]
#                     [ENVIRONMENT <VAR=value>...] [TIMEOUT <seconds>]
#                     [PROCESSORS <count>])
# Tests that are not C++ programs (interface unit tests, window tests driven
# by scripts) register here, under the same rule: no test without a label.
function(quorvel_script_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;TIMEOUT;PROCESSORS"
    "LABELS;COMMAND;RESOURCE_LOCK;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "test ${name} needs LABELS naming its subsystem")
  endif()
  if(NOT ARG_COMMAND)
    message(FATAL_ERROR "test ${name} needs a COMMAND")
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_PROCESSORS)
    set_tests_properties(${name} PROPERTIES PROCESSORS ${ARG_PROCESSORS})
  endif()
endfunction()
