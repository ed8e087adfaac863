#pragma once
// The rules of the character data sheet's basic, graphic and ability pages
// apart from their windows: which controls each "継承→" box governs, the
// ranges of the graphic number and shift by graphic kind, the controls that
// only a player or only a computer character has, and what the sheet does to
// the record when it opens and when the inheritance is switched off.
#include <cstdint>

#include "datamodel/chara.h"

// One field group of a character: its "継承→" box and the controls it
// disables while ticked (ended by 0).
struct CHARAINHERITGROUP {
  int8_t nGroup;
  uint16_t wBox;
  uint16_t awCtrls[6];
};
constexpr int kCharaBasicGroups = 9;    // groups 0-8
constexpr int kCharaGraphicGroups = 14; // groups 9-22
constexpr int kCharaAbilityGroups = 13; // groups 23-35
extern const CHARAINHERITGROUP CharaBasicInheritCtrls[kCharaBasicGroups];
extern const CHARAINHERITGROUP CharaGraphicInheritCtrls[kCharaGraphicGroups];
extern const CHARAINHERITGROUP CharaAbilityInheritCtrls[kCharaAbilityGroups];

// Who has a control: the controls that only one kind of character has are
// enabled for it (unless their group is inherited) and disabled for the other.
enum eCharaRole : int8_t { ROLE_COMPUTER = 1, ROLE_PLAYER = 2 };
struct CHARAROLECTRL {
  uint16_t wCtrl;
  int8_t nGroup;
  int8_t nRole;
};
extern const CHARAROLECTRL CharaBasicRoleCtrls[7];
extern const CHARAROLECTRL CharaGraphicRoleCtrls[3];
extern const CHARAROLECTRL CharaAbilityRoleCtrls[6];
// Whether a character of this control ("操作": 0 player, 1 computer) has it.
inline int CharaHasRoleCtrl(const CHARAROLECTRL& c, int control) {
  return c.nRole == ROLE_PLAYER ? control == 0 : control != 0;
}

// The graphic number and shift ("ズレ") a graphic kind allows, and whether the
// cell picker opens on it. `charaExcCount`: the entries of the Bmp_CharaExc
// table (entry 0 is none).
struct cCharaGraphicRange {
  int nNumberMin = 1;
  int nNumberMax = 119;
  int bShift = 0;
  int nShiftMax = 0;
  int bPicker = 1;
};
cCharaGraphicRange CharaGraphicRangeOfKind(int kind, int charaExcCount);

// A character opened in a data sheet has at least one flow to edit; the
// flow goes into the sheet's working record only, so that a cancelled sheet
// leaves the character as it was.
void EnsureCharaFlow(cEdChara& record);
// "継承しない": no source and none of the 37 groups inherited, the other
// pages' groups as well.
void ClearCharaInherit(cEdChara& record);
// The flows page's hand-over to the other pages' working record `work`: on
// the entry they hold (`sameEntry`), only what that page edits, the flows
// and their "継承" switch, so that their own edits stay; after it stepped to
// another entry, the whole record.
void TakeFlowsPageRecord(cEdChara& work, const cEdChara& fromFlows, int sameEntry);
