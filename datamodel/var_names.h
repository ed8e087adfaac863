#pragma once
// Names of variables: the record of one name, and the names of the project's
// 1000 common variables (data\GValInfo.dat).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

class cVarName : public cSerialRecord {
 public:
  cString m_VarName;

  cVarName();
  void RegisterFields(uint32_t version) override;
};

constexpr int kCommonVarCount = 1000;

extern cCheckedVector<cVarName> CommonVarNames;

// u32 version, u32 n, n name records. 0 when the file cannot be opened; a
// damaged count never makes more names than the file holds.
int LoadVarNameFile(cCheckedVector<cVarName>& names, const char* path);
// 0 when the file cannot be created or fully written.
int SaveVarNameFile(cCheckedVector<cVarName>& names, const char* path);
// "001 name" .. for variables 1 to count - 1; variable 0 is not listed.
void MakeVarNameList(std::vector<cString>& out, const cCheckedVector<cVarName>& names);
