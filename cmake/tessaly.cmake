# Build helpers shared by every folder of the tree.
#
#   tessaly_library(name [WINDOWS] SOURCES ... [DEPS ...])
#       A static library. WINDOWS marks code that calls the Windows API: it is
#       built in the windows configuration only. Portable libraries build everywhere.
#       A library whose folder has no source yet is an interface library that
#       passes its DEPS on, so that its users can be wired before its first file.
#   tessaly_program(name [GUI] SOURCES ... [DEPS ...])   (windows configuration only)
#   tessaly_test(name [WINDOWS] SOURCES ... [DEPS ...] [DISPLAY])
#       A GoogleTest program registered with ctest (under Wine in the windows build).
#       DISPLAY marks a test that shows windows: every Wine process of the prefix
#       shares one desktop and so one foreground window, and a window of one test
#       taking the focus makes another test's typed keys and clicks go astray.
#       Such tests never run at the same time on one desktop: ctest hands each a
#       desktop of scripts/wine-desktops of its own (see _tessaly_wine_tests).
#   tessaly_fuzzer(name SOURCES ... [DEPS ...] [SEEDS dir] [GENERATED_SEEDS])
#       A libFuzzer target (native configuration built with clang), registered
#       with ctest as fuzz.<name>.
#   tessaly_bench(name [WINDOWS] SOURCES ... [DEPS ...])     (not run by ctest; target `benchmarks` builds them all)
#   tessaly_use_project_folder(target)
#       The target reads the generated project folder of the build tree
#       (<build>/project: bmp\, wave\, bgm\, see tools/assets): it is built
#       after the folder, and TESSALY_PROJECT_DIR names the folder as the
#       program sees it (a Z: path under Wine).

option(TESSALY_SANITIZE "ASan and UBSan in the native configuration" ON)
option(TESSALY_BENCH "Build the benchmarks in the native configuration (use with TESSALY_SANITIZE=OFF)" OFF)
set(TESSALY_FUZZ_SECONDS 10 CACHE STRING "How long each fuzz target runs under ctest")

# The native configuration built with clang also builds the fuzz targets: the
# libraries are compiled once, with the coverage hooks of libFuzzer, for the
# tests and the fuzz targets alike.
set(TESSALY_FUZZERS OFF)
if(TESSALY_CONFIG STREQUAL "native" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND TESSALY_SANITIZE
   AND NOT TESSALY_BENCH)
  set(TESSALY_FUZZERS ON)
endif()

# Host programs link with lld where it is installed: the sanitizer runtimes
# make every test program a large link.
if(TESSALY_CONFIG STREQUAL "native")
  find_program(TESSALY_LLD ld.lld)
  if(TESSALY_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Every text of the system is stored and compared as Shift-JIS bytes: g++
# compiles the UTF-8 literals to CP932 itself (-fexec-charset); clang only
# knows UTF-8, so its compiles go through tools/build/sjis_cc, which rewrites
# the literals of the preprocessed source. The launcher is built here, with
# the configuration's compiler, before anything else.
set(TESSALY_SJIS_CC "")
if(TESSALY_CONFIG STREQUAL "native" AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_src ${TESSALY_ROOT}/tools/build/sjis_cc.cpp)
  set(TESSALY_SJIS_CC ${CMAKE_BINARY_DIR}/sjis_cc)
  if(NOT EXISTS ${TESSALY_SJIS_CC} OR ${_src} IS_NEWER_THAN ${TESSALY_SJIS_CC})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -O2 -Wall -o ${TESSALY_SJIS_CC} ${_src}
      RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "Could not build ${_src}")
    endif()
  endif()
  set_property(DIRECTORY ${TESSALY_ROOT} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_src})
endif()

