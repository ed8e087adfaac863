# Fonts and text windows, sound effects, the menu cursor, music slots, the Ogg
# player Vox.dll and the MIDI stream player.

# Portable parts: WAV reading, MIDI parsing and packing, the menu cursor and the
# volume table.
tessaly_library(media_sound_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_cursor.cpp
  DEPS foundation)

tessaly_test(media_sound_core_tests SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/wave_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/midi_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/menu_cursor_test.cpp
  DEPS media_sound_core)

tessaly_fuzzer(fuzz_wave SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_wave.cpp DEPS media_sound_core)
tessaly_fuzzer(fuzz_midi SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz_midi.cpp DEPS media_sound_core)
