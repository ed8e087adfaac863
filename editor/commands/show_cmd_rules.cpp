/*
 * Decides which controls of several command dialogs apply, and within what bounds, from plain
 * values the caller has read. The enabling functions start from a result with its controls off and
 * switch on what the choice allows, so an early return means the rest stays disabled. The list
 * functions at the end fill combobox rows and fit a stored value to them.
 */
#include "editor/commands/show_cmd_rules.h"

#include "datamodel/arrange.h"
#include "datamodel/cond.h"
#include "datamodel/globals.h"
#include "datamodel/stage.h"
#include "datamodel/var_names.h"
#include "editor/toolkit/combo_rules.h"

namespace {
enum { SHEET_CHARA = 1, SHEET_SPECIAL = 4 };
enum { POS_SCREEN = 3, POS_STAGE = 4 };
enum { TIME_UNTIL_KEY = 0, TIME_UNTIL_STAGE_END = 1, TIME_GIVEN = 2 };
}  // namespace

int VanishFiltersEnabled(int target) { return target == 0 || target == 1; }

// Sheets other than these two keep the struct's defaults: cells 1 to 119, the picker on and no
// offset.
cGraphicCmdRange GraphicCmdRange(int sheet, int charaExcCount) {
  cGraphicCmdRange r;
  if (sheet == SHEET_CHARA) {
    r.bOffset = 1;
    r.nOffsetMin = -19;
    r.nOffsetMax = 19;
  } else if (sheet == SHEET_SPECIAL) {
    r.bOffset = 1;
    r.nOffsetMin = -239;
    r.nOffsetMax = 239;
    r.bPicker = 0;
    // The count includes entry 0, which is not offered: 5 entries give cells 1 to 4.
    if (charaExcCount > 1) {
      r.nCellMax = charaExcCount - 1;
    } else {
      // Nothing to choose: the range keeps the stored number as it is.
      r.bCell = 0;
      r.nCellMin = -32768;
      r.nCellMax = 32767;
    }
  }
  return r;
}

int PositionTakesCoordinates(int position) { return position == POS_SCREEN || position == POS_STAGE; }

cEffectCmdEnables EffectCmdEnables(int effect, int position) {
  cEffectCmdEnables e;
  if (effect <= 0) return e;
  e.bPlacement = 1;
  e.bCoordinates = PositionTakesCoordinates(position);
  return e;
}

cPictureCmdEnables PictureCmdEnables(const cPictureCmdState& s) {
  cPictureCmdEnables e;
  e.bId = s.bId;
  // The id setting is copied before this return, so it still applies when the picture row erases.
  if (s.nPicture <= 0) return e;
  e.bPlacement = 1;
  e.bCoordinates = PositionTakesCoordinates(s.nPosition);
  switch (s.nTimeMode) {
    case TIME_UNTIL_KEY:
      e.nPauseForced = PAUSE_ON;
      break;
    case TIME_UNTIL_STAGE_END:
      e.bFollow = 1;
      e.nPauseForced = PAUSE_OFF;
      break;
    // A mode outside the list also lands here and counts as a given time.
    default:
      e.bFollow = e.bInstant = e.bPause = 1;
      e.bTime = !s.bInstant;
      e.bTimeIsOne = s.bInstant ? 1 : 0;
      break;
  }
  return e;
}

cScreenColorEnables ScreenColorEnables(int restore, int instant) {
  cScreenColorEnables e;
  if (restore) {
    e.bUncheckInstant = 1;
    return e;
  }
  e.bColor = e.bInstant = 1;
  e.bFlashCount = instant ? 1 : 0;
  return e;
}

// The list is never left empty: a kind outside the table and a kind without parameters both get
// the placeholder row and return 0.
int MakeArrangeParamRows(std::vector<cString>& out, int kind) {
  out.clear();
  if (kind >= 0 && kind < static_cast<int>(ArrangeParamTable.size()))
    for (const ArrangeParamDesc& d : ArrangeParamTable.At(kind)) out.emplace_back(d.strName);
  if (!out.empty()) return 1;
  out.emplace_back("×　非対応");
  return 0;
}

void MakeArrangeVarRows(std::vector<cString>& out, int varKind) {
  switch (varKind) {
    case 0: MakeVarNameList(out, CommonVarNames); break;
    case 1: MakeVarNameList(out, Stage.m_VarNames); break;
    default: out = ComboRows(CharaVarNames); break;
  }
}

// With offset 1 and 5 rows, 0 becomes 1 and 9 becomes 5. Without rows there is nothing to fit to,
// so the value passes through.
int ClampToRows(int value, int offset, int count) {
  if (count <= 0) return value;
  if (value < offset) return offset;
  if (value > offset + count - 1) return offset + count - 1;
  return value;
}
