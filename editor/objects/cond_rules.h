#pragma once
// The rules of the condition dialogs apart from their windows: the defaults
// of a new condition, which controls of the status condition dialog a choice
// enables, and the rows of the comboboxes that depend on other choices.
#include <vector>

#include "datamodel/command_kinds.h"
#include "datamodel/cond.h"
#include "foundation/str.h"

// The rows of an option list (ComboRows), made once per list: comboboxes
// keep a pointer to the rows they show.
const std::vector<cString>* OptionRows(const char* const* list);
// ComboRows into `out`; kept for the command dialogs that still call it.
void MakeOptionRows(std::vector<cString>& out, const char* const* list);

// What a new condition of a kind starts with: variable 1 (kinds 1-4, both
// sides of kind 4), the flag "透明" (kind 5), a distance of 10 half blocks
// with both display switches on (kind 7).
void SetNewCondDefaults(cCond& cond, int kind);

// Which variable names a variable combobox shows.
enum eCondVarList { CONDVAR_NONE = 0, CONDVAR_CHARA, CONDVAR_COMMON, CONDVAR_STAGE };

// The choices of the status condition dialog (269) as its controls show them.
struct cStatusCondChoice {
  int nLeftKind = 0;     // 11175: 0 a status, 1 a variable
  int nLeftTarget = 0;   // 1400
  int nLeftStatus = 0;   // 1401
  int nLeftScope = 0;    // 11176
  int nRightKind = 0;    // 11177: 0 constant, 1 random, 2 status, 3 variable
  int nRightTarget = 0;  // 11178
  int nRightStatus = 0;  // 1176
  int nRightScope = 0;   // 11179
};

// What the choices enable, and the variable names of each side.
struct cStatusCondEnables {
  int bLeftTarget = 0, bLeftStatus = 0, bLeftScope = 0, bLeftVar = 0, bLeftRename = 0;
  int nLeftVarList = CONDVAR_NONE;
  int bConstant = 0, bRandom = 0, bRightTarget = 0, bRightStatus = 0, bRightScope = 0, bRightVar = 0,
      bRightRename = 0;
  int nRightVarList = CONDVAR_NONE;
};
cStatusCondEnables StatusCondEnables(const cStatusCondChoice& choice);

// The statuses a target offers: the character statuses for targets 0..4,
// the system statuses for target 5 ("システム").
void MakeStatusNameList(std::vector<cString>& out, int target);
// The character status of an index (the ranges and the percent switch go by
// it whatever the target); null outside the table.
const StatusDesc* CondStatusDesc(int index);

// The flags a target offers in the status condition 2 dialog, and the value
// of the first row: the character flags from "透明" on (row p is flag p + 1;
// "消滅" is never offered), the two scroll flags for target 5 (row p is p).
void MakeFlagNameList(std::vector<cString>& out, int target, int* offset);
// The option names of a flag of a target, and the value of the first row
// (the flag's minimum). No rows for a flag outside the table.
void MakeFlagValueList(std::vector<cString>& out, int target, int flag, int* offset);

// The variable names of a list kind: common and stage variables "001 name"
// from variable 1, the eight character variables; row p is variable p + 1.
void MakeCondVarNameList(std::vector<cString>& out, int list);
