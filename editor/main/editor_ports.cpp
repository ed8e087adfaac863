/*
 * Keeps one table of function pointers whose defaults answer as if the user had cancelled or
 * nothing was found; just the two writers do real work. The first EditorPorts call fills the
 * table, later callers may replace single entries through the reference, and a reset overwrites
 * those again.
 */
#include "editor/main/editor_ports.h"

#include "datamodel/globals.h"
#include "foundation/safe_save.h"

namespace {
int64_t PlentyOfMemory() { return int64_t{1} << 40; }
int NoOpenFile(void*, std::string*, const char*, const char*, const char*, const char*) { return 0; }
int NoSaveFile(void*, std::string*, const char*, const char*, const char*, const char*) { return 0; }
void NoWait(const char*, const char*) {}
void NoWaitEnd() {}
int KeepPath(std::string*) { return 1; }
intptr_t NoStart(void*, const char*, const char*, void**) { return 0; }
int NoProgramRuns(void*) { return 1; }
void NoRelease(void*) {}
int NoPrograms(std::vector<cString>*) { return 0; }
int NoString(const char*, int, std::u16string*) { return 0; }
int WriteStageFile(cStage& stage, FILE* fp) {
  stage.Save(fp);
  return 1;
}
// Written beside the old file and moved over it once complete: a failed
// write leaves the common palette as it was.
int WriteCommonPaletteFile(const char* path) {
  return SaveRecordFileSafely(CommonPalette, path, RecordFileCheck<cPalette>);
}

cEditorPorts s_Ports;
}  // namespace

void ResetEditorPorts() {
  // Positional: the order must match the members of cEditorPorts, and swapping two of the same
  // type, such as the choosers, would still compile.
  s_Ports = cEditorPorts{PlentyOfMemory, NoOpenFile,     NoSaveFile, NoWait,   NoWaitEnd,
                         KeepPath,       NoStart,        NoProgramRuns, NoRelease, NoPrograms,
                         NoString,       WriteStageFile, WriteCommonPaletteFile};
}

cEditorPorts& EditorPorts() {
  // Filled once, so ports installed later survive further calls.
  static const bool s_bInit = (ResetEditorPorts(), true);
  (void)s_bInit;
  return s_Ports;
}

int ChooseProjectFile(void* owner, const char* folder, const char* title, const char* filter,
                      const char* defaultExtension, std::string* path) {
  // A local copy keeps the caller's path untouched on a cancel or a failed conversion.
  std::string chosen;
  if (!EditorPorts().ChooseOpenFile(owner, &chosen, folder, title, filter, defaultExtension)) return 0;
  if (!EditorPorts().MakeRelative(&chosen)) return 0;
  *path = chosen;
  return 1;
}
