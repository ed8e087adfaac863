/*
 * Backs the command hooks with one global record, g_Cmd, so handlers can run without a real stage.
 * Most hooks note their arguments or count the call, and answer from a field the test set
 * beforehand. Windows and pictures live in vectors, so positions shift on insert and erase while a
 * ticket stays with its entry. Windows, icons and pictures draw tickets from one shared counter.
 * The record outlives a test, so ResetCmdDouble must run between tests.
 */
#include "game/objects/tests/cmd_double.h"

#include <algorithm>

cCmdDouble g_Cmd;

void ResetCmdDouble() {
  // Released while the list still names the surfaces; the assignment below replaces the list.
  DDReleaseSurfaceList(g_Cmd.PictureSurfaces);
  // Restores the defaults: tickets and surface numbers count from 1 again, and callbacks that
  // captured a test's locals are dropped.
  g_Cmd = cCmdDouble();
}

cShot* CmdFakeShot(int n) {
  // Distinct bytes of a static array give 16 different addresses that stay the same across resets.
  static char s_Shots[16];
  return reinterpret_cast<cShot*>(&s_Shots[n]);
}

int CmdFakeShotIndex(const cShot* shot) {
  // Compares addresses, so a pointer that CmdFakeShot did not hand out gives -1, which at() in the
  // shot hooks then rejects by throwing.
  for (int i = 0; i < 16; ++i)
    if (CmdFakeShot(i) == shot) return i;
  return -1;
}

