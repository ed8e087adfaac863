/*
 * Reads conditions from files of differing ages, brings their values up to the current numbering
 * and performs the numeric comparison they ask for. A condition registers the field layout of a
 * version, and after the base load Migrate rewrites kinds, items and objects whose numbers have
 * changed. A condition list stores its two settings first and its conditions behind them. The name
 * tables at the end are indexed by the stored codes.
 */
#include "datamodel/cond.h"

void cCond::RegisterFields(uint32_t version) {
  ClearFields();
  AddField(&m_Kind);
  AddField(&m_Value);
  if (version >= 110) {
    AddField(&m_RandomMin);
    AddField(&m_RandomMax);
    AddField(&m_LeftObject);
    AddField(&m_LeftItem);
    AddField(&m_LeftKind);
    AddField(&m_LeftScope);
    AddField(&m_LeftVar);
    AddField(&m_RightKind);
    AddField(&m_RightObject);
    AddField(&m_RightItem);
    AddField(&m_RightScope);
    AddField(&m_RightVar);
  } else {
    // Before 110 these two values stood where the operands are now; they must be registered so
    // that m_Compare and the fields after it are read from the right place.
    AddField(&m_nOldA);
    AddField(&m_nOldB);
  }
  AddField(&m_Compare);
  if (version >= 43) AddField(&m_Percent);
  AddField(&m_Direction);
}

void cCond::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  if (version < kDataVersion) Migrate(version);
}

namespace {
// Status items gained an entry at `threshold`; object 2 had no such item then.
void ShiftStatusItems(cCond& c, int threshold) {
  // An item number is a status only with left kind 0 or right kind 2; otherwise it is left alone.
  // With threshold 10, item 10 becomes 11 and item 9 stays.
  if (c.m_LeftKind == 0 && c.m_LeftObject != 2 && c.m_LeftItem >= threshold) c.m_LeftItem += 1;
  if (c.m_RightKind == 2 && c.m_RightObject != 2 && c.m_RightItem >= threshold) c.m_RightItem += 1;
}
}  // namespace

// The steps must run from oldest to newest, because each expects the numbering left by the one
// before. A status item 9 from version 150 passes threshold 10 unchanged, then becomes 10 at
// threshold 5. The tests for object 2 mean the old number of the system, so they must come before
// the last step turns it into 5.
void cCond::Migrate(uint32_t version) {
  if (version < 160 && m_Kind >= 5) m_Kind += 2;
  // Files before 160 have just had their kinds 5 and up moved to 7 and up, so kind 6 here comes
  // from version 160 itself. The XOR swaps comparison 0 with 1.
  if (version < 161 && m_Kind == 6 && m_LeftItem == 2) m_Compare ^= 1;
  if (version < 168 && m_Kind == 4) ShiftStatusItems(*this, 10);
  if (version < 203 && m_Kind == 4) ShiftStatusItems(*this, 5);
  if (version < 210 && m_Kind == 5 && m_LeftObject != 2 && m_LeftItem >= 6) m_LeftItem += 1;
  if (version < 657 && m_Kind == 7) m_LeftObject = 0;
  if (version < 745 && m_Kind == 7) m_LeftKind = 0;
  if (version < 746 && m_Kind == 7) {
    m_RightKind = 1;
    m_RightObject = 1;
  }
  // Targets 1-4 took the numbers after "self" and the hero's old slots.
  if (version < 767 && (m_Kind == 4 || m_Kind == 5)) {
    // Objects 0 and 1 keep their numbers; 2 becomes 5.
    if (m_LeftObject >= 2) m_LeftObject += 3;
    if (m_RightObject >= 2) m_RightObject += 3;
  }
}

void cCondList::RegisterFields(uint32_t) {
  ClearFields();
  AddField(&m_Enabled);
  AddField(&m_Combine);
}

void cCondList::Load(FILE* fp) {
  const uint32_t version = g_dwFileVersion;
  cSerialRecord::Load(fp);
  // Emptied first, so that a list loaded from a file before 766, which has no conditions here,
  // does not keep earlier ones.
  m_Conds.clear();
  if (version >= 766) LoadCondVector(m_Conds, fp);
}

void cCondList::Save(FILE* fp) {
  cSerialRecord::Save(fp);
  SaveCondVector(m_Conds, fp);
}

bool CompareCondValues(int compare, int32_t value32, int32_t against32) {
  const int64_t value = value32;
  const int64_t against = against32;
  const int64_t absValue = value < 0 ? -value : value;
  switch (compare) {
    case 0: return value == against;
    case 1: return value != against;
    case 2: return value >= against;
    case 3: return value <= against;
    case 4: return value > against;
    case 5: return value < against;
    // Zero counts every value as a multiple, and the test also prevents a division by zero. Code 7
    // answers false for zero, so the two remain opposites. For -6 against 4 the remainder is 2:
    // code 6 is false, code 7 true.
    case 6: return against == 0 || absValue % against == 0;
    case 7: return against != 0 && absValue % against != 0;
    default: return false;
  }
}

// Entry 0 is itself empty, so a loop that stops at an empty string would end at once; use the
// array size.
const char* const CondKindNames[8] = {"",
                                      "コモン変数条件",
                                      "ステージ変数条件",
                                      "キャラ変数条件",
                                      "ステータス条件",
                                      "ステータス条件2",
                                      "ステータス条件3",
                                      "距離条件"};
const char* const CondCombineNames[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};
const char* const CondTargetNames[6] = {"主人公", "ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const CondDistDirNames[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const CondInOutNames[3] = {"以内", "外", ""};
const char* const CondRangeShowNames[4] = {"表示しない", "表示する", "テストプレイ時のみ表示", ""};
const char* const CharaVarNames[9] = {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                                      "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                                      "7 キャラ変数-7", "8 キャラ変数-8", ""};
// The order must match the cases of CompareCondValues: 2 "以上" is >=, 4 "より上" is >.
const char* const CompareNames[9] = {"である", "でない", "以上", "以下", "より上",
                                     "より下", "の倍数である", "の倍数でない", ""};
const char* const CondIsNames[3] = {"なら", "でないなら", ""};
const char* const VarOpNames[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
