#pragma once
// cEdFlow: a unit of behaviour of a character: a timing, start conditions, key
// conditions and the commands it runs. cEdKeyCond: one step of player input a
// flow waits for.
#include <cstdint>
#include <string>

#include "datamodel/command.h"
#include "datamodel/cond.h"
#include "foundation/record.h"

constexpr int kKeyEntryCount = 19;

class cEdKeyCond : public cSerialRecord {
 public:
  cCheckedVector<int8_t> m_Keys;  // KeyStateNames per key entry
  int8_t m_ForwardBack = 0;
  int16_t m_PressMin = 0;  // 1/60 s
  int16_t m_PressMax = 0;
  int8_t m_NoUpperLimit = 0;
  int8_t m_KeyJudge = 0;

  cEdKeyCond();
  cEdKeyCond(const cEdKeyCond& src);
  cEdKeyCond& operator=(const cEdKeyCond& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Validate() {}
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  bool operator==(const cEdKeyCond& o) const;
  bool operator!=(const cEdKeyCond& o) const { return !(*this == o); }
};

class cEdFlow : public cSerialRecord {
 public:
  std::string m_Memo;
  int8_t m_Id = 0;     // FlowIdNames: 0 none, 1-26 "A" to "Z"
  int8_t m_Group = 0;  // FlowGroupNames
  int8_t m_TestPlayOnly = 0;
  cCheckedVector<cCond> m_StartConds;
  int8_t m_CondCombine = 0;
  int8_t m_LatchConds = 0;
  int8_t m_Timing = 0;  // FlowTimingNames
  int8_t m_SetTargetX = 0;
  int8_t m_TargetX = 0;
  int8_t m_KeyEase = 3;
  int8_t m_KeyRepeat = 0;
  cCheckedVector<cEdKeyCond> m_KeyConds;
  cCheckedVector<cEdCommand> m_Commands;

  cEdFlow();
  cEdFlow(const cEdFlow& src);
  cEdFlow& operator=(const cEdFlow& src);

  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  void Validate();
  void ValidatePaletteRefs();
  // No memo, no ID, group or timing, and nothing in its three vectors.
  bool IsEmpty() const;

  bool operator==(const cEdFlow& o) const;
  bool operator!=(const cEdFlow& o) const { return !(*this == o); }
};

// Option lists of flows and key conditions, each closed by an empty string.
extern const char* const FlowIdNames[];
extern const char* const FlowGroupNames[];
extern const char* const ValidFlowIdNames[];
extern const char* const TargetNumberNames[];
extern const char* const KeyStateNames[];
extern const char* const KeyJudgeNames[];
extern const char* const FlowTimingNames[];
extern const char* const KeyEntryNames[];