namespace {

int WindowAt(int ticket) {
  for (size_t i = 0; i < g_Cmd.Windows.size(); ++i)
    if (g_Cmd.Windows[i].nTicket == ticket) return static_cast<int>(i);
  return -1;
}

void RemoveWindow(size_t i) {
  // Surface 0 means the window took none from the pool, so nothing is returned for it. The number
  // has to be read before the erase.
  if (g_Cmd.Windows[i].nSurface) g_Cmd.FreedSurfaces.push_back(g_Cmd.Windows[i].nSurface);
  g_Cmd.Windows.erase(g_Cmd.Windows.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// ---- Stage scene --------------------------------------------------------------------------

int SceneQuitRequested() { return g_Cmd.bQuit; }
int SceneNoTimeLimit() { return g_Cmd.bNoTimeLimit; }
// Goes to g_Play, not g_Cmd, so tests look for the request there.
void SceneSetStageEndRequest(int request) { g_Play.nStageEndRequest = request; }
void SceneSetNextStage(int number, const std::string& name) {
  g_Cmd.nNextStage = number;
  g_Cmd.strNextStage = name;
}
std::list<cChara*>& SceneFactionCharas(int faction) { return g_Cmd.Factions.At(faction); }
// The conditions are not evaluated: the test decides the answer, and the count shows whether the
// handler asked.
int SceneCheckCondList(const cCheckedVector<cCond>&, int, cChara&) {
  ++g_Cmd.nCondListChecks;
  return g_Cmd.bCondListHolds;
}
int SceneIsPlaceBlocked(cChara& chara) { return g_Cmd.IsBlocked(chara); }
int SceneStartScrEffect(int id, int mode, int loop) {
  // One flat list with three numbers per start, so the second start fills entries 3 to 5.
  g_Cmd.ScrEffects.insert(g_Cmd.ScrEffects.end(), {id, mode, loop});
  return g_Cmd.bScrEffectRuns;
}
void SceneSetScreenColour(const cEdCommand&) { ++g_Cmd.nScreenColours; }
void PlayStageBgm(int bgm, int loop) { g_Cmd.Bgm.emplace_back(bgm, loop); }

// ---- Shots and summons --------------------------------------------------------------------

void SceneFireShots(cChara& user, cCmdRun&, const cEdShot&) { g_Cmd.Volleys.push_back({11, &user}); }
void SummonBlocks(cChara& user, cCmdRun&, const cEdShot&) { g_Cmd.Volleys.push_back({13, &user}); }
void SummonCharas(cChara& user, cCmdRun&, const cEdShot&) { g_Cmd.Volleys.push_back({14, &user}); }
void SummonItems(cChara& user, cCmdRun&, const cEdShot&) { g_Cmd.Volleys.push_back({15, &user}); }
void SceneAddSword(cChara&, const cEdCommand&, int width, int height) { g_Cmd.Swords.emplace_back(width, height); }
void SceneRemoveFactionShots(int faction, int onScreenOnly) {
  g_Cmd.FactionShotRemovals.emplace_back(faction, onScreenOnly);
}
int ShotIsActive(const cShot& shot) { return g_Cmd.Shots.at(static_cast<size_t>(CmdFakeShotIndex(&shot))).bActive; }
int SceneRemoveShot(cShot& shot) {
  const int n = CmdFakeShotIndex(&shot);
  // Runs before the shot is marked, so a test can look at the characters as they are at the moment
  // of removal.
  if (g_Cmd.OnShotRemoved) g_Cmd.OnShotRemoved(n);
  cFakeShot& s = g_Cmd.Shots.at(static_cast<size_t>(n));
  // While shots are being walked, 0 reports that the shot still exists and its owner must keep the
  // link; 1 reports it gone.
  if (g_Cmd.bWalkingShots) {
    s.bFlagged = 1;
    return 0;
  }
  s.bErased = 1;
  return 1;
}

// ---- Player 1's hero -----------------------------------------------------------------------

void HeroSetFlying(cChara&, int on) { g_Cmd.FlyingSwitches.push_back(on); }
void HeroRebuildSize(cChara&) { ++g_Cmd.nSizeRebuilds; }
int HeroRunItemEffects(int palette, int index) {
  g_Cmd.ItemEffects.emplace_back(palette, index);
  return g_Cmd.nItemResult;
}
cArrangeList& HeroItemArrangeList() { return g_Cmd.ItemArranges; }

// ---- Progress ------------------------------------------------------------------------------

int ProgressStageNumber() { return g_Cmd.nStageNumber; }
void ProgressSetMapPosition(int x, int y, int facing) { g_Cmd.MapPosition = {x, y, facing}; }
void ProgressSetStartOverride(int on, int x, int y, int facing) { g_Cmd.StartOverride = {on, x, y, facing}; }

// ---- Message windows: the text's length stands for its measured size -------------------------

int MsgWindowFind(int id) {
  // A window set up without bId is passed over even if its nId happens to match.
  for (size_t i = 0; i < g_Cmd.Windows.size(); ++i)
    if (g_Cmd.Windows[i].Setup.bId && g_Cmd.Windows[i].Setup.nId == id) return static_cast<int>(i);
  return -1;
}
int MsgWindowCount() { return static_cast<int>(g_Cmd.Windows.size()); }
int MsgWindowFits(int pos, const cMsgSetup& setup) {
  return g_Cmd.Windows.at(static_cast<size_t>(pos)).Setup.strText.size() == setup.strText.size();
}
int MsgWindowReuse(int pos, const cMsgSetup& setup) {
  cFakeWindow& w = g_Cmd.Windows.at(static_cast<size_t>(pos));
  // The ticket and surface stay, so a reuse can be told from a removal followed by an insert.
  w.Setup = setup;
  ++w.nSetups;
  return w.nTicket;
}
int MsgWindowInsert(int pos, const cMsgSetup& setup) {
  // Kind 1 alone draws a surface number; other kinds get 0 and leave that counter alone.
  cFakeWindow w{g_Cmd.nNextTicket++, setup, setup.nKind == 1 ? g_Cmd.nNextSurface++ : 0, 1};
  // Clamps the position to the list: with 2 windows, -1 inserts at 0 and 9 at 2, the end.
  const size_t at = std::min(static_cast<size_t>(std::max(pos, 0)), g_Cmd.Windows.size());
  g_Cmd.Windows.insert(g_Cmd.Windows.begin() + static_cast<std::ptrdiff_t>(at), w);
  return w.nTicket;
}
void MsgWindowRemoveAt(int pos) { RemoveWindow(static_cast<size_t>(pos)); }
int MsgWindowAddIcon(int kind, int graphicKind, int graphic, int graphicExtra) {
  g_Cmd.Icons.push_back({kind, graphicKind, graphic, graphicExtra});
  // Uses up a ticket without adding a window, so removing by this ticket finds nothing.
  return g_Cmd.nNextTicket++;
}
void MsgWindowRemoveTicket(int ticket) {
  const int i = WindowAt(ticket);
  if (i >= 0) RemoveWindow(static_cast<size_t>(i));
}

// ---- Effects and pictures -------------------------------------------------------------------

void SceneClearEffects() {
  ++g_Cmd.nEffectClears;
  g_Cmd.Effects.clear();
}
void SceneAddEffect(int index, int x, int y, int w, int h, int pause) {
  g_Cmd.Effects.push_back({index, x, y, w, h, pause});
}
cSurfaceList& ScenePictureSurfaces() { return g_Cmd.PictureSurfaces; }
cSurfaceInfoList& ScenePictureInfos() { return g_Cmd.PictureInfos; }
int PictureFind(int id) {
  for (size_t i = 0; i < g_Cmd.Pictures.size(); ++i)
    if (g_Cmd.Pictures[i].Setup.bId && g_Cmd.Pictures[i].Setup.nId == id) return static_cast<int>(i);
  return -1;
}
int PictureCount() { return static_cast<int>(g_Cmd.Pictures.size()); }
void PictureErase(int pos) { g_Cmd.Pictures.erase(g_Cmd.Pictures.begin() + pos); }
int PictureInsert(int pos, const cPictureSetup& setup) {
  const size_t at = std::min(static_cast<size_t>(std::max(pos, 0)), g_Cmd.Pictures.size());
  // The counter is read here and advanced in the return, so the stored and returned tickets agree.
  g_Cmd.Pictures.insert(g_Cmd.Pictures.begin() + static_cast<std::ptrdiff_t>(at), {g_Cmd.nNextTicket, setup});
  return g_Cmd.nNextTicket++;
}
void PictureRemoveTicket(int ticket) {
  for (size_t i = 0; i < g_Cmd.Pictures.size(); ++i)
    if (g_Cmd.Pictures[i].nTicket == ticket) {
      g_Cmd.Pictures.erase(g_Cmd.Pictures.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}
void PictureClear() { g_Cmd.Pictures.clear(); }

void SceneRunPauseJob(const cJobWait& wait, int postMessage) {
  // Recorded first, so DuringJob already finds the job in the list.
  g_Cmd.Jobs.push_back({wait, postMessage});
  if (g_Cmd.DuringJob) g_Cmd.DuringJob();
}

// ---- Shell ---------------------------------------------------------------------------------

void PlaySe(int n) { g_Cmd.Se.push_back(n); }
void PlayDbSe(int16_t n) {
  if (n != 0) g_Cmd.DbSe.push_back(n);
}
