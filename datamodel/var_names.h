#pragma once
// Files of variable names (data\GValInfo.dat for the 1000 common variables):
// u32 version, u32 n, then n name records of one string each. The functions
// take any vector of name records (the record class lives with the stage).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/record.h"
#include "foundation/str.h"

constexpr int kCommonVarCount = 1000;

// 0 when the file cannot be opened. A damaged count never makes more names
// than the file holds; the record load removes carriage returns when the
// game's switch is on.
template <class Vec>
int LoadVarNameFile(Vec& names, const char* path) {
  FILE* fp = OpenDataFile(path);
  if (!fp) return 0;
  LoadRecordVector(fp, names);
  CloseDataFile(fp);
  return 1;
}

// 0 when the file cannot be created or fully written.
template <class Vec>
int SaveVarNameFile(Vec& names, const char* path) {
  FILE* fp = CreateDataFile(path);
  if (!fp) return 0;
  SaveRecordVector(fp, names);
  int ok = ferror(fp) ? 0 : 1;
  if (fclose(fp) != 0) ok = 0;
  return ok;
}

// "001 name" .. for variables 1 to count - 1; variable 0 is not listed.
template <class Vec>
void MakeVarNameList(std::vector<cString>& out, const Vec& names) {
  out.clear();
  for (size_t i = 1; i < names.size(); ++i)
    out.push_back(FormatString("%03d %s", static_cast<int>(i), names[i].m_VarName.c_str()));
}
