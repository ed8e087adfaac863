#pragma once
// A record of the shape that variable-name files hold: one string. The real
// record lives with the stage; these tests and the fuzz target need only its shape.
#include "foundation/record.h"
#include "foundation/str.h"

class cNameRecord : public cSerialRecord {
 public:
  cString m_VarName;
  cNameRecord() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    ClearFields();
    AddStringField(&m_VarName);
  }
};
