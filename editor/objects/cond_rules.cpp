/*
 * Holds the decisions behind the condition dialogs without touching a window: defaults for a new
 * condition, which controls a set of choices enables, and the rows of dependent comboboxes. A
 * dialog passes in its current choices and gets back flags or name lists to apply. Lists whose
 * first row is not number 0 come with an offset, and stored number = row + offset. The name lists
 * are rebuilt on each call from the shared tables, while OptionRows keeps its rows for the life of
 * the program.
 */
#include "editor/objects/cond_rules.h"

#include <cstddef>
#include <deque>
#include <utility>

#include "datamodel/globals.h"
#include "datamodel/var_names.h"
#include "editor/toolkit/combo_rules.h"

namespace {
enum { COND_COMMON_VAR = 1, COND_STAGE_VAR, COND_CHARA_VAR, COND_STATUS, COND_STATUS2, COND_STATUS3, COND_DISTANCE };
enum { SOURCE_STATUS = 0, SOURCE_VARIABLE = 1 };
enum { RIGHT_CONSTANT = 0, RIGHT_RANDOM, RIGHT_STATUS, RIGHT_VARIABLE };
constexpr int kSystemTarget = 5;
constexpr int kCharaVarStatus = 0;
constexpr int kFirstOfferedFlag = 1;  // "消滅" is set by commands, never tested
constexpr int kNewDistance = 10;

// The variable list of one side: a status side naming the character
// variables, or a variable side of a scope.
int VarList(int isStatus, int target, int status, int isVariable, int scope) {
  // The system target is excluded because its status 0 is an ordinary status: target 2 with status
  // 0 gives CONDVAR_CHARA, target 5 with status 0 gives CONDVAR_NONE.
  if (isStatus && target != kSystemTarget && status == kCharaVarStatus) return CONDVAR_CHARA;
  if (isVariable) return scope == 1 ? CONDVAR_STAGE : CONDVAR_COMMON;
  return CONDVAR_NONE;
}

const FlagDesc* FlagOf(int target, int flag) {
  if (target == kSystemTarget) return flag >= 0 && flag < kSystemFlagCount ? &SystemFlagDescs[flag] : nullptr;
  return flag >= 0 && flag < kCharaFlagCount ? &CharaFlagDescs[flag] : nullptr;
}
}  // namespace

void MakeOptionRows(std::vector<cString>& out, const char* const* list) { out = ComboRows(list); }

const std::vector<cString>* OptionRows(const char* const* list) {
  // Lists are few and fixed: a short search beats a map. A deque keeps the
  // rows in place while others are added: comboboxes hold them.
  static std::deque<std::pair<const char* const*, std::vector<cString>>> s_Made;
  // Lists are matched by address, not by contents, so the rows stay as they were made on the first
  // request.
  for (auto& m : s_Made)
    if (m.first == list) return &m.second;
  s_Made.emplace_back(list, ComboRows(list));
  return &s_Made.back().second;
}

// Writes only the fields named for the kind; the others keep what the caller had in them. Kinds
// without a case, COND_STATUS3 among them, change nothing.
void SetNewCondDefaults(cCond& c, int kind) {
  switch (kind) {
    case COND_STATUS:
      c.m_LeftVar = 1;
      c.m_RightVar = 1;
      break;
    case COND_STATUS2:
      // Flag 0 has no row in MakeFlagNameList, so leaving the item at 0 would match row -1.
      c.m_LeftItem = kFirstOfferedFlag;
      break;
    case COND_DISTANCE:
      c.m_Value = kNewDistance;
      c.m_RightVar = 0;  // extra pixels
      c.m_RightKind = 1;    // shown before the owner appears
      c.m_RightObject = 1;  // shown while the owner is transparent
      break;
    case COND_COMMON_VAR:
    case COND_STAGE_VAR:
    case COND_CHARA_VAR:
      c.m_LeftVar = 1;
      break;
    default:
      break;
  }
}

// Works from the given choices alone, so it can be called again after any change. A kind outside
// the known values leaves its side fully disabled. Example: right kind 2, target 0, status 0
// enables the target, status and variable boxes with the character variable names, but not the
// rename button, which needs a variable side.
cStatusCondEnables StatusCondEnables(const cStatusCondChoice& c) {
  cStatusCondEnables e;
  const int status = c.nLeftKind == SOURCE_STATUS, variable = c.nLeftKind == SOURCE_VARIABLE;
  e.bLeftTarget = e.bLeftStatus = status;
  e.bLeftScope = variable;
  e.nLeftVarList = VarList(status, c.nLeftTarget, c.nLeftStatus, variable, c.nLeftScope);
  e.bLeftVar = e.nLeftVarList != CONDVAR_NONE;
  e.bLeftRename = variable;
  e.bConstant = c.nRightKind == RIGHT_CONSTANT;
  e.bRandom = c.nRightKind == RIGHT_RANDOM;
  e.bRightTarget = e.bRightStatus = c.nRightKind == RIGHT_STATUS;
  e.bRightScope = c.nRightKind == RIGHT_VARIABLE;
  e.nRightVarList = VarList(c.nRightKind == RIGHT_STATUS, c.nRightTarget, c.nRightStatus,
                            c.nRightKind == RIGHT_VARIABLE, c.nRightScope);
  e.bRightVar = e.nRightVarList != CONDVAR_NONE;
  e.bRightRename = c.nRightKind == RIGHT_VARIABLE;
  return e;
}

void MakeStatusNameList(std::vector<cString>& out, int target) {
  out.clear();
  if (target == kSystemTarget) {
    for (const StatusDesc& d : SystemStatusDescs) out.emplace_back(d.lpName);
    return;
  }
  for (const StatusDesc& d : CharaStatusDescs) out.emplace_back(d.lpName);
}

const StatusDesc* CondStatusDesc(int index) {
  return index >= 0 && index < kCharaStatusCount ? &CharaStatusDescs[index] : nullptr;
}

void MakeFlagNameList(std::vector<cString>& out, int target, int* offset) {
  out.clear();
  if (target == kSystemTarget) {
    for (const FlagDesc& d : SystemFlagDescs) out.emplace_back(d.strName);
    *offset = 0;
    return;
  }
  // Starting at 1 shifts the rows: row 0 is flag 1, which is why the offset is returned with the
  // list.
  for (int f = kFirstOfferedFlag; f < kCharaFlagCount; ++f) out.emplace_back(CharaFlagDescs[f].strName);
  *offset = kFirstOfferedFlag;
}

void MakeFlagValueList(std::vector<cString>& out, int target, int flag, int* offset) {
  out.clear();
  *offset = 0;
  // Rows and offset are reset before this lookup, so an unknown flag yields an empty list and
  // offset 0, not leftovers from the previous flag.
  const FlagDesc* d = FlagOf(target, flag);
  if (!d) return;
  for (const std::string& option : d->Options) out.emplace_back(option);
  *offset = d->nMin;
}

// Nothing is cached, so a renamed variable shows up at the next call. An unknown list kind empties
// the rows.
void MakeCondVarNameList(std::vector<cString>& out, int list) {
  switch (list) {
    case CONDVAR_CHARA: out = ComboRows(CharaVarNames); break;
    case CONDVAR_COMMON: MakeVarNameList(out, CommonVarNames); break;
    case CONDVAR_STAGE: MakeVarNameList(out, Stage.m_VarNames); break;
    default: out.clear(); break;
  }
}
