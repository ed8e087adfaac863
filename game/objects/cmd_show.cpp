// Commands that put things on the screen and may freeze the game while they
// are shown: messages, game waits, effects and pictures. A frozen game is a
// pause job: the game thread waits while the pause thread draws and reads
// the keys.
#include <cstdio>
#include <cstring>
#include <string>

#include "datamodel/database.h"
#include "foundation/bitmap_file.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/sysinfo.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"
#include "game/objects/status_ops.h"

namespace {

// The anchor modes of CalcShowPosition; a mode outside the named ones is placed like the screen
// centre.
enum eShowPos { SHOW_SCREEN_CENTRE = 0, SHOW_CHARA_CENTRE = 1, SHOW_HERO_CENTRE = 2, SHOW_SCREEN = 3, SHOW_STAGE = 4 };
enum eDisplayTime { UNTIL_KEY = 0, UNTIL_STAGE_END = 1, FOR_FRAMES = 2 };
enum eJobKind { JOB_GAME_WAIT = 0, JOB_MESSAGE = 1, JOB_EFFECT = 2, JOB_PICTURE = 3 };
enum { SE_MESSAGE_OPEN = 11 };

// Frames before the advance key counts for a message that opens the run.
constexpr int kMessageKeyDelay = 10;

// Drops the fraction, so positions are built from whole pixels.
int ScrollPos(const cScrollAxis& a) { return static_cast<int>(a.m_dPos); }

// Adds the scroll position to the image's centre, which gives stage pixels like the other anchors
// of CalcShowPosition.
cShowPos ImageCentre(const cChara& c) {
  return {c.m_rcImage.left + (c.m_nImageW >> 1) + ScrollPos(SceneScrollX()),
          c.m_rcImage.top + (c.m_nImageH >> 1) + ScrollPos(SceneScrollY())};
}

// A paused display whose time is "until the stage ends" would freeze the
// game for good; such a display is shown without the pause.
bool PauseApplies(int displayTime) { return displayTime == UNTIL_KEY || displayTime == FOR_FRAMES; }

// The picture surface goes to system memory on DirectDraw when the video
// memory runs short, and always for a picture DirectDraw has to stretch.
int PictureInSystemMemory(int scale) {
  if (!DDIsDirectDraw()) return 0;
  if (scale != 100 && !g_nDDVideoStretch) return 1;
  int free = 0;
  int total = 0;
  GetVideoMemoryMB(&free, &total);
  // True when less than a fifth of the video memory is free: 19 of 100 MB gives 95 < 100, while 20
  // gives 100 and stays in video memory. A total of 0 counts as unknown and does not force system
  // memory.
  return total != 0 && free * 5 < total ? 1 : 0;
}

// Stops at the end of the list, so a position equal to the size gives end() and an insert there
// appends.
template <class List>
typename List::iterator At(List& list, int pos) {
  auto it = list.begin();
  for (int i = 0; i < pos && it != list.end(); ++i) ++it;
  return it;
}

// Surfaces, their infos and the picture entries match by position, so all three lists are emptied
// together. The surfaces are released before their records are dropped.
void ClearPictures() {
  cSurfaceList& surfaces = ScenePictureSurfaces();
  DDReleaseSurfaceList(surfaces);
  surfaces.clear();
  ScenePictureInfos().clear();
  PictureClear();
}

}  // namespace

// Gives the top left corner in stage pixels. The centre modes take off half the size: in the
// screen centre with scroll 100 and width 64, x is 100 + 320 - 32 = 388. The cell modes count
// cells of 32 pixels from the corner and ignore the size.
cShowPos CalcShowPosition(const cChara& chara, int mode, int cellX, int cellY, int dx, int dy, int w, int h) {
  const cScrollAxis& ax = SceneScrollX();
  const cScrollAxis& ay = SceneScrollY();
  const int hw = w >> 1;
  const int hh = h >> 1;
  switch (mode) {
    case SHOW_CHARA_CENTRE:
    case SHOW_HERO_CENTRE: {
      // Without a hero the display falls back to the character that runs the command.
      const cChara* who = mode == SHOW_HERO_CENTRE && Player1Hero() ? Player1Hero() : &chara;
      const cShowPos c = ImageCentre(*who);
      return {c.x - hw + dx, c.y - hh + dy};
    }
    case SHOW_SCREEN: return {ScrollPos(ax) + cellX * 32 + dx, ScrollPos(ay) + cellY * 32 + dy};
    // Cells are counted inside the margin, and the scroll plays no part: cell 2 with a margin of 1
    // starts at pixel 96.
    case SHOW_STAGE: return {(cellX + ax.m_nMargin) * 32 + dx, (cellY + ay.m_nMargin) * 32 + dy};
    default: return {dx + ScrollPos(ax) + 320 - hw, dy + ScrollPos(ay) + 240 - hh};
  }
}

cJobWait MakeJobWait(int kind, int key, int frames, int consecutive) {
  cJobWait w;
  w.nKind = kind;
  w.bWaitKey = key;
  w.nFrames = frames;
  w.nFifth = 0;
  // The delay applies only to a message that waits for a key and does not follow another one.
  w.nDelay = key && kind == JOB_MESSAGE && !consecutive ? kMessageKeyDelay : 0;
  return w;
}

