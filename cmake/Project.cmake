# Build conventions shared by every folder.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(ZAD_WARNINGS -Wall -Wextra)

# The fuzz preset: every library carries libFuzzer's coverage hooks and both sanitizers; only the
# fuzz programs link libFuzzer itself (fuzz/CMakeLists.txt).
if(ZAD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZAD_FUZZ needs clang: configure with the fuzz preset (scripts/fuzz.sh)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(ZAD_TSAN)
  # ThreadSanitizer cannot share a build with AddressSanitizer: a tree of its own (scripts/tsan.sh).
  if(ZAD_SANITIZE)
    message(FATAL_ERROR "ZAD_TSAN and ZAD_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # Shared libraries for the same reason as the sanitized tree below.
  set(ZAD_LIBRARY_KIND SHARED)
  # A program the build itself runs (the skin generator) runs under the thread checks' settings,
  # their suppressions of what crosses Qt's own locks included, as the tests do (scripts/tsan.sh).
  set(ZAD_BUILD_RUN_ENV "TSAN_OPTIONS=halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan.supp")
elseif(ZAD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  # The sanitizers' per-check data makes a program that links the whole stack statically about
  # 250 MB, and there are hundreds of test programs: in this tree every library is shared, so the
  # stack is on disk once and a test program holds its own code only. Position-dependent programs
  # carry no relocation table for that data, and compressed debug sections still symbolize.
  # The libraries keep theirs uncompressed: the leak check at every test program's exit
  # symbolizes the allocations Qt keeps for the process's life through our libraries' frames, and
  # inflating their sections again in each program cost one to two seconds a program.
  set(ZAD_LIBRARY_KIND SHARED)
  add_link_options(-no-pie "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,--compress-debug-sections=zlib>")
  # A program the build itself runs (the skin generator) runs under the suite's settings, the leak
  # check with its suppressions included: a new leak fails the build. The options are read from
  # scripts/env.sh, where the scripts take them, so that the two never differ.
  file(STRINGS "${PROJECT_SOURCE_DIR}/scripts/env.sh" zad_asan_line REGEX "^zad_suite_asan_options=")
  if(NOT zad_asan_line MATCHES "^zad_suite_asan_options=\"([^\"]+)\"$")
    message(FATAL_ERROR "scripts/env.sh: no zad_suite_asan_options=\"...\" line")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/env.sh")
  set(ZAD_LSAN_SUPPRESSIONS "${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  set(ZAD_BUILD_RUN_ENV "ASAN_OPTIONS=${CMAKE_MATCH_1}" "LSAN_OPTIONS=suppressions=${ZAD_LSAN_SUPPRESSIONS}")
endif()
if(NOT ZAD_LIBRARY_KIND)
  set(ZAD_LIBRARY_KIND STATIC)
endif()

# The test trees link some seven hundred test programs and their shared libraries, a third of a
# warm build with the default linker: LLVM's linker does the same links four to five times faster.
# The shipped build keeps the system's default linker.
if(ZAD_SANITIZE OR ZAD_TSAN)
  # Line tables only: the sanitizers' reports and the test main's hang report name functions,
  # files and lines, which is all these trees are read for. Full debug information made a
  # compilation about an eighth slower and its object half again as large.
  add_compile_options(-g1)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" ZAD_HAVE_LLD)
  if(ZAD_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "No LLVM linker (package lld): the test programs link with the default linker, slower")
  endif()
endif()

# The sanitized tree's code under test (the libraries, the programs, the test servers) compiles
# optimised for debugging, its test files unoptimised (cmake/Precompiled.cmake sets it by target
# kind). The suite's time goes to that code: a client run, a window built from the skin. Measured
# with the cache off, beside the same tree at -O0: the library objects compiled 9 % slower (each
# kind's precompiled header is made at the same level) and came out 45 % smaller; twelve client
# program parts took 109 s instead of 137 s (68 s of processor time instead of 105 s), the gui
# tests 16 s instead of 19 s. A test file compiles a quarter slower at -Og, for little: they stay
# at -O0. The reports keep their files and lines; -DZAD_CODE_OPTIMIZE= builds it all unoptimised.
if(ZAD_SANITIZE)
  set(ZAD_CODE_OPTIMIZE -Og CACHE STRING "Optimisation of the sanitized tree's code under test (not its test files)")
endif()

# zad_library(<name> SOURCES ... [DEPS ...] [QT])
# One library per folder (static, shared in the sanitized test tree); includes are rooted at the
# project folder.
function(zad_library name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${ZAD_LIBRARY_KIND} ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE ${ZAD_WARNINGS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  zad_unity_build(${name})
endfunction()

# zad_test_limit(<tests> <seconds>): CTest's time-out of the tests, and the test main's program
# limit 30 s under it: the main names the case that runs when the program nears the time-out, before
# CTest kills it.
# A limit set again replaces the one set before.
function(zad_test_limit tests seconds)
  math(EXPR named "${seconds} - 30")
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${seconds})
  foreach(test IN LISTS tests)
    get_test_property(${test} ENVIRONMENT environment)
    if(NOT environment)
      set(environment)
    endif()
    list(FILTER environment EXCLUDE REGEX "^ZAD_TEST_PROGRAM_SECONDS=")
    list(APPEND environment "ZAD_TEST_PROGRAM_SECONDS=${named}")
    set_property(TEST ${test} PROPERTY ENVIRONMENT ${environment})
  endforeach()
endfunction()

# zad_test(<name> SOURCES ... [DEPS ...] [ENV ...] [QT])
# A GoogleTest executable that CTest runs whole: all its tests in one process, in one shuffled
# order. The seed comes from GTEST_RANDOM_SEED (scripts/test.sh picks a new one per run and prints
# it; unset, each program picks its own) and each program prints it at the top of its output:
# rerun with --gtest_shuffle --gtest_random_seed=<seed> to see the same order. A test that leans
# on another's leftovers or on a process of its own fails here, and one process per executable is
# much faster than one per test. Run a single test with the executable and --gtest_filter.
function(zad_test name)
  cmake_parse_arguments(A "QT" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  # A test file keeps its names in a namespace of its own, its fixtures in an anonymous one within
  # it; the tests GoogleTest derives from them live in one file only, which is what GCC's
  # warning about a base of internal linkage guards against.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_link_libraries(${name} PRIVATE ${A_DEPS} zad_test_main GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${ZAD_WARNINGS})
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  # The environment comes from the shared test main (tests/support/test_main.cpp):
  # CTest's ENVIRONMENT property does not survive test discovery as a list.
  if(A_ENV)
    message(FATAL_ERROR "zad_test: set test environment in the test itself")
  endif()
  # An executable given shards (zad_test_shards) is run as that many CTest tests, each a disjoint
  # part of its tests (GoogleTest's sharding), each part shuffled in one process.
  get_property(shards GLOBAL PROPERTY ZAD_TEST_SHARDS_${name})
  set(tests)
  if(shards)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      # GoogleTest takes its shard from the environment only.
      add_test(NAME ${name}.shard${number}of${shards} COMMAND ${name} --gtest_shuffle --gtest_brief=1
               WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
      set_tests_properties(${name}.shard${number}of${shards} PROPERTIES
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${name}.shard${number}of${shards})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_shuffle --gtest_brief=1
             WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set(tests ${name})
  endif()
  # ThreadSanitizer runs code several times slower.
  if(ZAD_TSAN)
    set(limit 2700)
  else()
    set(limit 900)
  endif()
  zad_test_limit("${tests}" ${limit})
  # An executable given parts is a long one: on a clean clone, where CTest has no timing of an
  # earlier run and would start the tests in the order they are declared, its parts start before
  # the short tests, so that none of them starts last and holds the run's end.
  if(shards)
    set_tests_properties(${tests} PROPERTIES COST 100)
  endif()
  set_property(GLOBAL PROPERTY ZAD_TESTS_OF_${name} ${tests})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(folder IN_LIST ZAD_TSAN_FOLDERS)
    set_property(TEST ${tests} APPEND PROPERTY LABELS tsan)
    set_property(GLOBAL APPEND PROPERTY ZAD_TSAN_TEST_TARGETS ${name})
  endif()
endfunction()

# zad_test_joined(<name> SHARDS <count> [QT] [APPLICATION core|gui|widgets] [EXCEPT <file>...]
#                 [SOURCES <more>...] [DEPS ...]): one test executable of every *_test.cpp of the
# folder but those named after EXCEPT (which get executables of their own, or join another), with
# the further SOURCES (fixtures, support files). Its files compile in unity batches of
# ZAD_TEST_UNITY_BATCH_SIZE (cmake/Unity.cmake): a test file's parsing, template instantiation and
# code generation of the headers it shares with its neighbours happen once per batch, not once per
# file, and the folder links once. CTest runs it as <count> parts (zad_test_shards), each a
# disjoint share of its tests in a process of its own.
# Its tests share one process, so they share one application object: the kind APPLICATION names
# (ZAD_TEST_APPLICATION, read by tests/support/test_application.h), the strongest kind any of them
# needs; without one, a core application.
function(zad_test_joined name)
  cmake_parse_arguments(A "QT" "SHARDS;APPLICATION" "EXCEPT;SOURCES;DEPS" ${ARGN})
  if(NOT A_SHARDS)
    message(FATAL_ERROR "zad_test_joined(${name}): give SHARDS, the number of CTest parts")
  endif()
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(except IN LISTS A_EXCEPT)
    list(REMOVE_ITEM files "${CMAKE_CURRENT_SOURCE_DIR}/${except}")
  endforeach()
  set(qt)
  if(A_QT)
    set(qt QT)
  endif()
  zad_test_shards(${name} ${A_SHARDS})
  zad_test(${name} SOURCES ${files} ${A_SOURCES} DEPS ${A_DEPS} ${qt})
  if(A_APPLICATION)
    set(kinds core gui widgets)
    list(FIND kinds "${A_APPLICATION}" kind)
    if(kind LESS 0)
      message(FATAL_ERROR "zad_test_joined(${name}): APPLICATION is core, gui or widgets")
    endif()
    math(EXPR kind "${kind} + 1")
    target_compile_definitions(${name} PRIVATE ZAD_TEST_APPLICATION=${kind})
  endif()
  zad_test_unity_build(${name})
endfunction()

# zad_test_shards(<name> <count>): CTest runs the test executable <name> as <count> tests that
# share its tests out (named <name>.shard<i>of<count>), so that one long executable does not hold
# a whole run's end. Call it before the zad_test or zad_test_each that makes the executable.
function(zad_test_shards name count)
  set_property(GLOBAL PROPERTY ZAD_TEST_SHARDS_${name} ${count})
endfunction()

# zad_test_properties(<name> <property> <value> ...): sets CTest properties on every CTest test of
# the test executable <name>, one or each of its parts alike. Call it after its zad_test. A time-out
# of its own moves the test main's program limit with it, so that a hang is still named before
# CTest kills the program.
function(zad_test_properties name)
  get_property(tests GLOBAL PROPERTY ZAD_TESTS_OF_${name})
  if(NOT tests)
    message(FATAL_ERROR "zad_test_properties: no test executable ${name} (call it after its zad_test)")
  endif()
  set(properties ${ARGN})
  list(FIND properties TIMEOUT at)
  if(at GREATER -1)
    math(EXPR next "${at} + 1")
    list(GET properties ${next} limit)
    list(REMOVE_AT properties ${at} ${next})
    zad_test_limit("${tests}" ${limit})
  endif()
  if(properties)
    set_tests_properties(${tests} PROPERTIES ${properties})
  endif()
endfunction()

# zad_test_apart(<name> <part> <lock> <pattern>): the tests of the sharded executable <name> that
# match the GoogleTest pattern ("Suite.Name:Other.*") leave its parts and run as a CTest test
# <name>.<part> of their own under the resource lock <lock> (a fixed port they listen on, held by
# the other tests of that lock too). Call it after its zad_test.
function(zad_test_apart name part lock pattern)
  get_property(tests GLOBAL PROPERTY ZAD_TESTS_OF_${name})
  get_property(shards GLOBAL PROPERTY ZAD_TEST_SHARDS_${name})
  if(NOT tests OR NOT shards)
    message(FATAL_ERROR "zad_test_apart: no sharded test executable ${name} (call it after its zad_test)")
  endif()
  # GoogleTest reads the filter from the environment when its command line gives none.
  set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${pattern}")
  get_test_property(${name}.shard1of${shards} TIMEOUT limit)
  add_test(NAME ${name}.${part} COMMAND ${name} --gtest_shuffle --gtest_brief=1 "--gtest_filter=${pattern}"
           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name}.${part} PROPERTIES RESOURCE_LOCK ${lock})
  zad_test_limit(${name}.${part} ${limit})
  set_property(GLOBAL APPEND PROPERTY ZAD_TESTS_OF_${name} ${name}.${part})
endfunction()

# zad_bench(<name> SOURCES ... [DEPS ...])
function(zad_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zad_library_glob(<name> [DEPS ...] [QT]): a folder library made of every .cpp in
# the folder, for folders that several people add files to.
function(zad_library_glob name)
  cmake_parse_arguments(A "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(qt)
  if(A_QT)
    set(qt QT)
  endif()
  zad_library(${name} SOURCES ${sources} DEPS ${A_DEPS} ${qt})
endfunction()

# zad_test_each(<prefix> [DEPS ...] [ENV ...] [QT]): one test executable per
# *_test.cpp in the folder, named <prefix>_<file>.
function(zad_test_each prefix)
  cmake_parse_arguments(A "QT" "" "DEPS;ENV" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  set(qt)
  if(A_QT)
    set(qt QT)
  endif()
  foreach(f IN LISTS files)
    get_filename_component(n "${f}" NAME_WE)
    zad_test(${prefix}_${n} SOURCES "${f}" DEPS ${A_DEPS} ENV ${A_ENV} ${qt})
  endforeach()
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/ShippedPrograms.cmake")
