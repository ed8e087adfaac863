// Message texts of arbitrary bytes: the first byte chooses the window's
// options and font, the rest is the text. The tags are expanded, the window
// measured, given a surface, rendered and drawn a few frames on the null
// back end, and its surface goes back to the pool.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/shell/game_globals.h"
#include "game/shell/save_data.h"
#include "game/stage/msg_window_list.h"
#include "game/stage/stage_scene.h"
#include "game/stage/tests/stage_fixture.h"
#include "media/font_base.h"

namespace {
// A window wider than the screen many times over says nothing more.
constexpr size_t kMaxText = 4096;
const int32_t kValues[] = {0, 7, -7, 12345, INT_MAX, INT_MIN, 1000000000, -1};

cStageScene* Scene() {
  static cStageScene* s_lpScene = [] {
    ResetPlayGlobals();
    DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount);
    auto* scene = new cStageScene();
    g_lpStageScene = scene;
    UseStage(MakeStage(40, 20, 2, 5));
    scene->SetStage(0, 1);
    for (size_t i = 0; i < g_Progress.m_vCommonVar.size(); ++i)
      g_Progress.m_vCommonVar[i] = kValues[i % (sizeof kValues / sizeof kValues[0])];
    for (size_t i = 0; i < scene->m_vStageVar.size(); ++i)
      scene->m_vStageVar[i] = kValues[(i + 3) % (sizeof kValues / sizeof kValues[0])];
    return scene;
  }();
  return s_lpScene;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cStageScene* scene = Scene();
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kMaxText));
  // The game's texts end at their first zero byte.
  text.resize(strnlen(text.c_str(), text.size()));

  std::string expanded = text;
  cMsgWindow::ExpandVariables(expanded);
  if (text.find('#') == std::string::npos && expanded != text) abort();

  FONTINFO info[kFontCount];
  SetDefaultFontInfo(info);
  if (flags & 0x80) info[1].nPitch = 0;  // proportional: measured by its extents
  g_Fonts[1].Create(&info[1], nullptr, nullptr);

  cMsgWindowSetup s;
  s.nKind = MSGKIND_TEXT;
  s.strText = text;
  s.bVariables = flags & 1;
  s.bFrame = (flags >> 1) & 1;
  s.bAutoAdjust = (flags >> 2) & 1;
  s.bFollow = (flags >> 3) & 1;
  s.nPosition = (flags >> 4) & 7;
  s.nDisplayTime = MSGTIME_FRAMES;
  s.nFrames = 12;
  s.bAutoUpdate = 1;
  s.nInterval = 1;
  {
    cMsgWindow win(s);
    if (win.m_nWidth < 2 || win.m_nHeight < 2) abort();
    for (int f = 0; f < 12; ++f) {
      ++scene->m_nFrame;
      if (win.Draw(&BackBuffer, f & 1)) break;
    }
    win.ReleaseSurface();
  }
  if (!Off_Msg.empty() || !Off_MsgInfos.empty()) abort();
  return 0;
}
