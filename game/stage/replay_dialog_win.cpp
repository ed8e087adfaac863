// The replay save dialog of the main window's save-replay service.
#include <windows.h>

#include <cstring>
#include <string>

#include "foundation/path.h"
#include "foundation/win/filedlg.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/stage_links.h"
#include "media/draw_base.h"

// Asks for a file name for a replay and hands the chosen path to the save. The path buffer carries
// the offered name into the dialog and the chosen one out of it, and a cancelled dialog ends the
// service before anything is written.
int ReplayNameDialog(char* path, const char* defaultName) {
  const std::string extension = ReplayExtension();
  const std::string name =
      DefaultReplayName(defaultName, g_Progress.m_bVariation, g_Progress.m_nVariationVar, g_Progress.m_nVariationValue);
  memset(path, 0, kMaxPath);
  // At most kMaxPath - 1 bytes are copied, so the zero fill above always leaves a terminator. An
  // empty default name leaves the buffer empty.
  memcpy(path, name.c_str(), name.size() < kMaxPath ? name.size() : kMaxPath - 1);
  // Filter: label, NUL, pattern, NUL NUL.
  const std::string label = "ReplayFile ( *." + extension + " )";
  const std::string pattern = "*." + extension;
  std::string filter = label;
  filter.push_back('\0');
  filter += pattern;
  // The NULs are pushed singly because appending "\0" as a C string would add nothing.
  filter.push_back('\0');
  filter.push_back('\0');
  DDDialogMode(1);
  const int chosen = SaveFileDialog(GetActiveWindow(), path, "user_data\\recq\\",
                                    IsEnglishMode() ? "Save replay file" : "リプレイファイルの保存", filter.c_str(),
                                    extension.c_str(), 1);
  DDDialogMode(0);
  return chosen ? 1 : 0;
}

int SaveReplayService(int previousPlay) {
  char path[kMaxPath];
  if (!ReplayNameDialog(path, g_Progress.m_strStage.c_str())) return 0;
  return SaveReplayOfPlay(path, previousPlay);
}