function(tessaly_flags target)
  target_include_directories(${target} PUBLIC ${TESSALY_ROOT})
  target_compile_options(${target} PRIVATE -Wall -Wno-unknown-pragmas)
  # Replays must play the same on every build: no fused multiply-add, no
  # reordered floating point, whatever the compiler's default.
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
  if(TESSALY_CONFIG STREQUAL "windows")
    # Every text of the system is stored and compared as Shift-JIS bytes.
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
    target_compile_definitions(${target} PUBLIC TESSALY_WINDOWS=1 _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
  else()
    if(TESSALY_SJIS_CC)
      # A launcher already set (ccache) runs the compile of the rewritten text.
      get_target_property(_launcher ${target} CXX_COMPILER_LAUNCHER)
      set(_sjis ${TESSALY_SJIS_CC})
      if(_launcher)
        foreach(_word IN LISTS _launcher)
          list(APPEND _sjis --launcher ${_word})
        endforeach()
      endif()
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${_sjis}" C_COMPILER_LAUNCHER "${_sjis}")
    else()
      target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
    endif()
    if(TESSALY_SANITIZE)
      target_compile_options(${target} PRIVATE -fsanitize=address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
      target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    target_compile_definitions(${target} PUBLIC TESSALY_NATIVE=1)
  endif()
endfunction()

# Code that a fuzz target runs reports its coverage to libFuzzer.
function(_tessaly_fuzz_coverage target)
  if(TESSALY_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# The windows configuration reads the heavy system and test headers once per
# kind of target, from a precompiled header: windows.h or gtest alone takes
# longer to read than most of our files take to compile. Each kind has a
# small target that builds the header; the others reuse it.
option(TESSALY_PCH "Precompiled headers in the windows configuration" ON)
function(_tessaly_pch target kind)  # kind: lib, lib_win, test, test_win
  if(NOT TESSALY_CONFIG STREQUAL "windows" OR NOT TESSALY_PCH)
    return()
  endif()
  # The headers are C++ only: a target with C sources goes without.
  get_target_property(_sources ${target} SOURCES)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.c$")
      return()
    endif()
  endforeach()
  set(_donor tessaly_pch_${kind})
  if(NOT TARGET ${_donor})
    set(_src ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${_src} CONTENT "// The precompiled header of the ${kind} targets.\n")
    add_library(${_donor} STATIC ${_src})
    tessaly_flags(${_donor})
    set(_headers <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <list> <memory> <string>
      <vector>)
    if(kind MATCHES "_win$")
      list(APPEND _headers <windows.h>)
    endif()
    if(kind MATCHES "^test")
      list(APPEND _headers <gtest/gtest.h>)
      target_link_libraries(${_donor} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${_donor} PRIVATE ${_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_donor})
endfunction()

function(tessaly_link_runtime target)
  if(TESSALY_CONFIG STREQUAL "windows")
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

macro(_tessaly_parse)
  cmake_parse_arguments(T "WINDOWS;GUI;DISPLAY;NATIVE_ONLY;GENERATED_SEEDS" "SEEDS;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  set(_skip FALSE)
  if(T_WINDOWS AND NOT TESSALY_CONFIG STREQUAL "windows")
    set(_skip TRUE)
  endif()
endmacro()

function(tessaly_library name)
  _tessaly_parse(${ARGN})
  if(_skip)
    return()
  endif()
  if(NOT T_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TESSALY_ROOT})
    target_link_libraries(${name} INTERFACE ${T_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${T_SOURCES})
  tessaly_flags(${name})
  _tessaly_fuzz_coverage(${name})
  if(T_WINDOWS)
    _tessaly_pch(${name} lib_win)
  else()
    _tessaly_pch(${name} lib)
  endif()
  if(T_DEPS)
    target_link_libraries(${name} PUBLIC ${T_DEPS})
  endif()
endfunction()

function(tessaly_program name)
  _tessaly_parse(${ARGN})
  if(NOT TESSALY_CONFIG STREQUAL "windows")
    return()
  endif()
  if(T_GUI)
    add_executable(${name} WIN32 ${T_SOURCES})
  else()
    add_executable(${name} ${T_SOURCES})
  endif()
  tessaly_flags(${name})
  tessaly_link_runtime(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS})
endfunction()

function(tessaly_test name)
  _tessaly_parse(${ARGN})
  if(_skip OR TESSALY_BENCH)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  # A test file is mostly gtest and the system headers it pulls in: compiled
  # eight to a unit, a test program reads and instantiates them an eighth as
  # often, and both configurations build in 40 % less processor time. So a
  # name local to one test file must be unique within its program, and must
  # not hide a name that a later file of the program takes from a namespace.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # g++ takes an included test file for a header and would warn on every test
  # whose fixture lives in the file's anonymous namespace.
  if(TESSALY_CONFIG STREQUAL "windows")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  tessaly_flags(${name})
  tessaly_link_runtime(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main)
  if(T_WINDOWS)
    _tessaly_pch(${name} test_win)
  else()
    _tessaly_pch(${name} test)
  endif()
  add_test(NAME ${TESSALY_CONFIG}.${name} COMMAND ${name})
  set_tests_properties(${TESSALY_CONFIG}.${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
  if(T_TIMEOUT)
    set_tests_properties(${TESSALY_CONFIG}.${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
  if(T_DISPLAY AND TESSALY_CONFIG STREQUAL "windows")
    set_tests_properties(${TESSALY_CONFIG}.${name} PROPERTIES RESOURCE_LOCK wine_desktop)
  endif()
  if(TESSALY_CONFIG STREQUAL "windows")
    get_property(_deferred DIRECTORY PROPERTY TESSALY_WINE_TESTS_DEFERRED)
    if(NOT _deferred)
      set_property(DIRECTORY PROPERTY TESSALY_WINE_TESTS_DEFERRED ON)
      cmake_language(DEFER CALL _tessaly_wine_tests)
    endif()
  endif()
endfunction()

# The Windows tests of a folder, once it has declared them all, take their
# desktops from ctest (scripts/wine-desktops, scripts/wine-run):
#   - a test that holds the lock wine_desktop (a test that shows windows) asks
#     for a desktop of its own instead, so that several run side by side;
#   - a fixture's set-up, a run that sets what Wine reads when a program
#     starts, runs on every desktop, as its test may get any of them;
#   - a test's declared time is its expected cost, so that ctest starts the
#     long ones first on a fresh tree; its limit, which only guards against a
#     hang, is two and a half times that: on a machine busy with other work
#     (a busy loop on every core beside as many tests as cores) the longest
#     tests under Wine took up to their whole declared time and more.
function(_tessaly_wine_tests)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  foreach(_t IN LISTS _tests)
    # A program that crashed can end with code 0: when Wine's debugger fails
    # while it attaches (as it does on a damaged heap), the program is ended as
    # if it had returned. The line Wine prints for every crash decides.
    set_property(TEST ${_t} APPEND PROPERTY FAIL_REGULAR_EXPRESSION "wine: Unhandled")
    get_test_property(${_t} FIXTURES_SETUP _setup)
    if(_setup)
      set_property(TEST ${_t} APPEND PROPERTY ENVIRONMENT TESSALY_WINE_EVERY_DESKTOP=1)
    endif()
    get_test_property(${_t} RESOURCE_LOCK _locks)
    if(_locks AND "wine_desktop" IN_LIST _locks)
      list(REMOVE_ITEM _locks wine_desktop)
      set_property(TEST ${_t} PROPERTY RESOURCE_LOCK ${_locks})
      set_property(TEST ${_t} PROPERTY RESOURCE_GROUPS desktops:1)
      set_property(TEST ${_t} APPEND PROPERTY ENVIRONMENT TESSALY_WINE_DESKTOP=1)
    endif()
    get_test_property(${_t} TIMEOUT _timeout)
    get_test_property(${_t} COST _cost)
    if(_timeout AND NOT _cost)
      set_property(TEST ${_t} PROPERTY COST ${_timeout})
      math(EXPR _limit "${_timeout} * 5 / 2")
      set_property(TEST ${_t} PROPERTY TIMEOUT ${_limit})
    endif()
  endforeach()
endfunction()

function(tessaly_fuzzer name)
  _tessaly_parse(${ARGN})
  if(NOT TESSALY_FUZZERS)
    return()
  endif()
  # The allocation guard every fuzz target links, compiled once.
  if(NOT TARGET tools_fuzz_guard)
    add_library(tools_fuzz_guard OBJECT ${TESSALY_ROOT}/tools/fuzz/alloc_guard.cpp)
    tessaly_flags(tools_fuzz_guard)
    _tessaly_fuzz_coverage(tools_fuzz_guard)
  endif()
  add_executable(${name} ${T_SOURCES})
  tessaly_flags(${name})
  _tessaly_fuzz_coverage(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${T_DEPS} tools_fuzz_guard)
  # scripts/fuzz builds these alone.
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  set(_corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${_corpus})
  set(_args -max_total_time=${TESSALY_FUZZ_SECONDS} -seed=1 -rss_limit_mb=2048
    -max_len=65536 -print_final_stats=0 ${_corpus})
  set(_seed_dirs ${T_SEEDS})
  # Seeds written by tools/fuzz/make_seeds during the build.
  if(T_GENERATED_SEEDS)
    list(APPEND _seed_dirs ${CMAKE_BINARY_DIR}/fuzz_seeds/${name})
    set_property(GLOBAL APPEND PROPERTY TESSALY_GENERATED_SEED_TARGETS ${name})
  endif()
  list(APPEND _args ${_seed_dirs})
  add_test(NAME fuzz.${name} COMMAND ${name} ${_args})
  # For the long runs of scripts/fuzz: name, program and seed folders.
  list(JOIN _seed_dirs " " _seed_text)
  set_property(GLOBAL APPEND PROPERTY TESSALY_FUZZ_LINES "${name} $<TARGET_FILE:${name}> ${_seed_text}")
  math(EXPR _timeout "${TESSALY_FUZZ_SECONDS} * 3 + 60")
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT ${_timeout} LABELS fuzz
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# The fuzz targets of this configuration, one line each, for scripts/fuzz.
function(tessaly_write_fuzz_list)
  get_property(_lines GLOBAL PROPERTY TESSALY_FUZZ_LINES)
  if(_lines)
    list(JOIN _lines "\n" _text)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${_text}\n")
  endif()
endfunction()

function(tessaly_bench name)
  _tessaly_parse(${ARGN})
  if(_skip)
    return()
  endif()
  if(TESSALY_CONFIG STREQUAL "native" AND NOT TESSALY_BENCH)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  tessaly_flags(${name})
  # scripts/bench builds this target alone in a release configuration.
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
  # All benchmarks land in one folder, where scripts/bench runs them.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  tessaly_link_runtime(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS})
endfunction()

function(tessaly_use_project_folder target)
  # Tests are not built in the bench configuration.
  if(NOT TARGET ${target})
    return()
  endif()
  set(_dir ${CMAKE_BINARY_DIR}/project)
  if(TESSALY_CONFIG STREQUAL "windows")
    string(REPLACE "/" "\\\\" _dir "Z:${_dir}")
  endif()
  target_compile_definitions(${target} PRIVATE TESSALY_PROJECT_DIR="${_dir}")
  add_dependencies(${target} project_assets)
endfunction()

macro(tessaly_add_googletest)
  if(NOT TESSALY_BENCH)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    if(TESSALY_CONFIG STREQUAL "native" AND TESSALY_SANITIZE)
      # Same sanitizer runtime as the code under test.
      add_compile_options(-fsanitize=address,undefined)
      add_link_options(-fsanitize=address,undefined)
    endif()
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(TESSALY_CONFIG STREQUAL "native")
      set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
      set_property(DIRECTORY PROPERTY LINK_OPTIONS "")
    endif()
  endif()
endmacro()
