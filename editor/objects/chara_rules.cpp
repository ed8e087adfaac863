#include "editor/objects/chara_rules.h"

#include <algorithm>

#include "editor/main/graphic_source.h"

const CHARAINHERITGROUP CharaBasicInheritCtrls[kCharaBasicGroups] = {
    {0, 1024, {1002}},                                // name
    {1, 1025, {1256, 1257}},                          // control, player number
    {2, 1026, {1261}},                                // faction
    {3, 1027, {1263}},                                // character ID
    {4, 1028, {1044, 1041, 1042, 1043, 1255, 1051}},  // appearance
    {5, 1029, {1052}},                                // facing
    {6, 1030, {1259}},                                // clones
    {7, 1031, {1040, 1046, 1053}},                    // start X
    {8, 1032, {1048, 1050, 1055}},                    // start Y
};

const CHARAINHERITGROUP CharaGraphicInheritCtrls[kCharaGraphicGroups] = {
    {9, 1024, {1254, 1036, 1446, 1038}},  // graphic
    {10, 1025, {1263}},                   // animation set
    {11, 1026, {1256}},                   // Z
    {12, 1027, {1258}},                   // transparency
    {13, 1028, {1270, 1452, 1186}},       // initial character effect
    {14, 1029, {1264, 1179}},             // death effect
    {15, 1030, {1260, 11040, 1445}},      // emblem
    {16, 1031, {1059}},                   // direction
    {17, 1032, {1265}},                   // flight
    {18, 1033, {1261, 1271}},             // invincibility
    {19, 1034, {1262}},                   // block
    {20, 1035, {1266}},                   // giant size
    {21, 11036, {1061}},                  // scroll sync
    {22, 1041, {1267, 1268}},             // sight
};

const CHARAINHERITGROUP CharaAbilityInheritCtrls[kCharaAbilityGroups] = {
    {23, 1024, {1061}},         // HP
    {24, 1025, {1063}},         // SP
    {25, 1026, {1231}},         // body-attack range
    {26, 1027, {1065}},         // body-attack power
    {27, 1028, {1067}},         // body-attack impact
    {28, 1029, {1230}},         // body-attack effect
    {29, 1030, {1081}},         // defence
    {30, 1031, {1069}},         // impact resistance
    {31, 1032, {1259}},         // stopping
    {32, 1033, {1257, 1078}},   // action condition
    {33, 1034, {1180, 1079}},   // group
    {34, 1035, {1071}},         // score
    {35, 11036, {1077}},        // carried item
};

// A player character has no appearance conditions and no clones.
const CHARAROLECTRL CharaBasicRoleCtrls[7] = {
    {1044, 4, ROLE_COMPUTER}, {1041, 4, ROLE_COMPUTER}, {1042, 4, ROLE_COMPUTER}, {1043, 4, ROLE_COMPUTER},
    {1255, 4, ROLE_COMPUTER}, {1051, 4, ROLE_COMPUTER}, {1259, 6, ROLE_COMPUTER},
};
// Only a computer character can be a block; only a player has a sight.
const CHARAROLECTRL CharaGraphicRoleCtrls[3] = {
    {1262, 19, ROLE_COMPUTER},
    {1267, 22, ROLE_PLAYER},
    {1268, 22, ROLE_PLAYER},
};
// A player has no action condition, group, score or carried item.
const CHARAROLECTRL CharaAbilityRoleCtrls[6] = {
    {1257, 32, ROLE_COMPUTER}, {1078, 32, ROLE_COMPUTER}, {1180, 33, ROLE_COMPUTER},
    {1079, 33, ROLE_COMPUTER}, {1071, 34, ROLE_COMPUTER}, {1077, 35, ROLE_COMPUTER},
};

cCharaGraphicRange CharaGraphicRangeOfKind(int kind, int charaExcCount) {
  cCharaGraphicRange r;
  switch (kind) {
    case GRAPHIC_SHEET_CHARA:
      r.bShift = 1;
      r.nShiftMax = 19;
      break;
    case GRAPHIC_SHEET_SPECIAL:  // an entry of the table, no picker
      r.bShift = 1;
      r.nShiftMax = 239;
      r.nNumberMax = std::max(1, charaExcCount - 1);
      r.bPicker = 0;
      break;
    default:
      break;
  }
  return r;
}

void EnsureCharaFlow(cEdChara& record) {
  if (record.m_Flows.empty()) record.m_Flows.push_back(cEdFlow());
}

void ClearCharaInherit(cEdChara& record) {
  record.m_InheritKind = INHERIT_NONE;
  record.m_bbInherit.assign(kCharaGroupCount, 0);
}

void TakeFlowsPageRecord(cEdChara& work, const cEdChara& fromFlows, int sameEntry) {
  if (!sameEntry) {
    work = fromFlows;
    return;
  }
  constexpr size_t kFlowsGroup = kCharaGroupCount - 1;
  work.m_Flows = fromFlows.m_Flows;
  if (work.m_bbInherit.size() < static_cast<size_t>(kCharaGroupCount)) work.m_bbInherit.resize(kCharaGroupCount, 0);
  work.m_bbInherit[kFlowsGroup] = kFlowsGroup < fromFlows.m_bbInherit.size() ? fromFlows.m_bbInherit[kFlowsGroup] : 0;
}
