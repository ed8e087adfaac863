#pragma once
// The small settings files of the player in user_data\: the window position
// (Window.dat) and the start-up drawing-mode choice (Boot.dat), each one
// record in the common data-file format. The options (Option.dat) are the
// options scene's own (game/shell/option_data.h).
#include <cstdint>
#include <vector>

#include "foundation/record.h"
#include "foundation/str.h"
#include "foundation/window_layout.h"
#include "game/shell/option_data.h"

// user_data\Window.dat: where the window was when the game last closed in a
// windowed mode.
class cGameWindowPos : public cSerialRecord {
 public:
  int32_t m_nX = 0;  // top-left corner of the window rectangle, screen pixels
  int32_t m_nY = 0;
  int32_t m_nClientWidth = 0;
  int32_t m_nClientHeight = 0;
  int32_t m_bMaximized = 0;

  cGameWindowPos();
  void RegisterFields(uint32_t version) override;
  void Set(int x, int y, int width, int height, int maximized);
  // The corner moved so that the whole window, of that size with its frame,
  // lies on the work area of a monitor there is now (PlaceOnWorkAreas): a
  // larger display or a second monitor that is gone never hides the window.
  void ClampTo(int windowWidth, int windowHeight, const std::vector<LayoutRect>& workAreas);
};

// Reads the file as it stands; 0 when it cannot be read, the record left as
// it was. The place is kept on the screen by ClampTo, once the window's size
// is known.
int LoadGameWindowPos(cGameWindowPos* pos, const char* path);
// Writes the file as every player file is saved (foundation/safe_save.h);
// 0 when it could not be written, or was not: a file whose load failed in
// this run is not written over (foundation/unread_files.h).
int SaveGameWindowPos(cGameWindowPos& pos, const char* path);

// user_data\Boot.dat: the drawing mode chosen at start and whether to ask again.
class cBootData : public cSerialRecord {
 public:
  int32_t m_nDrawMode = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoBootDialog = 0;

  cBootData();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};
// Writes the file as every player file is saved, as the player chose in the
// drawing-mode dialog; 0 when it could not be written.
int SaveBootData(cBootData& boot, const char* path);

extern cGameWindowPos g_WindowPos;
extern cBootData g_BootData;
