#pragma once
// The mouse editing of the stage map: the routing of the view's mouse
// messages to the five pens and to the selection of the right button, the
// selection keys Q, R and D, a drag that goes on outside the view, and the
// data sheet of a placed object. The map cursor (g_MapCursor) is where the
// window put it for the message; the rules act on the open stage (Stage)
// and the edit state (g_EditHistory) and ask the windows through its view.

// Mouse messages of the map view.
enum eMapMessage {
  MAP_MOUSE_MOVE,
  MAP_LBUTTON_DOWN,
  MAP_LBUTTON_UP,
  MAP_LBUTTON_DBLCLK,
  MAP_RBUTTON_DOWN,
  MAP_RBUTTON_UP,
  MAP_RBUTTON_DBLCLK,
};

struct cMapMouse {
  int nMessage = MAP_MOUSE_MOVE;
  int bLeftHeld = 0;
  int bRightHeld = 0;
  int bShift = 0;
};

// The draw mode of a selection being dragged with the right button.
constexpr int kDrawModeSelect = 5;

// One mouse message of the view while a stage is open.
void RouteMapMouse(const cMapMouse& mouse);
// The pens' handlers (0 普通 ... 4 パラメーターの編集) and the selection's.
using MapMouseHandler = void (*)(const cMapMouse& mouse);
extern const MapMouseHandler kPenHandlers[5];
void OnSelectionMouse(const cMapMouse& mouse);

// Q, R and D while a selection is dragged (any other key, or no selection:
// nothing); 1 when the key acted.
int OnMapKey(int key, int shift);

// The buttons polled in an idle step while the pointer is outside the view
// (the cursor already brought to the view's edge): the drag under way goes
// on, or ends. 1 while a button is held, so that the view scrolls toward the
// pointer.
struct cMapButtons {
  int bLeftHeld = 0, bLeftPressed = 0, bLeftReleased = 0;
  int bRightHeld = 0, bRightPressed = 0, bRightReleased = 0;
  int bShift = 0;
};
int ContinueMapDrag(const cMapButtons& buttons);

// The data sheet of the object at the cursor: the first in use of the
// layers in the order of the current layer. A sheet of another layer
// switches to that layer and remembers the current one, to which the close
// of the sheet returns. 1 when a sheet opened.
int OpenPlacedObjectSheet();