// ---- "メッセージ" --------------------------------------------------------------------

void ShowMessage(cChara& chara, const cEdCommand& c, int consecutive) {
  if (SceneQuitRequested()) return;
  const int idOn = CmdParam(c, 12);
  const int erase = CmdParam(c, 15);

  cMsgSetup s;
  s.nKind = 1;
  s.strText = c.m_Text;
  s.nPosition = CmdParam(c, 0);
  s.nCellX = CmdParam(c, 1);
  s.nCellY = CmdParam(c, 2);
  s.nOffsetX = CmdParam(c, 3);
  s.nOffsetY = CmdParam(c, 4);
  s.bAutoAdjust = CmdParam(c, 5);
  s.nDisplayTime = CmdParam(c, 6);
  // Parameter 17 forces a single frame; otherwise tenths of a second become frames, so 5 gives 30.
  s.nFrames = CmdParam(c, 17) ? 1 : CmdParam(c, 7) * 6;
  s.bPause = CmdParam(c, 8);
  s.bVariables = CmdParam(c, 9);
  s.bFollow = CmdParam(c, 10);
  s.bAutoUpdate = CmdParam(c, 11);
  s.bId = idOn;
  s.nId = CmdParam(c, 13);
  s.bFrame = CmdParam(c, 14);
  s.nInterval = CmdParam(c, 16);
  s.bConsecutive = consecutive;
  // The owner is stored as a serial, not as a pointer: the running character for positions 1 to 3,
  // the hero for 4 to 6, or 0 if there is no hero.
  if (s.nPosition >= 1 && s.nPosition <= 3) {
    s.nOwner = chara.m_nSerial;
  } else if (s.nPosition >= 4 && s.nPosition <= 6) {
    const cChara* hero = Player1Hero();
    s.nOwner = hero ? hero->m_nSerial : 0;
  }

  // "メッセージIDが非設定なら消去は失敗"
  const int found = idOn ? MsgWindowFind(s.nId) : -1;
  // An erase never opens a window, even when no window has the ID.
  if (erase) {
    if (found >= 0) MsgWindowRemoveAt(found);
    return;
  }
  int ticket = 0;
  if (found >= 0 && MsgWindowFits(found, s)) {
    ticket = MsgWindowReuse(found, s);
  } else if (found >= 0) {
    // The new window goes in where the old one stood, so the order of the windows does not change.
    MsgWindowRemoveAt(found);
    ticket = MsgWindowInsert(found, s);
  } else {
    ticket = MsgWindowInsert(MsgWindowCount(), s);
  }

  // Without a pause the window stays in the list and the flow goes on.
  if (!s.bPause || !PauseApplies(s.nDisplayTime)) return;
  if (s.nDisplayTime == UNTIL_KEY) {
    // The opening sound belongs to the first message of a run; messages that follow it stay
    // silent.
    if (!consecutive) PlaySe(SE_MESSAGE_OPEN);
    SceneRunPauseJob(MakeJobWait(JOB_MESSAGE, 1, 0, consecutive), 1);
  } else {
    SceneRunPauseJob(MakeJobWait(JOB_MESSAGE, 0, s.nFrames, consecutive), 1);
  }
  // Removed by ticket rather than by index, since positions in the list may have changed during
  // the pause job.
  MsgWindowRemoveTicket(ticket);
}

// m_bMessageWait is set by StepFlow when a waiting message has finished, so the second of two
// messages in a row arrives here as consecutive.
void CmdMessage(cChara& chara, cCmdRun& rc) {
  const cFlowRun* flow = FlowContext().lpFlow;
  ShowMessage(chara, *rc.m_lpCmd, flow ? flow->m_bMessageWait : 0);
}

// ---- "ゲームウエイト" ------------------------------------------------------------------

void CmdGameWait(cChara&, cCmdRun& rc) {
  // Tenths of a second to frames: 10 gives 60.
  const int frames = CmdParam(*rc.m_lpCmd, 0) * 6;
  // A window that draws nothing keeps the pause job's frames in the list.
  cMsgSetup s;
  s.nKind = 0;
  s.nDisplayTime = FOR_FRAMES;
  s.nFrames = frames;
  s.bPause = 1;
  s.bFollow = 1;
  const int ticket = MsgWindowInsert(MsgWindowCount(), s);
  SceneRunPauseJob(MakeJobWait(JOB_GAME_WAIT, 0, frames, 0), 0);
  MsgWindowRemoveTicket(ticket);
}

// ---- "エフェクトの実行" ----------------------------------------------------------------

