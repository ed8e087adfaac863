/*
 * Adds, finds, replaces, draws and removes the message windows of the current stage scene; without
 * a scene the entries do nothing or return 0 or -1. A window has no destructor that gives its
 * surface back, so a removal by position or ticket releases the surface before erasing the node,
 * and Draw has done so itself when it returns 1. Positions shift as windows come and go, while a
 * ticket names one window until it is erased.
 */
#include "game/stage/msg_window_list.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/objects/play_hooks.h"
#include "game/shell/game_globals.h"
#include "game/stage/stage_jobs.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {

// Tickets count up for the whole run; they only have to differ while listed.
int32_t s_nNextTicket = 1;

std::list<cMsgWindow>* Windows() { return g_lpStageScene ? &g_lpStageScene->m_MsgWindowList : nullptr; }

// A position out of range gives end(), which the callers test before use.
std::list<cMsgWindow>::iterator NodeAt(std::list<cMsgWindow>& list, int pos) {
  if (pos < 0 || pos >= static_cast<int>(list.size())) return list.end();
  return std::next(list.begin(), pos);
}

cMsgWindowSetup FromCommand(const cMsgSetup& setup) {
  cMsgWindowSetup s;
  static_cast<cMsgSetup&>(s) = setup;
  return s;
}

void DrawListPass(cStageScene& scene, int freeze) { DrawMsgWindows(scene, freeze); }

}  // namespace

void ClearMsgWindows(std::list<cMsgWindow>& list) {
  // The windows go first, because their surface pointers would dangle once the pool is emptied.
  list.clear();
  DDReleaseSurfaceList(Off_Msg);
  Off_Msg.clear();
  Off_MsgInfos.clear();
}

void DrawMsgWindows(cStageScene& scene, int freeze) {
  std::list<cMsgWindow>& list = scene.m_MsgWindowList;
  for (auto it = list.begin(); it != list.end();) {
    // The erase hands back the next node, so the loop survives a window leaving.
    if (it->Draw(&BackBuffer, freeze)) it = list.erase(it);
    else ++it;
  }
}

void InstallMsgWindowPasses(cStagePasses& passes) {
  passes.lpfnDrawMsgWindows = DrawListPass;
  passes.lpfnRunJob = RunStageJob;
}

int MsgWindowAddIcon(int kind, int graphicKind, int graphic, int graphicExtra) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return 0;
  cMsgWindowSetup s;
  s.nKind = kind;
  s.nGraphicKind = graphicKind;
  s.nGraphic = graphic;
  s.nGraphicExtra = graphicExtra;
  s.nPosition = MSGPOS_ABOVE_HERO;
  s.nDisplayTime = MSGTIME_FRAMES;
  s.nFrames = 30;
  s.bFollow = 1;
  // The life icon must count down while its own pause job holds play still.
  s.bPause = kind == MSGKIND_LIFE ? 1 : 0;
  const cChara* hero = Player1Hero();
  s.nOwner = hero ? hero->m_nSerial : 0;
  list->emplace_back(s);
  list->back().m_nTicket = s_nNextTicket++;
  return list->back().m_nTicket;
}

void ShowExtraLifeIcon() {
  if (!g_lpStageScene || g_lpStageScene->m_bQuit) return;
  const int ticket = MsgWindowAddIcon(MSGKIND_LIFE, 0, 0, 0);
  cJobWait wait;
  wait.nKind = 4;
  wait.nFrames = 30;
  SceneRunPauseJob(wait, 1);
  // After 30 draws the icon has 0 frames left and is still listed; only a 31st draw would end it.
  MsgWindowRemoveTicket(ticket);
}

// ---- What the message commands reach --------------------------------------------------

int MsgWindowFind(int id) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return -1;
  int pos = 0;
  for (const cMsgWindow& w : *list) {
    if (w.m_bId && w.m_nId == id) return pos;
    ++pos;
  }
  return -1;
}

int MsgWindowCount() {
  std::list<cMsgWindow>* list = Windows();
  return list ? static_cast<int>(list->size()) : 0;
}

// Expands and measures the text just as Setup will. A 1 lets MsgWindowReuse keep the surface.
int MsgWindowFits(int pos, const cMsgSetup& setup) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return 0;
  const auto it = NodeAt(*list, pos);
  if (it == list->end()) return 0;
  std::string text = setup.strText;
  if (setup.bVariables) cMsgWindow::ExpandVariables(text);
  int w = 0, h = 0;
  cMsgWindow::MeasureText(text.c_str(), &w, &h);
  // Only a text window with a surface can take the text in place.
  return it->m_nKind == MSGKIND_TEXT && it->m_lpSurface && w == it->m_nWidth && h == it->m_nHeight ? 1 : 0;
}

int MsgWindowReuse(int pos, const cMsgSetup& setup) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return 0;
  const auto it = NodeAt(*list, pos);
  if (it == list->end()) return 0;
  // Keeps the ticket and the surface, so MsgWindowFits has to agree first.
  it->Setup(FromCommand(setup), 1);
  return it->m_nTicket;
}

int MsgWindowInsert(int pos, const cMsgSetup& setup) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return 0;
  // Clamps into the list: with 3 windows, -2 becomes 0 and 9 becomes 3. The surface is still
  // appended to the pool, so the two orders may differ.
  const int at = pos < 0 ? 0 : std::min(pos, static_cast<int>(list->size()));
  const auto it = list->emplace(std::next(list->begin(), at), FromCommand(setup));
  it->m_nTicket = s_nNextTicket++;
  return it->m_nTicket;
}

void MsgWindowRemoveAt(int pos) {
  std::list<cMsgWindow>* list = Windows();
  if (!list) return;
  const auto it = NodeAt(*list, pos);
  if (it == list->end()) return;
  it->ReleaseSurface();
  list->erase(it);
}

void MsgWindowRemoveTicket(int ticket) {
  std::list<cMsgWindow>* list = Windows();
  // Tickets start at 1, and 0 is what an add without a scene returns.
  if (!list || ticket == 0) return;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->m_nTicket != ticket) continue;
    it->ReleaseSurface();
    list->erase(it);
    return;
  }
}
