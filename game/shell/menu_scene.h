#pragma once
// The shape that the title, world map, world-map menu, challenge select and
// options scenes share: filtered input, the set-up conventions (system music,
// system bitmaps, cursor), the fade-out exit, and the surfaces each scene
// owns for as long as it is current.
#include <cstdint>
#include <initializer_list>

#include "foundation/checked.h"
#include "game/shell/scene.h"
#include "media/draw_base.h"
#include "media/menu_cursor.h"

// The program's globals the menu scenes share (provided with the program's
// globals): the surfaces the menu scenes create, restored after a loss.
extern cSurfaceVector g_SceneSurfaces;
extern cSurfaceInfoVector g_SceneInfos;
// The music file tables of the five slots and their defaults.
extern char g_BgmOggNames[5][260];
extern char g_BgmMidiNames[5][264];
void SetDefaultBgmNames();

// System music slots of the menus.
enum eSystemBgm { BGM_TITLE = 0, BGM_WORLD_MAP = 1, BGM_CHALLENGE = 2, BGM_OPTIONS = 3 };

class cMenuScene : public cScene {
 public:
  // buttonMask: the buttons reported once per press (3: decide and cancel,
  // 15: also the two ranking keys).
  cMenuScene(int id, int buttonMask);
  ~cMenuScene() override;

  void RunFrame() override;

  // This frame's filtered direction and button words.
  int m_nDir = 0;
  int m_nButton = 0;

 protected:
  // The scene's system music: started unless it already plays.
  void StartSystemMusic(int slot);
  // (Re)loads the scene's system bitmaps, released again with the scene;
  // false, with the main window asked to close, when one cannot be loaded.
  bool LoadBitmaps(std::initializer_list<int> rows);
  // One more surface of w x h in g_SceneSurfaces (the scene's own, released
  // with it); null, with the main window asked to close, on failure.
  DDSURFACEDATA* AddSceneSurface(int w, int h, int colorKey);
  DDSURFACEDATA* SceneSurface(int n) { return &g_SceneSurfaces.At(n); }
  void ReleaseSceneSurfaces();
  // One step of the fade-out; true when it is complete and the back buffer
  // blank.
  bool FadeOutAndLeave();
  // The exit convention: the fade-out, then (after a cursor reset when asked)
  // the manager moves to m_nNextScene with this scene as the previous one.
  void ExitToNextScene(bool resetCursor);
  // The cursor level of the menu cursor.
  MENUPOS& Cursor();
  // A two-row menu of the terms first and first + 1 in a window centred on
  // centreX at y: the cursor moves with this frame's input (and sounds); the
  // window's left edge goes to *x. Answers BTN_DECIDE or BTN_CANCEL when one
  // was pressed, else 0.
  int StepTermsMenu(int centreX, int y, int first, int dir, int button, int* x);
  // That menu's window with the small cursor.
  void DrawTermsMenu(int x, int y, int first);

 private:
  int m_nButtonMask;
  cCheckedVector<int32_t> m_Bitmaps;
};

// Palette colour of the blank screen between pictures.
constexpr uint32_t kBlankColor = 16;
