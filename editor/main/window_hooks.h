#pragma once
// The windows that the main editor window opens but that are built by their
// own parts of the editor: each hook is the one place where its window is
// made, opened or given its idle work. Until a window exists its hook opens
// nothing and leaves the editor's windows as they are.
#include <windows.h>

class cMainEditWindow;
class cDialog;
class cPaletteWindow;
class cPropSheet;

// Modal dialogs: their result (nonzero for a new stage made).
int RunNewStageDialog(cMainEditWindow* main);
void RunStageOptionDialog(cMainEditWindow* main);
void RunBitmapTool(cMainEditWindow* main);
// Modeless sheets and windows, each replacing its previous one.
void OpenStageSettings(cMainEditWindow* main);
void OpenDatabaseWindow(cMainEditWindow* main);
void OpenWorldMapWindow(cMainEditWindow* main);
void OpenSystemSettings(cMainEditWindow* main);
void OpenPrjOptionSheet(cMainEditWindow* main);

// A palette window of a scope (0 common, 1 stage) and kind (0 block, 1
// character, 2 item) (palette_window_win.cpp), and the character group
// overview; null until built.
cDialog* CreatePaletteWindow(cMainEditWindow* main, int scope, int kind);
cDialog* CreateGroupInfoWindow(cMainEditWindow* main);

// The object data sheets. The opener has set g_nEditMode, the record
// (g_pEditBlock, g_pEditChara or g_pEditItem) and, for a palette entry,
// g_nEditIndex, and disabled the window list's windows; the hook deletes the
// previous sheet of the kind in the owner's slot (m_pBlockSheet ...) and
// builds the new one there. 1 when a sheet opened; on 0 the opener gives the
// windows back. A palette entry's sheet is owned by its palette window; a
// placed object's by the stage palette window of its kind.
int OpenPaletteDataSheet(cPaletteWindow* window, int scope, int kind, int index);
int OpenPlacedObjectDataSheet(cMainEditWindow* main, cPaletteWindow* stageWindow, int kind);
// The project's default record of a kind (edit mode 3) in the sheet of that
// kind, owned by `owner` (the project options) in its slot `slot`: sets the
// mode and the record, disables the window list's windows and gives them
// back when no sheet opened; 1 when one did.
int OpenDefaultDataSheet(cDialog* owner, int kind, cPropSheet** slot);

// The map view (map_view_win.cpp): the mouse editing of a message in the
// view, the selection keys Q, R and D, and the drawing of the map into the
// view's back buffer.
void OnMapMouse(cMainEditWindow* main, UINT message, WPARAM wParam, LPARAM lParam);
void OnMapSelectionKey(cMainEditWindow* main, int key);
// A drag that left the view goes on in the idle step.
void OnMapIdle(cMainEditWindow* main);
int DrawStageMap(cMainEditWindow* main);

// The idle work of the database window: 1 while a page with running
// previews is in front (the idle step then runs 60 times a second).
int IsDatabaseAnimating(cMainEditWindow* main);
// 1 when such a page is in front and no page had a message since the last
// step: nothing but the previews can have changed.
int IsDatabasePreviewTick(cMainEditWindow* main);
void StepDatabaseWindow(cMainEditWindow* main);
// The open object data sheet of each palette window redraws its page.
void RedrawDataSheetPages(cMainEditWindow* main);
// The world map window's part of the frame's activation: hide it with its
// tool windows when its author minimised it, show them again on restore;
// and the focus for the front window.
void HideWorldMapWindows(cMainEditWindow* main);
void RestoreWorldMapWindows(cMainEditWindow* main);
void FocusWorldMapWindow(cMainEditWindow* main);
// Before the editor ends: the world map window's question for its unsaved
// changes; 1 when there is none to ask or the author allows the end.
int AskCloseWorldMap(cMainEditWindow* main);
