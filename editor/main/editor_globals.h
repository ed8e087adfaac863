#pragma once
// The editor's program-wide state: what the start-up, the message loop, the
// frame window and the test play share, and the edit targets that the data
// sheets and palette windows hand each other. Portable: the windows read and
// write these, the rules below them too.
#include "foundation/str.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cBlockDataSheet;
class cCharaDataSheet;
class cItemDataSheet;

// Nonzero while the editor is the active application; the loop runs the idle
// step only then.
extern int g_bAppActive;
// Set as the last step of a successful start-up; only then does the shutdown
// write the editor configuration.
extern bool g_bStartupDone;
// Set when the frame window is restored: the next idle step gives the focus
// to the front window.
extern int g_bFocusRequest;
// The editor window in front: 0 the main editor window, 1 the world map window.
extern int g_nFrontWindow;
// The current folder at start-up: the project folder.
extern cString g_StartDir;
// Set while the game program runs a test play: no undo snapshots, no second start.
extern int g_bGameRunning;

// What an object data sheet edits: 0 a placed object, 1 a stage palette
// entry, 2 a common palette entry, 3 the project default.
extern int g_nEditMode;
extern cEdBlock* g_pEditBlock;
extern cEdChara* g_pEditChara;
extern cEdItem* g_pEditItem;
// The one open object data sheet (building one closes the other two).
extern cBlockDataSheet* g_pBlockSheet;
extern cCharaDataSheet* g_pCharaSheet;
extern cItemDataSheet* g_pItemSheet;
// The palette selection: scope 0 the common palette, 1 the stage palette;
// index -1 when no entry is selected.
extern int g_nEditScope;
extern int g_nEditIndex;
