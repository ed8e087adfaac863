/*
 * Settles which program a test play starts and puts its path in the caller's buffer.
 * FindGameProgram either checks the path set in the project options or leaves the choice to the
 * folder search, and both report through Found.
 */
#include "editor/main/game_finder.h"

#include <cstdio>
#include <string>

#include "datamodel/globals.h"
#include "editor/main/editor_ports.h"
#include "foundation/file_io.h"
#include "foundation/path.h"

namespace {
int Found(char* path, const std::string& name) {
  // The ending null needs a byte too, so a name of kMaxPath characters is already refused. It is
  // not cut, as a shortened path would name another file.
  if (name.size() >= static_cast<size_t>(kMaxPath)) {
    path[0] = 0;
    return 0;
  }
  snprintf(path, kMaxPath, "%s", name.c_str());
  return 1;
}
}  // namespace

int ListProgramFiles(std::vector<cString>* names) { return EditorPorts().ListProgramFiles(names); }

int FindGameProgramInFolder(char* path) {
  path[0] = 0;
  std::vector<cString> names;
  if (!ListProgramFiles(&names)) return 0;
  for (const cString& name : names) {
    std::u16string text;
    if (!EditorPorts().ReadProgramString(name.c_str(), 1, &text)) continue;
    if (text == u"GAME") return Found(path, name);
  }
  return 0;
}

int FindGameProgram(char* path) {
  if (!path) return 0;
  path[0] = 0;
  if (PrjOption.m_AutoFindGame) return FindGameProgramInFolder(path);
  const cString& set = PrjOption.m_GamePath;
  if (set.empty() || !FileExists(set.c_str()) || IsFolder(set.c_str())) return 0;
  return Found(path, set);
}

int ReadStringTableEntry(const uint16_t* block, size_t words, int entry, std::u16string* text) {
  if (!block || entry < 0 || entry > 15) return 0;
  size_t at = 0;
  for (int i = 0; i < entry; ++i) {
    if (at >= words) return 0;
    // Steps over the length word and its characters: after texts of length 0 and 3, entry 2 begins
    // at word 5.
    at += 1 + size_t(block[at]);
  }
  // The test of at comes first, so that the unsigned subtraction cannot wrap below zero.
  if (at >= words || block[at] == 0 || words - at - 1 < block[at]) return 0;
  text->assign(reinterpret_cast<const char16_t*>(block + at + 1), block[at]);
  return 1;
}
