// Loads arbitrary bytes as GValInfo.dat.
#include <cstdint>

#include "datamodel/var_names.h"
#include "tools/fuzz/alloc_guard.h"

namespace {
class cNameRecord : public cSerialRecord {
 public:
  cString m_VarName;
  cNameRecord() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddStringField(&m_VarName);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzInput(data, size);
  SetAllocLimitForInput(size);
  {
    cCheckedVector<cNameRecord> names;
    LoadVarNameFile(names, path.c_str());
  }
  ClearAllocLimit();
  return 0;
}
