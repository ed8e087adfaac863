#pragma once
// The enabling rules of the command dialogs of kinds 24 to 38 apart from
// their windows, each a function of what the controls show.
#include <vector>

#include "foundation/str.h"

// "消滅": the range and faction apply to the targets "キャラ" and "ショット"
// only; the child targets vanish whatever their range and faction.
int VanishFiltersEnabled(int target);

// "グラフィックの変更" by its sheet kind (GraphicSourceNames): the cell
// number's range, the column offset's, and whether the offset, the number
// and the picker apply. A "専用bmp" table with no entry past 0 offers no
// number: the edit is disabled with its value kept.
struct cGraphicCmdRange {
  int nCellMin = 1, nCellMax = 119;
  int bCell = 1;
  int nOffsetMin = -999, nOffsetMax = 999;
  int bOffset = 0;
  int bPicker = 1;
};
cGraphicCmdRange GraphicCmdRange(int sheet, int charaExcCount);

// The display positions of EffectPosNames that take coordinates.
int PositionTakesCoordinates(int position);

// "エフェクトの実行": row 0 erases the shown effects, which leaves nothing
// to place.
struct cEffectCmdEnables {
  int bPlacement = 0;    // 1232 position, 1040 / 1048 shifts, 1208 scale, 1231 pause
  int bCoordinates = 0;  // 1206, 1210
};
cEffectCmdEnables EffectCmdEnables(int effect, int position);

// "ピクチャーの表示".
struct cPictureCmdState {
  int nPicture = 0;  // 1234: row 0 erases
  int bId = 0;       // 1460
  int nPosition = 0; // 1232
  int nTimeMode = 0; // 1233: MessageTimeNames
  int bInstant = 0;  // 1239
};
enum { PAUSE_KEEP = -1, PAUSE_OFF = 0, PAUSE_ON = 1 };
struct cPictureCmdEnables {
  int bId = 0;           // 1461
  int bPlacement = 0;    // 1232, 1040, 1048, 1181, 1208, 1233
  int bCoordinates = 0;  // 1206, 1210
  int bFollow = 0;       // 1456
  int bTime = 0;         // 1113
  int bInstant = 0;      // 1239
  int bPause = 0;        // 1231
  int nPauseForced = PAUSE_KEEP;  // the pause switch set by the display time
  int bTimeIsOne = 0;             // an instant display lasts one tick: 1113 shows 1
};
cPictureCmdEnables PictureCmdEnables(const cPictureCmdState& state);

// "画面の色を変更": restoring the colour takes neither a colour nor flashes.
struct cScreenColorEnables {
  int bColor = 0;       // the four track bars
  int bInstant = 0;     // 1248
  int bUncheckInstant = 0;
  int bFlashCount = 0;  // 1208
};
cScreenColorEnables ScreenColorEnables(int restore, int instant);

// "アレンジ": the parameter rows of a target kind ("×　非対応" alone for a
// kind with nothing to arrange); 1 when the kind has parameters.
int MakeArrangeParamRows(std::vector<cString>& out, int kind);
// The variable rows of ArrangeVarKindNames row `varKind`: 0 common, 1 stage,
// 2 character variables (which cannot be renamed).
void MakeArrangeVarRows(std::vector<cString>& out, int varKind);
// The value a combobox of `count` rows starting at `offset` shows for a
// stored value: past either end, the nearest row.
int ClampToRows(int value, int offset, int count);
