#pragma once
// The small settings files of the player in user_data\: the window position
// (Window.dat), the start-up drawing-mode choice (Boot.dat) and the options
// (Option.dat). Each is one record in the common data-file format.
#include <cstdint>

#include "foundation/record.h"
#include "foundation/str.h"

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
  // A stored corner off the screen is pulled back to 0..limit (the size is
  // kept), so that a changed display never hides the window.
  void ClampTo(int maxX, int maxY);
};

// Reads the file and clamps the corner to the screen; 0 when it cannot be read.
int LoadGameWindowPos(cGameWindowPos* pos, const char* path, int maxX, int maxY);

// user_data\Boot.dat: the drawing mode chosen at start and whether to ask again.
class cBootData : public cSerialRecord {
 public:
  int32_t m_nDrawMode = 1;  // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoBootDialog = 0;

  cBootData();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

// user_data\Option.dat: the settings of the options scene.
class cOptionData : public cSerialRecord {
 public:
  int32_t m_nMenuColor = 0;  // palette variant 0-23 (256-colour screens)
  int32_t m_bBgm = 1;
  int32_t m_nSeLevel = 7;  // volume step 0-10
  int32_t m_nRankingEntryKind = 0;  // 0-3
  cString m_strRankingName;

  cOptionData();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

constexpr int kSeLevelCount = 11;
// DirectSound volumes of the volume steps, hundredths of a decibel.
extern const int32_t SeVolumeTable[kSeLevelCount];
// The volume of a step; a step outside 0-10 (a damaged or hand-edited file)
// is taken as the nearest one.
int32_t SeVolumeForLevel(int level);

extern cGameWindowPos g_WindowPos;
extern cBootData g_BootData;
extern cOptionData g_OptionData;
