#pragma once
// What every menu of the game shares: the shown entries of a menu list, the
// command and term windows, the system sounds, the pictures of Accessory.bmp,
// the count of enabled ranking kinds and the gauge threshold.
#include <cstdint>

#include "datamodel/system_data.h"
#include "media/draw_base.h"

// The system sounds that come first in the sound list; database sound k
// plays as k + 16.
enum eSystemSe {
  SE_CURSOR = 0,
  SE_DECIDE = 1,
  SE_CANCEL = 2,
  SE_ERROR = 3,
  SE_MENU_CALL = 4,
  SE_SAVE = 5,
  SE_PAGE = 6,
  SE_DAMAGE = 7,
  SE_HERO_DEATH = 8,
  SE_ENEMY_DEATH = 9,
  SE_BLOCK_JUMP = 10,
  SE_MESSAGE = 11,
  SE_MESSAGE_NEXT = 12,
  SE_WARNING = 13,
  SE_STAGE_CLEAR = 14,
  SE_EXTRA_LIFE = 15,
  SE_RANKING_ENTRY = 16,
};

// Button bits of the filtered input: 1 decide, 2 cancel, 4 and 8 the ranking keys.
enum eMenuButton { BTN_DECIDE = 1, BTN_CANCEL = 2, BTN_3 = 4, BTN_4 = 8 };

// Command numbers of a menu's shown entries in list order. A menu never has
// zero rows: with every entry hidden it shows command 0 alone.
class cShownCmds {
 public:
  void Build(const cCheckedVector<cCmd>& list);
  int Count() const { return static_cast<int>(m_Cmds.size()); }
  int At(int row) const { return m_Cmds.At(row); }
  // The row that shows `cmd`, or -1.
  int RowOf(int cmd) const;
  // The text of a row's command.
  const char* Text(const cCheckedVector<cCmd>& list, int row) const;

 private:
  cCheckedVector<int32_t> m_Cmds;
};

// Pictures of Accessory.bmp (system bitmap 49), drawn with the transparent colour.
enum eMenuPicture {
  PIC_LARGE_CURSOR = 0,  // 32 x 32
  PIC_SMALL_CURSOR,      // 16 x 16
  PIC_SELECTED,          // 16 x 16, the entry a confirmation is about
  PIC_CLEARED,           // 32 x 32
  PIC_RANK,              // 16 x 16
  PIC_LIVES,             // 16 x 16
};
void DrawMenuPicture(int picture, DDSURFACEDATA* lpSD, int x, int y);

// A System data term (checked access); "" when it is missing.
const char* Term(int n);

// Command window of font 1 at (x, y): the shown entries, one per 16-pixel row.
void DrawCmdListWindow(DDSURFACEDATA* lpSD, int x, int y, const cCheckedVector<cCmd>& list);
// Left edge that centres that window on x.
int GetCmdListWindowX(int x, const cCheckedVector<cCmd>& list);
// Left edge that centres a window of terms first..first+count-1 on x; with
// `cursor` the window has a first column for the small cursor.
int GetTermsWindowX(int x, int first, int count, int cursor);
// Window of those terms at (x, y), one per row, texts drawn as they stand.
void DrawTermsWindow(DDSURFACEDATA* lpSD, int x, int y, int first, int count, int cursor);

// System sound n (eSystemSe) through the main window.
void PlaySe(int n);
// Sound-table entry n of the database (0 = none) as sound n + 16.
void PlayDbSe(int16_t n);

// The cursor sound (sound 0) for this input: mode bit 1 sounds on left and
// right, bit 2 on up and down.
void PlayMenuCursorSe(int dir, int mode);
// Every sound of the sound list at the volume of step 0-10.
void ApplySeVolume(int level);

// Enabled ranking kinds of a record kind (0 story .. 3 replay); 0 while its
// rankings are off.
int CountRankingKinds(int recordKind);
// 1 when `value` is at or below the threshold of status item `item` (0 world
// score, 1 score, 2 HP, 3 SP, 4 lives), in percent of `maximum` when the item
// asks for percent.
int CheckGaugeThreshold(int item, int value, int maximum);
