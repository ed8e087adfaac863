/*
 * Reads and writes lists of variable names as vectors of one-string records, and turns such a list
 * into numbered text lines.
 */
#include "datamodel/var_names.h"

cVarName::cVarName() { RegisterFields(kDataVersion); }

void cVarName::RegisterFields(uint32_t) {
  ClearFields();
  AddStringField(&m_VarName);
}

cCheckedVector<cVarName> CommonVarNames;

int LoadVarNameFile(cCheckedVector<cVarName>& names, const char* path) {
  FILE* fp = OpenDataFile(path);
  if (!fp) return 0;
  // The record load removes carriage returns when the game's switch is on.
  LoadRecordVector(fp, names);
  CloseDataFile(fp);
  return 1;
}

int SaveVarNameFile(cCheckedVector<cVarName>& names, const char* path) {
  FILE* fp = CreateDataFile(path);
  if (!fp) return 0;
  SaveRecordVector(fp, names);
  int ok = ferror(fp) ? 0 : 1;
  // Buffered data may be written only at the close, so a failing fclose also turns the result to
  // 0.
  if (fclose(fp) != 0) ok = 0;
  return ok;
}

void MakeVarNameList(std::vector<cString>& out, const cCheckedVector<cVarName>& names) {
  out.clear();
  for (size_t i = 1; i < names.size(); ++i)
    out.push_back(FormatString("%03d %s", static_cast<int>(i), names[i].m_VarName.c_str()));
}