void CmdEffect(cChara& chara, cCmdRun& rc) {
  if (SceneQuitRequested()) return;
  const cEdCommand& c = *rc.m_lpCmd;
  const int index = CmdParam(c, 0);
  // Index 0 is not an effect but the order to clear the effects.
  if (index == 0) {
    SceneClearEffects();
    return;
  }
  const cDbEffect& e = Database.m_Effect.At(index);
  const int scale = CmdParam(c, 6);
  // The size is scaled before the position is worked out, because the centre modes subtract half
  // of the scaled size.
  const int w = PercentOf(e.m_CellWidth, scale);
  const int h = PercentOf(e.m_CellHeight, scale);
  const cShowPos p =
      CalcShowPosition(chara, CmdParam(c, 1), CmdParam(c, 2), CmdParam(c, 3), CmdParam(c, 4), CmdParam(c, 5), w, h);
  const int pause = CmdParam(c, 7);
  SceneAddEffect(index, p.x, p.y, w, h, pause);
  if (!pause) return;
  int frames = 0;
  // The pause lasts as long as the effect's frames together: frame times 2 and 3 give 12 + 18 = 30
  // frames.
  for (const cDbEffectFrame& f : e.m_Frames) frames += f.m_Time * 6;
  SceneRunPauseJob(MakeJobWait(JOB_EFFECT, 0, frames, 0), 0);
}

// ---- "ピクチャーの表示" ----------------------------------------------------------------

void CmdPicture(cChara& chara, cCmdRun& rc) {
  if (SceneQuitRequested()) return;
  const cEdCommand& c = *rc.m_lpCmd;
  const int index = CmdParam(c, 0);
  const int idOn = CmdParam(c, 12);
  const int id = CmdParam(c, 13);
  // "ピクチャーの消去(ID非設定なら全消去)"
  if (index == 0 && !idOn) {
    ClearPictures();
    return;
  }
  cSurfaceList& surfaces = ScenePictureSurfaces();
  cSurfaceInfoList& infos = ScenePictureInfos();
  int pos = -1;
  // A picture with an ID replaces the one already shown under it. The old surface, info and entry
  // are taken out at one position, and the new ones go in there, so the drawing order is kept.
  // With index 0 the command only erases.
  if (idOn) {
    const int found = PictureFind(id);
    if (found >= 0) {
      DDRemoveSurface(surfaces, infos, &*At(surfaces, found));
      PictureErase(found);
      if (index == 0) return;
      pos = found;
    } else if (index == 0) {
      return;
    }
  }

  // Index 0 has returned on every path above, so a real picture is looked up here.
  const cDbPicture& entry = Database.m_Picture.At(index);
  const int scale = CmdParam(c, 7);
  DDSURFACEINFO info{};
  snprintf(info.szFileName, sizeof(info.szFileName), "%s", entry.m_File.c_str());
  info.bColorKey = 1;
  info.bSystemMemory = PictureInSystemMemory(scale);
  const int at = pos >= 0 ? pos : static_cast<int>(surfaces.size());
  // sd is used again after the pause job, so cSurfaceList must be a container whose elements keep
  // their address while others are added or removed.
  DDSURFACEDATA& sd = *surfaces.insert(At(surfaces, at), DDSURFACEDATA{});
  infos.insert(At(infos, at), info);
  const int code =
      DDCreateSurfaceFromFile(&sd, info.szFileName, 1, g_nBpp, info.bSystemMemory, info.nMemoryType, 0, 0, 0, 0, 0);
  // On failure the surface and info records are taken out again. The picture entry does not exist
  // yet, so the three lists still match. The program is then told to close.
  if (!DDCheckSurfaceResult(code)) {
    DDRemoveSurface(surfaces, infos, &sd);
    ErrorBoxF(BitmapFailureText(info.szFileName, "%s 読み込み失敗！"), info.szFileName);
    WriteLogF("%s 読み込み失敗！", info.szFileName);
    CloseMainWindow(CLOSE_POST);
    return;
  }

  cPictureSetup s;
  s.nIndex = index;
  // Taken from the loaded surface, so this has to follow the loading.
  s.nW = PercentOf(sd.nWidth, scale);
  s.nH = PercentOf(sd.nHeight, scale);
  const cShowPos p = CalcShowPosition(chara, CmdParam(c, 1), CmdParam(c, 2), CmdParam(c, 3), CmdParam(c, 4),
                                      CmdParam(c, 5), s.nW, s.nH);
  s.nX = p.x;
  s.nY = p.y;
  s.bFollow = CmdParam(c, 11);
  s.bFront = CmdParam(c, 6);
  s.nScale = scale;
  s.nDisplayTime = CmdParam(c, 8);
  s.nFrames = CmdParam(c, 14) ? 1 : CmdParam(c, 9) * 6;
  s.bPause = CmdParam(c, 10);
  s.bId = idOn;
  s.nId = id;
  // Uses the same position as the surface and its info, which keeps the three lists in step.
  const int ticket = PictureInsert(at, s);

  // An unpaused picture stays in the lists after the command ends.
  if (!s.bPause || !PauseApplies(s.nDisplayTime)) return;
  if (s.nDisplayTime == UNTIL_KEY)
    SceneRunPauseJob(MakeJobWait(JOB_PICTURE, 1, 0, 0), 0);
  else
    SceneRunPauseJob(MakeJobWait(JOB_PICTURE, 0, s.nFrames, 0), 0);
  // The shown picture and its own surface, wherever the job's drawing left them.
  DDRemoveSurface(surfaces, infos, &sd);
  PictureRemoveTicket(ticket);
}
