#pragma once
// The rules of the system settings sheet (pages 248, 277, 249, 250, 251, 272,
// 278, 282): the tables that bind each page's controls to the system data,
// the enable rules of pages 1 to 4, and the save of data\System.dat. The
// windows (system_settings_sheet.h) build their controls from these tables.
#include <cstdint>

#include "datamodel/system_data.h"
#include "editor/main/bind_tables.h"
#include "editor/toolkit/enable_rules.h"

// The names and words of the game count characters of either width, as the
// system's edit controls do, so that the words it starts with fit
// ("オートセーブＯＦＦ" is 9 characters, 18 bytes, in a field of 12); only the
// paths count bytes.
constexpr int kNameWidth = 1, kPathWidth = 0;

using cSysCheck = cFieldBind<cSystemData, int32_t>;
using cSysEdit = cEditBind<cSystemData, int32_t>;

// An element of one of the record's vectors: its control, the element's
// index and, for a numeric edit, its up-down.
struct cElementBind {
  uint16_t wID;
  int nIndex;
  uint16_t wSpin;
};

// ---- Page 1 (dialog 248): title, general switches, font and its preview

enum eSystemPage1Ids : uint16_t {
  IDC_SYS_FONT = 1454,
  IDC_SYS_FONT_PREVIEW = 1076,
};
constexpr int kFontPreviewWidth = 430, kFontPreviewHeight = 19, kFontPreviewSize = 16;
// The text starts inside the preview's frame.
constexpr int kFontPreviewInset = 1;
extern const char kFontPreviewText[];
extern const cStringBind<cSystemData> kSys1Title;
extern const cSysCheck kSys1Checks[9];
extern const cSysEdit kSys1Edits[2];
extern const cComboBind<cSystemData> kSys1Font;
extern const ENABLERULE kSys1Rules[2];

// ---- Page 2 (dialog 277): lives, world map and ranking of each play mode

extern const cSysCheck kSys2Checks[15];
extern const cSysEdit kSys2Worlds;
// Initial lives and the "∞" boxes of story, challenge and free mode.
extern const cElementBind kSys2Lives[3];
extern const cElementBind kSys2Infinite[3];
// The "ランキングON" box of ranking rule i and its five kinds.
struct cRankingBoxes {
  uint16_t wOn;
  uint16_t awKinds[kRankItems];
};
extern const cRankingBoxes kSys2Rankings[3];
extern const ENABLERULE kSys2Rules[20];

// ---- Page 3 (dialog 249): stock targets, bitmap format, sounds, music

extern const uint16_t kSys3Stock[kStockItemCount];
extern const uint16_t kSys3Reset[kStockItemCount];
extern const cComboBind<cSystemData> kSys3BitmapFormat;
extern const cEditBind<cSystemData, uint8_t> kSys3Transparent[3];
struct cSoundRow {
  uint16_t wEdit, wBrowse, wPlay;
};
extern const cSoundRow kSys3Sounds[kSystemSoundCount];
struct cMusicRow {
  uint16_t wCombo, wPlay, wLoop;
};
extern const cMusicRow kSys3Music[kSystemBgmCount];
extern const ENABLERULE kSys3Rules[28];
constexpr int kSoundPathMax = 260;

// ---- Page 4 (dialog 250): status window, menus, ranking kinds

// One status item: its boxes, text (5 characters) and, where it has them, the
// number box and the digits edit.
struct cStatusRow {
  uint16_t wShow, wSymbol, wText, wNumber, wDigits, wDigitsSpin;
  int32_t nDigitsMax;
};
extern const cStatusRow kSys4Status[kStatusItemCount];
constexpr int kStatusTextMax = 5;
// The bar thresholds of HP (item 2) and SP (item 3) with their units.
struct cThresholdRow {
  uint16_t wEdit, wSpin, wUnit;
  int nItem;
};
extern const cThresholdRow kSys4Thresholds[2];
extern const char* const ThresholdUnitNames[3];
struct cMenuRow {
  uint16_t wCheck, wText;
};
extern const cMenuRow kSys4TitleMenu[kTitleMenuCount];
extern const cMenuRow kSys4MapMenu[kMapMenuCount];
extern const cMenuRow kSys4OptionMenu[kOptionMenuCount];
constexpr int kMenuTextMax = 8;
extern const cSysCheck kSys4TitleImage;
extern const uint16_t kSys4RankKindNames[kRankKindCount];
constexpr int kRankKindNameMax = 16;
extern const ENABLERULE kSys4Rules[39];

// ---- Page 5 (dialog 251): terms

struct cTermRow {
  uint16_t wID;
  int nMax;  // characters
};
extern const cTermRow kSys5Terms[kTermCount];

// ---- Page 6 (dialog 272): System.ini keys and colour depths

// The key name edit, the default edit and its up-down (0: the row's default
// edit has none).
struct cIniKeyRow {
  uint16_t wName, wDefault, wSpin;
};
extern const cIniKeyRow kSys6Keys[kIniKeyCount];
constexpr int kIniKeyNameMax = 64, kIniTextDefaultMax = 260, kIniIntDefaultMax = 99;
extern const cComboBind<cSystemData> kSys6Depths[2];

// ---- Pages 7 and 8 (dialogs 278, 282): compatibility switches, in the
// order of CompatSwitches.

constexpr int kCompatPage7Count = 17;
extern const uint16_t kSys7Compat[kCompatPage7Count];
extern const uint16_t kSys8Compat[kCompatSwitchCount - kCompatPage7Count];

// Writes data\System.dat (a failed write leaves the old file); a failure is
// named in an error box. 1 when written.
int SaveSystemData();
