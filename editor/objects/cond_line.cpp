/*
 * Turns a stored condition into one line of text for the condition lists. FormatConditionLine
 * appends the kind's name, then branches on the kind; its helpers append to the same string, so
 * the line grows from left to right and text already in it stays. Numbers become names through
 * range-checked lookups that fall back to "?", so a condition with outdated numbers still gives a
 * line. Target names depend on which data sheet is open at the time of the call, so the same
 * condition can read differently in two places.
 */
#include "editor/objects/cond_line.h"

#include <cstddef>

#include "datamodel/command_kinds.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "editor/main/editor_globals.h"
#include "editor/toolkit/combo_rules.h"

int g_bFlowOperationOpen = 0;

namespace {

// What a number outside its table shows.
constexpr const char kUnknown[] = "?";

// These values are compared with m_Kind, which also indexes CondKindNames, so their order has to
// match that table.
enum { COND_COMMON_VAR = 1, COND_STAGE_VAR, COND_CHARA_VAR, COND_STATUS, COND_STATUS2, COND_STATUS3, COND_DISTANCE };
enum { SOURCE_STATUS = 0, SOURCE_VARIABLE = 1 };
enum { RIGHT_CONSTANT = 0, RIGHT_RANDOM, RIGHT_STATUS, RIGHT_VARIABLE };
constexpr int kSystemTarget = 5;
constexpr int kCharaVarStatus = 0;

// Null tells the caller that the index has no entry. N is deduced from the array type, so a table
// passed as a plain pointer does not compile.
template <class T, size_t N>
const T* At(const T (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

cString TargetName(int target) {
  std::vector<cString> names;
  MakeTargetNameList(names, 1);
  return target >= 0 && static_cast<size_t>(target) < names.size() ? names[static_cast<size_t>(target)]
                                                                   : cString(kUnknown);
}

// Character variables are numbered 1..8 and named by entry n - 1.
const char* CharaVarName(int number) { return ListName(CharaVarNames, number - 1); }

const char* StatusName(int index) {
  const StatusDesc* d = At(CharaStatusDescs, index);
  return d ? d->lpName : kUnknown;
}
const char* SystemStatusName(int index) {
  const StatusDesc* d = At(SystemStatusDescs, index);
  return d ? d->lpName : kUnknown;
}

// A common (scope 0) or stage (scope 1) variable as "「001 name」".
void AppendVariable(cString& out, int scope, int number) {
  // An unknown scope leaves names null. The number is printed even when it has no name: 999 in a
  // shorter table gives 「999 ?」.
  const cCheckedVector<cVarName>* names = scope == 0 ? &CommonVarNames : scope == 1 ? &Stage.m_VarNames : nullptr;
  const char* name =
      names && number >= 0 && static_cast<size_t>(number) < names->size() ? (*names)[number].m_VarName.c_str() : kUnknown;
  out.AppendF(" 「%03d %s」", number, name);
}

// A status of a target: " 主人公 の 「1 キャラ変数-1」", " 主人公 の HP", " スコア".
void AppendStatus(cString& out, int target, int index, int var) {
  // The system target has a status table of its own, so index 0 means "character variable" only
  // for the other targets, and var is ignored here.
  if (target == kSystemTarget) {
    out.AppendF(" %s", SystemStatusName(index));
    return;
  }
  if (index == kCharaVarStatus)
    out.AppendF(" %s の 「%s」", TargetName(target).c_str(), CharaVarName(var));
  else
    out.AppendF(" %s の %s", TargetName(target).c_str(), StatusName(index));
}

void AppendStatusCond(cString& out, const cCond& c) {
  out += " ：";
  if (c.m_LeftKind == SOURCE_VARIABLE) {
    AppendVariable(out, c.m_LeftScope, c.m_LeftVar);
    out += "が";
  } else {
    AppendStatus(out, c.m_LeftObject, c.m_LeftItem, c.m_LeftVar);
    out += " が";
  }
  switch (c.m_RightKind) {
    case RIGHT_CONSTANT: out.AppendF(" %d", c.m_Value); break;
    case RIGHT_RANDOM: out.AppendF(" %d～%d", c.m_RandomMin, c.m_RandomMax); break;
    case RIGHT_STATUS: AppendStatus(out, c.m_RightObject, c.m_RightItem, c.m_RightVar); break;
    case RIGHT_VARIABLE: AppendVariable(out, c.m_RightScope, c.m_RightVar); break;
    default: out.AppendF(" %s", kUnknown); break;
  }
  // The sign follows whichever right side was written: a constant 50 reads " 50%".
  if (c.m_Percent) out += "%";
  out.AppendF(" %s", ListName(CompareNames, c.m_Compare));
}

// A flag's value by its option list: option value - minimum.
const char* FlagValueName(const FlagDesc* d, int value) {
  if (!d) return kUnknown;
  // The subtraction is done in 64 bits so that extreme stored values cannot overflow. With a
  // minimum of 1, value 3 is option 2; value 0 gives -1 and shows "?".
  const int64_t option = static_cast<int64_t>(value) - d->nMin;
  return option >= 0 && option < static_cast<int64_t>(d->Options.size()) ? d->Options[option].c_str() : kUnknown;
}

// Here m_LeftItem is the flag and m_LeftVar the value it is compared with, not a variable number
// as in the status condition. The system target takes its flags from a separate table and is not
// named in the line.
void AppendStatus2Cond(cString& out, const cCond& c) {
  out += " ：";
  if (c.m_LeftObject == kSystemTarget) {
    const FlagDesc* d = At(SystemFlagDescs, c.m_LeftItem);
    out.AppendF(" %s が %s", d ? d->strName.c_str() : kUnknown, FlagValueName(d, c.m_LeftVar));
  } else {
    const FlagDesc* d = At(CharaFlagDescs, c.m_LeftItem);
    out.AppendF(" %s の %s が %s", TargetName(c.m_LeftObject).c_str(), d ? d->strName.c_str() : kUnknown,
                FlagValueName(d, c.m_LeftVar));
  }
  out.AppendF(" %s", ListName(CompareNames, c.m_Compare));
}

}  // namespace

const char* ListName(const char* const* list, int index) {
  return index >= 0 && index < OptionCount(list) ? list[index] : kUnknown;
}

int IsSelfFirstTarget() { return g_pCharaSheet || (g_pItemSheet && g_bFlowOperationOpen) ? 1 : 0; }

void MakeTargetNameList(std::vector<cString>& out, int withSystem) {
  const char* const* list = IsSelfFirstTarget() ? (withSystem ? SelfTargetSysNames : SelfTargetNames)
                                                : (withSystem ? HeroTargetSysNames : HeroTargetNames);
  out = ComboRows(list);
}

void FormatConditionLine(cString& out, const cCond& c) {
  const int kind = c.m_Kind;
  // The bound is the last enum value, not the table's size, so a new kind needs both an enum entry
  // and a name. Kind 0 shows its name alone, since the switch below has no details for it.
  out += kind >= 0 && kind <= COND_DISTANCE ? CondKindNames[kind] : kUnknown;
  switch (kind) {
    case COND_COMMON_VAR:
    case COND_STAGE_VAR:
      out += " ：";
      AppendVariable(out, kind == COND_COMMON_VAR ? 0 : 1, c.m_LeftVar);
      out.AppendF(" が %d %s", c.m_Value, ListName(CompareNames, c.m_Compare));
      break;
    case COND_CHARA_VAR:
      out.AppendF(" ： キャラ変数 「%s」が %d %s", CharaVarName(c.m_LeftVar), c.m_Value, ListName(CompareNames, c.m_Compare));
      break;
    case COND_STATUS: AppendStatusCond(out, c); break;
    case COND_STATUS2: AppendStatus2Cond(out, c); break;
    case COND_STATUS3:
      out.AppendF(" ： %s が %s %s", TargetName(c.m_LeftObject).c_str(), ListName(CharaStateNames, c.m_LeftItem),
                  ListName(CondIsNames, c.m_Compare));
      break;
    case COND_DISTANCE:
      // The target comes from CondTargetNames instead of TargetName, so IsSelfFirstTarget has no
      // influence on this line.
      out.AppendF(" ： %s が %s %d %s", ListName(CondTargetNames, c.m_LeftObject), ListName(CondDistDirNames, c.m_Direction),
                  c.m_Value, ListName(CondInOutNames, c.m_Compare));
      break;
    default: break;
  }
}

// A null condition leaves the text as it was.
void CondListRowText(cString& text, int, const cCond* cond) {
  if (cond) FormatConditionLine(text, *cond);
}
