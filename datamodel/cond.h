#pragma once
// Conditions: one test against variables, statuses or a distance, and the
// condition list of a command (an enabled flag, a combine mode and conditions).
#include <cstdint>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/record.h"

class cCond : public cSerialRecord {
 public:
  int8_t m_Kind = 0;        // 0 none, 1-7 (CondKindNames)
  int8_t m_LeftKind = 0;    // kind 4: 0 status, 1 variable; kind 7: range display
  int8_t m_LeftScope = 0;   // 0 common, 1 stage variable
  int8_t m_LeftObject = 0;  // 0 self, 1-4 targets, 5 system; kind 7: the other party
  int8_t m_LeftItem = 0;    // status item, flag, state or range colour
  int16_t m_LeftVar = 0;    // variable number, character variable or flag value
  int8_t m_RightKind = 0;   // kind 4: 0 constant, 1 random, 2 status, 3 variable
  int32_t m_Value = 0;      // constant; kind 7: distance in half blocks (16 px)
  int32_t m_RandomMin = 0;
  int32_t m_RandomMax = 0;
  int8_t m_RightObject = 0;
  int8_t m_RightItem = 0;
  int8_t m_RightScope = 0;
  int16_t m_RightVar = 0;  // kind 7: pixels added to the distance
  int8_t m_Compare = 0;    // CompareNames / CondIsNames / CondInOutNames
  int8_t m_Percent = 0;
  int8_t m_Direction = 0;  // kind 7: CondDistDirNames

  cCond() { RegisterFields(kDataVersion); }
  cCond(const cCond&) = default;
  cCond& operator=(const cCond&) = default;

  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override { cSerialRecord::Save(fp); }
  // The ordered conversions of older files; `version` is the file's version.
  void Migrate(uint32_t version);

  bool operator==(const cCond& o) const { return IsEqual(*this, o) != 0; }
  bool operator!=(const cCond& o) const { return !(*this == o); }

 private:
  // Two 16-bit values of files older than 110, read and dropped.
  int16_t m_nOldA = 0;
  int16_t m_nOldB = 0;
};

// Any vector of conditions (game or editor container).
template <class Vec>
void LoadCondVector(Vec& v, FILE* fp) {
  // Bounded by the bytes the file holds: a damaged count never allocates more.
  LoadRecordVector(fp, v);
}
template <class Vec>
void SaveCondVector(Vec& v, FILE* fp) {
  SaveRecordVector(fp, v);
}
template <class VecA, class VecB>
bool CondVectorEqual(const VecA& a, const VecB& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}

class cCondList : public cSerialRecord {
 public:
  int8_t m_Enabled = 0;
  int8_t m_Combine = 0;  // CondCombineNames
  cCheckedVector<cCond> m_Conds;

  cCondList() { RegisterFields(kDataVersion); }
  cCondList(const cCondList&) = default;
  cCondList& operator=(const cCondList&) = default;

  void RegisterFields(uint32_t version) override;
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;

  bool operator==(const cCondList& o) const {
    return m_Enabled == o.m_Enabled && m_Combine == o.m_Combine && CondVectorEqual(m_Conds, o.m_Conds);
  }
  bool operator!=(const cCondList& o) const { return !(*this == o); }
};

// Comparison codes 0-7 of CompareNames. Taken in 64 bits: the absolute value
// of INT32_MIN and divisions by -1 must not overflow.
bool CompareCondValues(int compare, int32_t value, int32_t against);

// Name tables; every table but CondKindNames ends with an empty string.
extern const char* const CondKindNames[8];
extern const char* const CondCombineNames[3];
extern const char* const CondTargetNames[6];
extern const char* const CondDistDirNames[8];
extern const char* const CondInOutNames[3];
extern const char* const CondRangeShowNames[4];
extern const char* const CharaVarNames[9];
extern const char* const CompareNames[9];
extern const char* const CondIsNames[3];
extern const char* const VarOpNames[8];
