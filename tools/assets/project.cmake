# The project folder of the build tree, <build>/project: bmp\, wave\ and bgm\
# written by the asset generator, default\ by make_default (native build).
# Both the native tests and the Windows programs and tests read it; Game.ico
# lands in <build>/Game.ico for the game's resource script, Editor.ico and
# EditorCorner.bmp in <build>/ for the editor's.
set(TESSALY_PROJECT_DIR ${CMAKE_BINARY_DIR}/project CACHE INTERNAL "Project folder of the build tree")
set(TESSALY_GAME_ICON ${CMAKE_BINARY_DIR}/Game.ico CACHE INTERNAL "Icon 101 of the game program")
if(TESSALY_BENCH)
  return()
endif()

find_file(TESSALY_IPA_GOTHIC ipag.ttf
  PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype/ipafont-gothic
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(TESSALY_OGGENC_PROGRAM oggenc)
if(NOT TESSALY_IPA_GOTHIC OR NOT TESSALY_OGGENC_PROGRAM)
  message(FATAL_ERROR "The asset generator needs fonts-ipafont-gothic and vorbis-tools (scripts/setup installs them)")
endif()

set(_work ${CMAKE_BINARY_DIR}/assets_work)
if(TESSALY_CONFIG STREQUAL "windows")
  # The generator runs on the build machine: build it with the host compiler.
  include(ExternalProject)
  set(_host ${CMAKE_BINARY_DIR}/host/assets)
  ExternalProject_Add(assets_host
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${_host}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${_host}/tessaly_assets)
  set(_gen ${_host}/tessaly_assets)
  set(_gen_deps assets_host ${_host}/tessaly_assets)
else()
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}/tools/assets_gen)
  set(_gen $<TARGET_FILE:tessaly_assets>)
  set(_gen_deps tessaly_assets)
endif()

add_custom_command(OUTPUT ${_work}/assets.txt
  COMMAND ${_gen} --out ${TESSALY_PROJECT_DIR} --work ${_work} --font ${TESSALY_IPA_GOTHIC}
          --oggenc ${TESSALY_OGGENC_PROGRAM} --icon ${TESSALY_GAME_ICON}
          --editor ${CMAKE_BINARY_DIR}
  DEPENDS ${_gen_deps}
  COMMENT "Generating the project's pictures, sounds and music"
  VERBATIM)
add_custom_target(project_assets ALL DEPENDS ${_work}/assets.txt)

# A contact sheet of every picture, for a person to look at (not a test input).
find_program(TESSALY_CONVERT convert)
if(TESSALY_CONVERT)
  add_custom_command(OUTPUT ${_work}/contact_sheet.png
    COMMAND ${TESSALY_CONVERT} ${_work}/contact_sheet.bmp ${_work}/contact_sheet.png
    DEPENDS ${_work}/assets.txt
    COMMENT "Contact sheet of the generated pictures"
    VERBATIM)
  add_custom_target(project_contact_sheet ALL DEPENDS ${_work}/contact_sheet.png)
endif()

if(TESSALY_CONFIG STREQUAL "native")
  # The tests run inside the project folder, as the game does.
  tessaly_test(assets_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/assets_test.cpp
    DEPS assets_gen media_draw_core media_sound_core media_vorbis TIMEOUT 120)
  target_compile_definitions(assets_tests PRIVATE
    TESSALY_ASSET_TOOL="$<TARGET_FILE:tessaly_assets>"
    TESSALY_ASSET_FONT="${TESSALY_IPA_GOTHIC}"
    TESSALY_ASSET_OGGENC="${TESSALY_OGGENC_PROGRAM}")
  tessaly_use_project_folder(assets_tests)
  set_tests_properties(native.assets_tests PROPERTIES WORKING_DIRECTORY ${TESSALY_PROJECT_DIR})
endif()

if(TESSALY_CONFIG STREQUAL "windows")
  # The same folder through the real drawing and sound layers under Wine.
  tessaly_test(assets_load_tests WINDOWS DISPLAY SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/load_test.cpp
    DEPS media_draw media_sound foundation TIMEOUT 180)
  target_include_directories(assets_load_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  tessaly_use_project_folder(assets_load_tests)
  set_tests_properties(windows.assets_load_tests PROPERTIES WORKING_DIRECTORY ${TESSALY_PROJECT_DIR})
endif()
