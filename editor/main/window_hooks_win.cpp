// Hooks of the windows that the editor's later parts build (see
// window_hooks.h). Each part replaces its hooks' bodies here, or defines
// them with its windows: the world map window's are in
// editor/project/world_hooks_win.cpp, the bitmap tool's in
// bitmap_tool_win.cpp, the settings sheets' in settings_hooks_win.cpp.
#include "editor/main/window_hooks.h"
