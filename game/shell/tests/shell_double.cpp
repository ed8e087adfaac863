// The scene tests' helpers: a clean state of every double and record, frames
// run through the scene manager, and a working folder per test.
#include "game/shell/tests/shell_double.h"

#ifdef _WIN32
#include <process.h>
// Windows names this function with an underscore; the mapping lets the folder code below use one
// name on both platforms.
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <filesystem>

#include "datamodel/globals.h"
#include "datamodel/system_data.h"
#include "datamodel/world_map.h"
#include "foundation/checked.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/text.h"
#include "game/shell/challenge_scene.h"
#include "game/shell/menu_scene.h"
#include "game/shell/option_data.h"
#include "game/shell/option_scene.h"
#include "game/shell/ranking.h"
#include "game/shell/system_ini.h"
#include "game/shell/title_scene.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/world_menu_scene.h"
#include "media/bgm_base.h"
#include "media/dd_fx_base.h"
#include "media/font_base.h"
#include "media/menu_cursor.h"

// ---- Test helpers ------------------------------------------------------------------------------

namespace {
// Keeps the text for the test to read and answers 1 at once; the caption and the flags are
// dropped.
int RecordBox(const char* text, const char*, unsigned int) {
  g_FakeShell.vBoxes.push_back(text);
  return 1;
}
void RecordClose() { ++g_FakeShell.nCloseRequests; }
}  // namespace

// Brings every global the scene tests touch back to a known state, since a test would otherwise
// start with what the previous one left. The scenes are deleted first, while the manager still
// holds them, and only then is the manager overwritten.
void ResetShellDoubles() {
  g_SceneManager.DeleteScenes();
  g_SceneManager = cSceneManager{};
  g_SceneManager.m_nFadeSpeed = 10;
  g_SceneManager.m_nFrameRate = 60;
  g_FakeProgress = cFakeProgress{};
  g_FakeProgress.vWorldCleared.assign(1000, 0);
  // World 0 counts as cleared from the start; the other 999 do not.
  g_FakeProgress.vWorldCleared[0] = 1;
  // One more than a thousand, so that index 1000 is valid too.
  g_FakeProgress.vCommonVar.assign(1001, 0);
  g_FakeShell = cFakeShell{};
  // Has to agree with the default of nSlots, which is 99.
  g_FakeShell.vSlotHasData.assign(99, 0);
  g_MenuCursor.Reset();
  g_SystemData.SetDefault();
  WorldMap.SetDefault();
  g_OptionData.SetDefault();
  g_Ranking.Reset();
  g_SystemIni = cSystemIni{};
  // Static members of the scene classes survive the deletion of the scenes, so they are reset by
  // hand.
  cTitleScene::m_nTitleMenuX = 192;
  cWorldMapScene::s_nDrawnViewX = cWorldMapScene::s_nDrawnViewY = -1;
  SetMessageBoxHandler(RecordBox);
  SetCloseMainWindowAction(CLOSE_POST, RecordClose);
}

cScene* CurrentScene() { return g_SceneManager.GetScene(g_SceneManager.m_nScene); }

// Queues one input, lets the manager switch to the scene its number names, and runs that scene.
// The queue is emptied afterwards, so input the scene did not read, or that was queued earlier,
// does not reach the next frame.
void RunFrame(int dir, int buttons) {
  g_FakeShell.vInput.push_back({dir, buttons});
  g_SceneManager.SwitchScene(g_SceneManager.m_nScene);
  if (cScene* s = CurrentScene()) s->RunFrame();
  g_FakeShell.vInput.clear();
}

// The first loop relies on the scenes to shorten the queue, so each frame has to take an entry
// from it. The extra frames run with no direction and no buttons.
void RunSceneFrames(int extra) {
  while (!g_FakeShell.vInput.empty()) {
    g_SceneManager.SwitchScene(g_SceneManager.m_nScene);
    if (cScene* s = CurrentScene()) s->RunFrame();
  }
  for (int i = 0; i < extra; ++i) RunFrame(0, 0);
}

// Looks at the step before running a frame, so a step already reached costs no frame. The check
// after the loop counts a step that the last allowed frame brought about.
bool RunUntilStep(int step, int limit) {
  for (int i = 0; i < limit; ++i) {
    cScene* s = CurrentScene();
    if (s && s->m_nStep == step) return true;
    RunFrame(0, 0);
  }
  cScene* s = CurrentScene();
  return s && s->m_nStep == step;
}

cSceneFolder::cSceneFolder() {
  namespace fs = std::filesystem;
  m_strOld = fs::current_path().string();
  static int s_nFolder = 0;
  // The process id keeps test programs running side by side apart, and the counter does the same
  // for several folders within one program.
  const fs::path dir = fs::temp_directory_path() /
                       ("tessaly_shell_" + std::to_string(getpid()) + "_" + std::to_string(s_nFolder++));
  // Process ids are reused, so a folder of this name may remain from an earlier run.
  fs::remove_all(dir);
  fs::create_directories(dir / "user_data" / "story");
  fs::create_directories(dir / "user_data" / "challenge");
  fs::create_directories(dir / "user_data" / "free");
  // The project's data folders are linked, not copied: relative paths find them, while files saved
  // under user_data stay in the scratch folder.
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "bmp", dir / "bmp");
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "wave", dir / "wave");
  fs::create_directory_symlink(fs::path(TESSALY_PROJECT_DIR) / "bgm", dir / "bgm");
  fs::current_path(dir);
  m_strPath = dir.string();
}

// The scenes go while their folder is still current. The old folder is made current before the
// removal, since Windows does not delete a folder in use. Removal deletes the links and not what
// they point to, and the error code keeps a failure from throwing out of the destructor.
cSceneFolder::~cSceneFolder() {
  namespace fs = std::filesystem;
  g_SceneManager.DeleteScenes();
  fs::current_path(m_strOld);
  std::error_code ec;
  fs::remove_all(m_strPath, ec);
}
