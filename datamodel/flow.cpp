/*
 * Implements flows, which join start conditions, key conditions and commands, along with the key
 * condition record and the display names for their values. Plain values go through the registered
 * field list, while the vectors are copied, loaded, saved and compared by hand. Load turns timing
 * numbers of older files into today's numbering before it validates, and Save validates before it
 * writes. The name tables are indexed by the stored values, so their order is tied to the file
 * format.
 */
#include "datamodel/flow.h"

#include "datamodel/record_io.h"

// ---- cEdKeyCond

cEdKeyCond::cEdKeyCond() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cEdKeyCond::cEdKeyCond(const cEdKeyCond& src) : cSerialRecord() {
  *this = src;  // CopyFrom gives the copy its class's table
}

cEdKeyCond& cEdKeyCond::operator=(const cEdKeyCond& src) {
  if (this == &src) return *this;
  CopyFrom(src);
  // CopyFrom handles the registered fields only. A member kept outside them, like this one, needs
  // its own line here and in Load, Save and operator==.
  m_Keys = src.m_Keys;
  return *this;
}

// The version is ignored: the same five fields are used whatever the file's age. The reserved
// count matches the AddField calls below and should change with them.
void cEdKeyCond::RegisterFields(uint32_t) {
  ReserveFields(5, 0);
  ClearFields();
  AddField(&m_ForwardBack);
  AddField(&m_PressMin);
  AddField(&m_PressMax);
  AddField(&m_NoUpperLimit);
  AddField(&m_KeyJudge);
}

void cEdKeyCond::SetDefault() {
  Clear();
  // Gives every key entry the state 0, shown as "--" by KeyStateNames.
  m_Keys.assign(kKeyEntryCount, 0);
}

void cEdKeyCond::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  LoadValues(fp, m_Keys);
  // The game reads all 19 key entries of every key condition: a damaged count
  // is padded with "--" or cut back.
  m_Keys.resize(kKeyEntryCount, 0);
  Validate();
}

void cEdKeyCond::Save(FILE* fp) {
  // Validation works on the record itself, so saving can change the object in memory as well as
  // the file.
  Validate();
  cSerialRecord::Save(fp);
  SaveValues(fp, m_Keys);
}

bool cEdKeyCond::operator==(const cEdKeyCond& o) const {
  return IsEqual(*this, o) && m_Keys == o.m_Keys;
}

// ---- cEdFlow

cEdFlow::cEdFlow() {
  RegisterFields(kDataVersion);
  SetDefault();
}

cEdFlow::cEdFlow(const cEdFlow& src) : cSerialRecord() {
  *this = src;  // CopyFrom gives the copy its class's table
}

cEdFlow& cEdFlow::operator=(const cEdFlow& src) {
  if (this == &src) return *this;
  CopyFrom(src);
  m_StartConds = src.m_StartConds;
  m_KeyConds = src.m_KeyConds;
  m_Commands = src.m_Commands;
  return *this;
}

void cEdFlow::RegisterFields(uint32_t v) {
  // Room for ten plain fields and one string, which is the full set for the newest version; older
  // versions register fewer.
  ReserveFields(10, 1);
  ClearFields();
  if (v >= 676) AddStringField(&m_Memo);
  AddField(&m_Id);
  AddField(&m_Group);
  AddField(&m_TestPlayOnly);
  AddField(&m_CondCombine);
  AddField(&m_LatchConds);
  AddField(&m_Timing);
  if (v >= 762) AddField(&m_SetTargetX);
  if (v >= 767) AddField(&m_TargetX);
  AddField(&m_KeyEase);
  AddField(&m_KeyRepeat);
}

void cEdFlow::SetDefault() {
  Clear();
  m_KeyEase = 3;
}

void cEdFlow::Load(FILE* fp) {
  cSerialRecord::Load(fp);
  // The three vectors follow the body in this order, the same one Save writes. Reading them in
  // another order would take one vector's data for another's.
  LoadElements(fp, m_StartConds);  // a condition vector
  LoadElements(fp, m_KeyConds);
  LoadElements(fp, m_Commands);
  const uint32_t v = g_dwFileVersion;
  // Each step expects the numbering that the step before it leaves, so they must run from oldest
  // to newest. A timing of 15 in a version 131 file becomes 16, then 18, then 21, "ステージ開始前". With
  // the 762 step first it would stop at 18, an attack timing. Timings 0 to 4 keep their numbers
  // throughout.
  if (v < kDataVersion) {
    // Timings were inserted into the list over the versions: 11 at 132, 5 and
    // 6 at 164, the three attack timings 18-20 at 762.
    if (v <= 131 && m_Timing >= 11) m_Timing = static_cast<int8_t>(m_Timing + 1);
    // In files before 163 the group is kept only for timing 0. The shifts never turn a zero timing
    // into a nonzero one or the reverse, so this test gives the same answer before or after them.
    if (v < 163 && m_Timing != 0) m_Group = 0;
    if (v < 164 && m_Timing >= 5) m_Timing = static_cast<int8_t>(m_Timing + 2);
    if (v < 762 && m_Timing >= 18) m_Timing = static_cast<int8_t>(m_Timing + 3);
  }
  Validate();
}

