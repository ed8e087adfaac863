// Picture instances: their place on the screen, their time, and the list
// the picture command keeps in step with the picture surfaces.
#include "game/stage/picture_run.h"

#include <algorithm>
#include <iterator>

#include "game/objects/cmd_hooks.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_scene.h"

namespace {
enum { FOR_FRAMES = 2 };
// Starts at 1, so that 0 can mean no picture was added.
int32_t s_nNextPictureTicket = 1;
// Cuts towards zero. Position and scroll are cut separately: 100.5 and 10.75 give 100 - 10 = 90,
// not 89.
int Trunc(double v) { return static_cast<int>(v); }
}  // namespace

// Expects a size that already includes the scale: scale itself only chooses between a plain and a
// stretching copy. The ticket is not touched.
void cPictureRun::Set(int index, double x, double y, int width, int height, int fixed, int front, int scale,
                      int displayTime, int frames, int pause, int idOn, int id) {
  m_nPicture = index;
  m_dX = x;
  m_dY = y;
  m_nW = width;
  m_nH = height;
  m_bScaled = scale != 100 ? 1 : 0;
  m_bFront = front;
  m_nDisplayTime = displayTime;
  m_nFramesLeft = frames;
  m_bPause = pause;
  m_bFixed = fixed;
  m_bId = idOn;
  m_nId = id;
  if (!fixed) return;
  // Keeps the difference of this moment, so later scrolling no longer moves the picture.
  m_nFixedX = Trunc(x) - Trunc(SceneScrollX().m_dPos);
  m_nFixedY = Trunc(y) - Trunc(SceneScrollY().m_dPos);
}

int cPictureRun::Draw(DDSURFACEDATA* target, DDSURFACEDATA* surface, int frozen) {
  // A picture of 2 frames is drawn twice and ends on the third call. Counting comes before the
  // surface test, so a picture without a bitmap still runs out.
  if (m_nDisplayTime == FOR_FRAMES && (m_bPause || !frozen) && --m_nFramesLeft < 0) return 1;
  const int x = m_bFixed ? m_nFixedX : Trunc(m_dX) - Trunc(SceneScrollX().m_dPos);
  const int y = m_bFixed ? m_nFixedY : Trunc(m_dY) - Trunc(SceneScrollY().m_dPos);
  if (!surface) return 0;
  // Stretches the whole surface to the picture's size.
  if (m_bScaled) DDBltEx(target, x, y, m_nW, m_nH, surface, 0, 0, surface->nWidth, surface->nHeight, 1);
  else DDBlt(target, x, y, m_nW, m_nH, surface, 0, 0, 1);
  return 0;
}

int DrawPicturePass(cPictureRun& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface, int freeze) {
  return picture.Draw(target, surface, freeze);
}

// ---- The picture command's list ------------------------------------------------------------

int PictureFind(int id) {
  if (!g_lpStageScene) return -1;
  int pos = 0;
  for (const cPictureRun& p : g_lpStageScene->m_PictureList) {
    if (p.m_bId && p.m_nId == id) return pos;
    ++pos;
  }
  return -1;
}

int PictureCount() { return g_lpStageScene ? static_cast<int>(g_lpStageScene->m_PictureList.size()) : 0; }

// Leaves the picture surfaces alone, so the same position has to be removed there too.
void PictureErase(int pos) {
  if (!g_lpStageScene || pos < 0 || pos >= PictureCount()) return;
  g_lpStageScene->m_PictureList.erase(std::next(g_lpStageScene->m_PictureList.begin(), pos));
}

int PictureInsert(int pos, const cPictureSetup& s) {
  if (!g_lpStageScene) return 0;
  std::list<cPictureRun>& list = g_lpStageScene->m_PictureList;
  cPictureRun p;
  p.Set(s.nIndex, s.nX, s.nY, s.nW, s.nH, s.bFollow, s.bFront, s.nScale, s.nDisplayTime, s.nFrames, s.bPause, s.bId,
        s.nId);
  p.m_nTicket = s_nNextPictureTicket++;
  // Past either end the picture goes to the nearest end: with 2 listed, 7 becomes 2.
  const int at = pos < 0 ? 0 : std::min(pos, static_cast<int>(list.size()));
  list.insert(std::next(list.begin(), at), p);
  return p.m_nTicket;
}

// A ticket that has already left the list removes nothing.
void PictureRemoveTicket(int ticket) {
  if (!g_lpStageScene) return;
  g_lpStageScene->m_PictureList.remove_if([ticket](const cPictureRun& p) { return p.m_nTicket == ticket; });
}

void PictureClear() {
  if (g_lpStageScene) g_lpStageScene->m_PictureList.clear();
}
