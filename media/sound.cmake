# Fonts and text windows, sound effects, the menu cursor, music slots, the Ogg
# player Vox.dll and the MIDI stream player.

# Portable parts: WAV reading, MIDI parsing and packing, the menu cursor and the
# volume table.
tessaly_library(media_sound_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_layout.cpp
  DEPS foundation)

tessaly_test(media_sound_core_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/wave_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/midi_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/menu_cursor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/font_layout_test.cpp
  DEPS media_sound_core)

tessaly_test(media_sound_memory_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/midi_memory_test.cpp
  ${TESSALY_ROOT}/tools/testing/failing_new.cpp
  DEPS media_sound_core)

tessaly_fuzzer(fuzz_wave SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_wave.cpp DEPS media_sound_core)
tessaly_fuzzer(fuzz_midi SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_midi.cpp DEPS media_sound_core)

tessaly_library(media_sound_core_tables SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sound_table.cpp
  DEPS foundation)
target_link_libraries(media_sound_core PUBLIC media_sound_core_tables)

# What every back end shares: the sound table, the music slots and the text windows (also
# compiled into media_null).
set(TESSALY_SOUND_SHARED_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ds_sound_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bgm_slots.cpp)
set(TESSALY_FONT_SHARED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_text.cpp)

# Windows parts: DirectSound, the MIDI stream player and the music manager.
tessaly_library(media_sound WINDOWS SOURCES
  ${TESSALY_SOUND_SHARED_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/ds_sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi_stream_win.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bgm.cpp
  DEPS media_sound_core dsound winmm dxguid)

# Fonts and text windows on the drawing layer.
tessaly_library(media_font WINDOWS SOURCES
  ${TESSALY_FONT_SHARED_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  DEPS media_sound_core media_draw d3dx9 gdi32)

# stb_vorbis (Debian libstb-dev), for Vox.dll and the decoding benchmark. Only
# this header is copied into the build: the cross compiler must not see the
# host's /usr/include.
set(TESSALY_STB_VORBIS /usr/include/stb/stb_vorbis.h CACHE FILEPATH "stb_vorbis from libstb-dev")
configure_file(${TESSALY_STB_VORBIS} ${CMAKE_CURRENT_BINARY_DIR}/stb_include/stb/stb_vorbis.h COPYONLY)
tessaly_library(media_vorbis SOURCES ${CMAKE_CURRENT_LIST_DIR}/vox/stb_vorbis_impl.c)
target_include_directories(media_vorbis PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/stb_include)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/vox/stb_vorbis_impl.c PROPERTIES COMPILE_OPTIONS "-w")

# Ogg files for the tests and the benchmark, encoded from a synthesised tone.
find_program(TESSALY_SOX sox)
find_program(TESSALY_OGGENC oggenc)
set(_fx ${CMAKE_CURRENT_BINARY_DIR}/sound_fixtures)
if(TESSALY_SOX AND TESSALY_OGGENC)
  add_custom_command(OUTPUT ${_fx}/tone_short.ogg ${_fx}/tone_long.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fx}
    COMMAND ${TESSALY_SOX} -q -n -r 22050 -c 2 -b 16 ${_fx}/tone_short.wav synth 0.3 sine 440
    COMMAND ${TESSALY_OGGENC} -Q -o ${_fx}/tone_short.ogg ${_fx}/tone_short.wav
    COMMAND ${TESSALY_SOX} -q -n -r 44100 -c 2 -b 16 ${_fx}/tone_long.wav synth 20 sine 300-900 sine 220
    COMMAND ${TESSALY_OGGENC} -Q -o ${_fx}/tone_long.ogg ${_fx}/tone_long.wav
    VERBATIM)
  add_custom_target(media_sound_fixtures DEPENDS ${_fx}/tone_short.ogg ${_fx}/tone_long.ogg)
else()
  # The music tests then fail, naming the missing files.
  add_custom_target(media_sound_fixtures)
endif()

if(TESSALY_CONFIG STREQUAL "windows")
  # Our Ogg player, loaded by the music manager at run time.
  add_library(Vox SHARED ${CMAKE_CURRENT_LIST_DIR}/vox/vox_player.cpp)
  tessaly_flags(Vox)
  tessaly_link_runtime(Vox)
  set_target_properties(Vox PROPERTIES PREFIX "" OUTPUT_NAME "Vox")
  target_link_libraries(Vox PRIVATE media_vorbis dsound dxguid)

  tessaly_test(media_sound_tests WINDOWS DISPLAY SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ds_sound_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/music_test.cpp
    DEPS media_sound TIMEOUT 120)
  add_dependencies(media_sound_tests Vox media_sound_fixtures)

  tessaly_test(media_font_tests WINDOWS DISPLAY SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/font_test.cpp
    DEPS media_font TIMEOUT 120)

  # DirectDraw on 16-bit and 8-bit screens: a window on a 16-bit desktop (an
  # Xvfb of depth 16) and the full-screen modes that Wine emulates inside a
  # virtual desktop, which a first run without tests asks for.
  tessaly_test(media_draw_modes_tests WINDOWS SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/dd_modes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/virtual_desktop.cpp
    DEPS media_font foundation_win TIMEOUT 120)
  set_property(TEST windows.media_draw_modes_tests APPEND PROPERTY ENVIRONMENT "TESSALY_XVFB_DEPTH=16")
  add_test(NAME windows.media_draw_modes_setup COMMAND media_draw_modes_tests --gtest_filter=-*)
  set_tests_properties(windows.media_draw_modes_setup PROPERTIES FIXTURES_SETUP virtual_desktop)
  set_tests_properties(windows.media_draw_modes_tests PROPERTIES FIXTURES_REQUIRED virtual_desktop)
endif()

# Ogg decoding speed as a multiple of real time.
tessaly_bench(bench_ogg_decode SOURCES ${TESSALY_ROOT}/bench/ogg_decode_bench.cpp DEPS media_vorbis)
if(TARGET bench_ogg_decode)
  add_dependencies(bench_ogg_decode media_sound_fixtures)
  # Wine sees the build folder as it is under its drive Z:.
  if(TESSALY_CONFIG STREQUAL "windows")
    set(_ogg_fixture "Z:${_fx}/tone_long.ogg")
  else()
    set(_ogg_fixture "${_fx}/tone_long.ogg")
  endif()
  target_compile_definitions(bench_ogg_decode PRIVATE TESSALY_OGG_FIXTURE="${_ogg_fixture}")
endif()

# Text drawing through cFont against plain sheet blits, on both back ends.
tessaly_bench(bench_font WINDOWS SOURCES ${TESSALY_ROOT}/bench/font_bench.cpp DEPS media_font)