void cEdFlow::Save(FILE* fp) {
  Validate();
  cSerialRecord::Save(fp);
  SaveCondVector(m_StartConds, fp);
  SaveRecordVector(fp, m_KeyConds);
  SaveRecordVector(fp, m_Commands);
}

// Covers key conditions and commands; the start conditions are not checked here.
void cEdFlow::Validate() {
  for (cEdKeyCond& k : m_KeyConds) k.Validate();
  for (cEdCommand& c : m_Commands) c.Validate();
}

void cEdFlow::ValidatePaletteRefs() {
  for (cEdCommand& c : m_Commands) c.ValidatePaletteRefs();
}

bool cEdFlow::IsEmpty() const {
  // Looks at a selection of members only: a flow that differs from the default just in, say,
  // m_KeyRepeat or m_TestPlayOnly still counts as empty.
  return m_Memo.empty() && m_Id == 0 && m_Group == 0 && m_Timing == 0 && m_StartConds.empty() &&
         m_KeyConds.empty() && m_Commands.empty();
}

bool cEdFlow::operator==(const cEdFlow& o) const {
  if (!IsEqual(*this, o) || !CondVectorEqual(m_StartConds, o.m_StartConds)) return false;
  // Sizes are compared first so that the loops below can index both sides with one counter.
  if (m_KeyConds.size() != o.m_KeyConds.size() || m_Commands.size() != o.m_Commands.size()) return false;
  for (size_t i = 0; i < m_KeyConds.size(); ++i)
    if (m_KeyConds[i] != o.m_KeyConds[i]) return false;
  for (size_t i = 0; i < m_Commands.size(); ++i)
    if (m_Commands[i] != o.m_Commands[i]) return false;
  return true;
}

#define LETTERS_A_TO_Z                                                                            \
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", \
      "U", "V", "W", "X", "Y", "Z"
// Index 0 is "no id", 1 is A and 26 is Z. The table below shares the letters through the macro and
// differs only at index 0, where it means all flows.
const char* const FlowIdNames[] = {"-", LETTERS_A_TO_Z, ""};
const char* const ValidFlowIdNames[] = {"全て", LETTERS_A_TO_Z, ""};
#undef LETTERS_A_TO_Z
const char* const FlowGroupNames[] = {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                      "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", ""};
const char* const TargetNumberNames[] = {"ターゲット1", "ターゲット2", "ターゲット3", "ターゲット4", ""};
const char* const KeyStateNames[] = {"--", "押", "離", ""};
const char* const KeyJudgeNames[] = {"全てのキーが真なら成立", "1つ以上のキーが真なら成立",
                                     "1つだけキーが真なら成立", ""};
// The index is the current m_Timing value. Inserting a line anywhere but the end renumbers those
// after it, and stored flows then need another shift step in cEdFlow::Load.
const char* const FlowTimingNames[] = {"常時",
                                       "ダメージを受けた時",
                                       "衝撃を受けた時",
                                       "死亡した時",
                                       "キャラに当たった時",
                                       "ブロックキャラに当たった時",
                                       "ブロックキャラに乗っている時",
                                       "ショットに当たった時",
                                       "アイテムに当たった時",
                                       "ブロックに当たった時",
                                       "自分の左右にブロックが当たった時",
                                       "自分の左にブロックが当たった時",
                                       "自分の右にブロックが当たった時",
                                       "自分の上下にブロックが当たった時",
                                       "自分の上にブロックが当たった時",
                                       "自分の下にブロックが当たった時",
                                       "主人公に乗られている時",
                                       "キャラに乗られている時",
                                       "アタックでダメージを与えた時",
                                       "アタックで衝撃を与えた時",
                                       "アタックを当てた時",
                                       "ステージ開始前",
                                       "なし（フローの操作コマンドで実行）",
                                       ""};
// Nineteen names before the closing empty string, one for each key entry: 0 to 9 concern the
// direction keys, 10 to 18 the action keys.
const char* const KeyEntryNames[] = {"方向キーニュートラル",
                                     "←",
                                     "→",
                                     "↑",
                                     "↓",
                                     "←↑",
                                     "←↓",
                                     "→↑",
                                     "→↓",
                                     "方向キーのいずれか",
                                     "アクションキーニュートラル",
                                     "Z",
                                     "X",
                                     "C",
                                     "V",
                                     "A",
                                     "S",
                                     "D",
                                     "F",
                                     ""};
