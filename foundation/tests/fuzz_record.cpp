// Loads arbitrary bytes as a record with plain fields, an array, strings and a
// vector of sub-records that hold vectors of their own.
#include <cstdint>

#include "foundation/record.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
class cLeaf : public cSerialRecord {
 public:
  int16_t m_nA = 0;
  std::string m_str;
  cLeaf() { RegisterFields(kDataVersion); }
  // Data older than 500 has no text, so m_str is then left out of the fields. Clearing first lets
  // the list be built again for another version without doubling entries.
  void RegisterFields(uint32_t v) override {
    ClearFields();
    AddField(&m_nA);
    if (v >= 500) AddStringField(&m_str);
  }
};

class cBranch : public cSerialRecord {
 public:
  int32_t m_a[4] = {};
  double m_d = 0;
  std::string m_s1, m_s2;
  cCheckedVector<cLeaf> m_Leaves;
  cBranch() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t v) override {
    ClearFields();
    AddArrayField(m_a);
    if (v >= 700) AddField(&m_d);
    AddStringField(&m_s1);
    AddStringField(&m_s2);
  }
  // The plain fields come before the leaves in the file, so the base load has to run first.
  void Load(FILE* fp) override {
    cSerialRecord::Load(fp);
    LoadRecordVector(fp, m_Leaves);
  }
};

class cRoot : public cBranch {
 public:
  cCheckedVector<cBranch> m_Branches;
  void Load(FILE* fp) override {
    cBranch::Load(fp);
    LoadRecordVector(fp, m_Branches);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cRoot r;
    r.LoadFile(path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
