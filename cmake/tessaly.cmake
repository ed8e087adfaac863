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
#       Such tests never run at the same time as each other.
#   tessaly_fuzzer(name SOURCES ... [DEPS ...] [SEEDS dir] [GENERATED_SEEDS])   (fuzz configuration only)
#   tessaly_bench(name [WINDOWS] SOURCES ... [DEPS ...])     (not run by ctest; target `benchmarks` builds them all)
#   tessaly_use_project_folder(target)
#       The target reads the generated project folder of the build tree
#       (<build>/project: bmp\, wave\, bgm\, see tools/assets): it is built
#       after the folder, and TESSALY_PROJECT_DIR names the folder as the
#       program sees it (a Z: path under Wine).

option(TESSALY_SANITIZE "ASan and UBSan in the native configuration" ON)
option(TESSALY_BENCH "Build the benchmarks in the native configuration (use with TESSALY_SANITIZE=OFF)" OFF)
set(TESSALY_FUZZ_SECONDS 10 CACHE STRING "How long each fuzz target runs under ctest")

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
  elseif(TESSALY_CONFIG STREQUAL "native")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
    if(TESSALY_SANITIZE)
      target_compile_options(${target} PRIVATE -fsanitize=address,undefined
        -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
      target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    target_compile_definitions(${target} PUBLIC TESSALY_NATIVE=1)
  else()
    # clang only knows UTF-8 as execution character set; the fuzz build looks for
    # crashes and runaway allocations, not for text bytes.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    target_compile_definitions(${target} PUBLIC TESSALY_NATIVE=1 TESSALY_FUZZING=1)
  endif()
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
  if(_skip OR TESSALY_CONFIG STREQUAL "fuzz" OR TESSALY_BENCH)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  tessaly_flags(${name})
  tessaly_link_runtime(${name})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main)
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
endfunction()

function(tessaly_fuzzer name)
  _tessaly_parse(${ARGN})
  if(NOT TESSALY_CONFIG STREQUAL "fuzz")
    return()
  endif()
  add_executable(${name} ${T_SOURCES} ${TESSALY_ROOT}/tools/fuzz/alloc_guard.cpp)
  tessaly_flags(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${T_DEPS})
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
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT ${_timeout}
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
  if(_skip OR TESSALY_CONFIG STREQUAL "fuzz")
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
  # A test that this configuration does not build (the benchmarks' release
  # tree builds no tests) has nothing to point at the folder.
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
  if(NOT TESSALY_CONFIG STREQUAL "fuzz" AND NOT TESSALY_BENCH)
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
