#pragma once
// Variable names: the record of one name, and the files of names
// (data\GValInfo.dat for the 1000 common variables): u32 version, u32 n, then
// n name records of one string each. Stages keep their own 1000 names.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/record.h"
#include "foundation/safe_save.h"
#include "foundation/saved_file.h"
#include "foundation/str.h"

constexpr int kCommonVarCount = 1000;

// One variable's name: a record of one string field.
class cVarName : public cSerialRecord {
 public:
  cString m_VarName;
  cVarName() { RegisterFields(kDataVersion); }
  void RegisterFields(uint32_t) override {
    // A record without plain fields would otherwise get its field list's
    // default room again at every load; stages hold 1000 of them.
    ReserveFields(1, 1);
    ClearFields();
    AddStringField(&m_VarName);
  }
};

// Reads a vector of names (u32 count, then the name records) as a vector of
// records is read, but into the records the vector already holds: stages and
// the common names come with 1000 names each, read again and again. A damaged
// count never makes more names than the file holds.
template <class Vec>
void LoadVarNames(FILE* fp, Vec& names) {
  const uint32_t n = ReadCount(fp);
  // Every name record takes at least 8 bytes (its two counts).
  names.resize(BoundedCount(fp, n, 8));
  for (size_t i = 0; i < names.size(); ++i) {
    if (AtFileEnd(fp)) {
      names.resize(i);
      break;
    }
    names[i].m_VarName.clear();
    names[i].Load(fp);
  }
}

// LOAD_WHOLE, LOAD_MISSING when there is no such file, LOAD_DAMAGED when it
// was read only in part, LOAD_FAILED when it could not be opened or read to
// its end. The record load removes carriage returns when the game's switch
// is on.
template <class Vec>
int LoadVarNameFile(Vec& names, const char* path) {
  return ReadDataFile(path, [&names](FILE* fp) { LoadVarNames(fp, names); });
}

// How a file of names is judged, by the settle step of its load and by a
// later save.
template <class Vec>
int VarNameFileCheck(const char* path) {
  Vec read;
  return LoadVarNameFile(read, path);
}

// LoadVarNameFile after the settle step of what a cut save left
// (foundation/saved_file.h): LOAD_FAILED when that refused the load. The
// result is noted (NoteLoadResult): names that could not be read are not
// saved over by the editor's own save at its end.
template <class Vec>
int LoadSavedVarNameFile(Vec& names, const char* path) {
  const int read = SettleSavedFile(path, VarNameFileCheck<Vec>) ? LoadVarNameFile(names, path) : LOAD_FAILED;
  NoteLoadResult(path, read);
  return read;
}

// 0 when the file cannot be created or fully written.
template <class Vec>
int SaveVarNameFile(Vec& names, const char* path) {
  return SaveDataFileSafely(path, VarNameFileCheck<Vec>, [&names](FILE* fp) {
    SaveRecordVector(fp, names);
    return 1;
  });
}

// "001 name" .. for variables 1 to count - 1; variable 0 is not listed.
template <class Vec>
void MakeVarNameList(std::vector<cString>& out, const Vec& names) {
  out.clear();
  for (size_t i = 1; i < names.size(); ++i)
    out.push_back(FormatString("%03d %s", static_cast<int>(i), names[i].m_VarName.c_str()));
}
