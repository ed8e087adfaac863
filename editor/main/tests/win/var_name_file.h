#pragma once
// The common variable names as data\GValInfo.dat holds them, byte for byte,
// against the names the editor holds: a name given in a dialog must be on
// disk at once, or an editor that is killed loses it.
#include <cstdio>
#include <string>

#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/var_names.h"
#include "tools/testing/file_bytes.h"

namespace editor_win_test {

inline bool CommonNamesOnDisk() {
  const char* expected = "scratch_common_names.dat";
  if (!SaveVarNameFile(CommonVarNames, expected)) return false;
  const bool same = testing_util::ReadAll(expected) == testing_util::ReadAll(ProjectPaths[kPathVarNames].c_str());
  std::remove(expected);
  return same;
}

// Gives a common variable its old name back, on disk too, at the end of a test.
class cKeepCommonName {
 public:
  explicit cKeepCommonName(int var) : m_nVar(var), m_Name(CommonVarNames.At(var).m_VarName) {}
  ~cKeepCommonName() {
    CommonVarNames.At(m_nVar).m_VarName = m_Name;
    SaveVarNameFile(CommonVarNames, ProjectPaths[kPathVarNames].c_str());
  }
  cKeepCommonName(const cKeepCommonName&) = delete;
  cKeepCommonName& operator=(const cKeepCommonName&) = delete;

 private:
  int m_nVar;
  cString m_Name;
};

}  // namespace editor_win_test
