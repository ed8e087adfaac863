#include "game/shell/frame_trace.h"

#include <windows.h>

#include <cstdio>

#include "game/shell/scene.h"
#include "media/menu_cursor.h"

namespace {

// Step names in the order of each scene's step table (fade-in first, exit
// last), indexed by scene id.
struct cSceneNames {
  const char* lpName;
  const char* const* lpSteps;
  int nSteps;
};
constexpr const char* kTitleSteps[] = {"fadein", "menu", "slots", "exit"};
constexpr const char* kMapSteps[] = {"fadein", "walk", "confirm", "exit"};
constexpr const char* kMenuSteps[] = {"fadein", "menu", "save", "autosave", "back", "totitle", "exit"};
constexpr const char* kChallengeSteps[] = {"fadein", "select", "exit"};
constexpr const char* kStageSteps[] = {"fadein", "banner", "play", "pause", "clear", "retry", "gameover", "exit"};
constexpr const char* kOptionSteps[] = {"fadein", "options", "exit"};
template <int N>
constexpr cSceneNames Names(const char* name, const char* const (&steps)[N]) {
  return {name, steps, N};
}
constexpr cSceneNames kScenes[kSceneCount] = {
    Names("title", kTitleSteps),         Names("map", kMapSteps),     Names("menu", kMenuSteps),
    Names("challenge", kChallengeSteps), Names("stage", kStageSteps), Names("option", kOptionSteps)};

// INVALID_HANDLE_VALUE while the variable has not been read, null without it.
HANDLE s_hFile = INVALID_HANDLE_VALUE;
uint32_t s_nFrames = 0;

HANDLE OpenTrace() {
  char path[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA("TESSALY_FRAMES", path, sizeof(path));
  if (n == 0 || n >= sizeof(path)) return nullptr;
  // The test reads, and may delete, the file while the game writes it.
  HANDLE h = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

}  // namespace

cTracedFrame TracedFrame() {
  const int32_t scene = g_SceneManager.m_nScene;
  const cScene* current = g_SceneManager.GetScene(scene);
  const int32_t row = g_MenuCursor.m_lpCur ? g_MenuCursor.m_lpCur->nRow : -1;
  // A scene not entered yet enters and fades in within the frame.
  if (!current || current->m_nStep < 0) return {scene, 0, 0, row};
  return {scene, current->m_nStep, current->m_nSubStep, row};
}

void TraceFrame(const cTracedFrame& start) {
  if (s_hFile == INVALID_HANDLE_VALUE) s_hFile = OpenTrace();
  if (!s_hFile) return;
  ++s_nFrames;
  char step[12];
  const char* scene = "?";
  const char* stepName = step;
  snprintf(step, sizeof(step), "%d", static_cast<int>(start.nStep));
  if (start.nScene >= 0 && start.nScene < kSceneCount) {
    const cSceneNames& names = kScenes[start.nScene];
    scene = names.lpName;
    if (start.nStep < names.nSteps) stepName = names.lpSteps[start.nStep];
  }
  char line[80];
  const int n = snprintf(line, sizeof(line), "%u %s %s %d %d\n", static_cast<unsigned>(s_nFrames), scene, stepName,
                         static_cast<int>(start.nSubStep), static_cast<int>(start.nRow));
  if (n <= 0 || n >= static_cast<int>(sizeof(line))) return;
  // One write per line: a reader sees whole lines or a line still missing its end.
  DWORD written = 0;
  WriteFile(s_hFile, line, static_cast<DWORD>(n), &written, nullptr);
}
