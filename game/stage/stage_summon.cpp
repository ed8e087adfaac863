// The summon commands' volleys: where the formation of the command's shot
// record puts each object, and the scene's object creation at each point.
// Summons take the formation's points only: their speed, angles and clones
// play no part, and the shot formation adds them for shots.
#include <cmath>

#include "datamodel/globals.h"
#include "datamodel/shot.h"
#include "datamodel/system_data.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/input.h"
#include "game/objects/play_hooks.h"
#include "game/stage/stage_scene.h"

namespace {

constexpr double kK = 0.7071067811865476;  // the square root of one half
constexpr double kPi = 3.14159265358979323846;
constexpr int kScreenW = 640, kScreenH = 480;

enum eDirCode { DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7, DIR_UP_LEFT = 8, DIR_DOWN_LEFT = 9,
                DIR_UP_RIGHT = 10, DIR_DOWN_RIGHT = 11 };
enum eFormation { FORM_ROW = 0, FORM_COLUMN = 1, FORM_FAN = 2, FORM_THUNDER = 3, FORM_BURST = 4, FORM_RING = 5 };
enum eReference { REF_TARGET = 0, REF_HERO = 1, REF_SELF = 2 };
enum eSummonKind { SUMMON_BLOCK, SUMMON_CHARA, SUMMON_ITEM };

int Trunc(double v) { return static_cast<int>(v); }
double Rad(double deg) { return deg * kPi / 180.0; }

int ResolveDirection(int direction, const cChara& user) {
  const int front = user.m_bRight ? DIR_RIGHT : DIR_LEFT;
  switch (direction) {
    case 0: return front;
    case 1: return user.m_bRight ? DIR_LEFT : DIR_RIGHT;
    case 2: return DIR_LEFT;
    case 3: return DIR_RIGHT;
    case 4: return user.m_bRight ? DIR_DOWN : DIR_UP;
    case 5: return user.m_bRight ? DIR_UP : DIR_DOWN;
    case 6: return DIR_UP;
    case 7: return DIR_DOWN;
    case 8: return DIR_UP_LEFT;
    case 9: return DIR_DOWN_LEFT;
    case 10: return DIR_UP_RIGHT;
    case 11: return DIR_DOWN_RIGHT;
    case 12:
      switch (KeypadFromDirection(PlayerInput(0))) {
        case 4: return DIR_LEFT;
        case 6: return DIR_RIGHT;
        case 8: return DIR_UP;
        case 2: return DIR_DOWN;
        case 7: return DIR_UP_LEFT;
        case 1: return DIR_DOWN_LEFT;
        case 9: return DIR_UP_RIGHT;
        case 3: return DIR_DOWN_RIGHT;
        default: return front;
      }
    default: return front;  // outside the editor's list: as "前"
  }
}

int DirectionAngle(int code) {
  switch (code) {
    case DIR_RIGHT: return 180;
    case DIR_UP: return 90;
    case DIR_DOWN: return 270;
    case DIR_UP_LEFT: return 45;
    case DIR_DOWN_LEFT: return 315;
    case DIR_UP_RIGHT: return 135;
    case DIR_DOWN_RIGHT: return 225;
    default: return 0;
  }
}

// One summon volley: the user's screen box, the object size and the points.
class cSummonFormation {
 public:
  cSummonFormation(cChara& user, const cEdShot& shot, int w, int h)
      : m_User(user), m_Shot(shot), m_nW(w), m_nH(h) {
    user.CalcScreenRect();
    L = user.m_rcImage.left;
    T = user.m_rcImage.top;
    R = user.m_rcImage.right;
    B = user.m_rcImage.bottom;
    W = user.m_nImageW;
    H = user.m_nImageH;
    SX = Trunc(SceneScrollX().m_dPos);
    SY = Trunc(SceneScrollY().m_dPos);
    m_nDir = ResolveDirection(shot.m_Direction, user);
    m_nOffX = shot.m_OffsetX;
    m_nOffY = shot.m_OffsetY;
    if (user.m_bRight && shot.m_MirrorOffsetX) m_nOffX = -m_nOffX;
    if (user.m_bRight && shot.m_MirrorOffsetY) m_nOffY = -m_nOffY;
  }

  // Calls place(x, y) for every point of the formation, in creation order.
  template <class Place>
  void Run(Place place) {
    const int n = m_Shot.m_Count;
    const int S = m_Shot.m_FormationParams[0] * 16;
    int bx = 0, by = 0, stepX = 0, stepY = 0;
    switch (m_Shot.m_Formation) {
      case FORM_ROW:
        if (m_Shot.m_AimAtTarget && m_Shot.m_OffsetByAngle) RotatedRow(n, S, bx, by, stepX, stepY);
        else PlainRow(n, S, bx, by, stepX, stepY);
        return Line(n, bx, by, stepX, stepY, place);
      case FORM_COLUMN:
        Column(S, bx, by, stepX, stepY);
        return Line(n, bx, by, stepX, stepY, place);
      case FORM_FAN:
        if (m_Shot.m_AimAtTarget && m_Shot.m_OffsetByAngle) {
          RotateFirePoint(AimAngle(CentreX() + m_nOffX, CentreY() + m_nOffY), bx, by);
          bx += m_nOffX;
          by += m_nOffY;
        } else {
          PlainRow(1, S, bx, by, stepX, stepY);
        }
        return Line(n, bx, by, 0, 0, place);
      case FORM_THUNDER: return Thunder(n, S, place);
      case FORM_BURST:
        return Line(n, CentreX() - (m_nW >> 1) + m_nOffX, CentreY() - (m_nH >> 1) + m_nOffY, 0, 0, place);
      case FORM_RING: return Ring(n, place);
      default: return;
    }
  }

 private:
  int CentreX() const { return L + (W >> 1) + SX; }
  int CentreY() const { return T + (H >> 1) + SY; }

  template <class Place>
  void Line(int n, int x, int y, int stepX, int stepY, Place& place) {
    for (int i = 0; i < n; ++i) place(x + i * stepX, y + i * stepY);
  }

  // "直進A": a row across the direction, centred on the user (stage pixels,
  // offsets added).
  void PlainRow(int n, int S, int& bx, int& by, int& stepX, int& stepY) const {
    const int w = m_nW, h = m_nH;
    const int acrossY = T + (H >> 1) - ((n - 1) * S >> 1) - (n * h >> 1);
    const int acrossX = L + (W >> 1) - ((n - 1) * S >> 1) - (n * w >> 1);
    const double spanX = kK * (n - 1) * ((S >> 1) + (w >> 1));
    const double spanY = kK * (n - 1) * ((S >> 1) + (h >> 1));
    const int leftX = Trunc(L + (W >> 1) - kK * ((W >> 1) + (w >> 1) - 1) - (w >> 1));
    const int rightX = Trunc(L + (W >> 1) + kK * (W - (W >> 1) + (w >> 1)) - (w >> 1));
    const int upY = Trunc(T + (H >> 1) - kK * ((H >> 1) + (h >> 1)) - (h >> 1));
    const int downY = Trunc(T + (H >> 1) + kK * (H - (H >> 1) + (h >> 1)) - (h >> 1));
    const int diagX = Trunc(kK * (S + w)), diagY = Trunc(kK * (S + h));
    stepX = stepY = 0;
    switch (m_nDir) {
      case DIR_RIGHT: bx = R + 1; by = acrossY; stepY = S + h; break;
      case DIR_UP: bx = acrossX; by = T - h; stepX = S + w; break;
      case DIR_DOWN: bx = acrossX; by = B + 1; stepX = S + w; break;
      case DIR_UP_LEFT: bx = Trunc(leftX - spanX); by = Trunc(upY + spanY); stepX = diagX; stepY = -diagY; break;
      case DIR_DOWN_LEFT: bx = Trunc(leftX - spanX); by = Trunc(downY - spanY); stepX = diagX; stepY = diagY; break;
      case DIR_UP_RIGHT: bx = Trunc(rightX - spanX); by = Trunc(upY - spanY); stepX = diagX; stepY = diagY; break;
      case DIR_DOWN_RIGHT: bx = Trunc(rightX - spanX); by = Trunc(downY + spanY); stepX = diagX; stepY = -diagY; break;
      default: bx = L - w + 1; by = acrossY; stepY = S + h; break;
    }
    bx += SX + m_nOffX;
    by += SY + m_nOffY;
  }

  // "直進A" aimed with the fire position following the angle: the row turns
  // about the rotated fire point.
  void RotatedRow(int n, int S, int& bx, int& by, int& stepX, int& stepY) const {
    const int w = m_nW, h = m_nH;
    RotateFirePoint(AimAngle(CentreX() + m_nOffX, CentreY() + m_nOffY), bx, by);
    const double theta = Rad(AimAngle(bx + (w >> 1) + m_nOffX, by + (h >> 1) + m_nOffY));
    const double s = std::sin(theta), c = std::cos(theta);
    const double spanX = (n - 1) * ((S >> 1) + (w >> 1)), spanY = (n - 1) * ((S >> 1) + (h >> 1));
    const int sign = (s >= 0) == (c >= 0) ? 1 : -1;
    bx = Trunc(bx - sign * s * spanX);
    stepX = Trunc(sign * s * (S + w));
    by = Trunc(by + sign * c * spanY);
    stepY = Trunc(-sign * c * (S + h));
    bx += m_nOffX;
    by += m_nOffY;
  }

  // "直進B": a column standing on the user's bottom line.
  void Column(int S, int& bx, int& by, int& stepX, int& stepY) const {
    const int left = L - m_nW + 1, right = R + 1;
    switch (m_nDir) {
      case DIR_RIGHT: case DIR_UP_RIGHT: case DIR_DOWN_RIGHT: bx = right; break;
      case DIR_UP: case DIR_DOWN: bx = m_User.m_bRight ? right : left; break;
      default: bx = left; break;
    }
    by = B - m_nH + 1;
    stepX = 0;
    stepY = -(S + m_nH);
    bx += SX + m_nOffX;
    by += SY + m_nOffY;
  }

  const cChara* Reference() const {
    switch (m_Shot.m_AimOrigin) {
      case REF_TARGET: return m_User.m_vTarget.At(m_Shot.m_AimTarget);
      case REF_HERO: return Player1Hero();
      default: return &m_User;
    }
  }

  // "落雷": rows entering from the screen edge behind the direction, lined up
  // with the reference object.
  template <class Place>
  void Thunder(int n, int interval, Place& place) {
    const cChara* ref = Reference();
    if (!ref) return;
    const int w = m_nW, h = m_nH;
    const int pcx = ref->ImageCentreX(), pcy = ref->ImageCentreY();
    const int S = g_SystemData.m_CompatThunderShot ? 0 : interval;
    const int rows = m_Shot.m_FormationParams[1];
    const int c = m_Shot.m_FormationParams[2] * 16;
    const int f = (rows - 1) * c / 2;
    const int kc = Trunc(kK * c), kf = Trunc(kK * f);
    int x = 0, y = 0, stepX = 0, stepY = 0, rowX = 0, rowY = 0, shiftX = 0, shiftY = 0;
    switch (m_nDir) {
      case DIR_RIGHT: x = 0; y = pcy - (h >> 1); stepX = w + S; rowY = c; shiftY = -f; break;
      case DIR_UP: x = pcx - (w >> 1); y = kScreenH - h; stepY = -(h + S); rowX = c; shiftX = -f; break;
      case DIR_DOWN: x = pcx - (w >> 1); y = 0; stepY = h + S; rowX = c; shiftX = -f; break;
      case DIR_UP_LEFT: {
        const int F = kScreenW - pcx, G = kScreenH - pcy;
        if (F < G) x = kScreenW - w, y = pcy + F - h;
        else x = pcx + G - w, y = kScreenH - h;
        stepX = -Trunc(kK * (w + S)), stepY = -Trunc(kK * (h + S));
        rowX = kc, rowY = -kc, shiftX = -kf, shiftY = kf;
        break;
      }
      case DIR_DOWN_LEFT: {
        const int E = kScreenW - pcx;
        if (E < pcy) x = kScreenW - w, y = pcy - E;
        else x = pcx + pcy - w, y = 0;
        stepX = -Trunc(kK * (w + S)), stepY = Trunc(kK * (h + S));
        rowX = kc, rowY = kc, shiftX = -kf, shiftY = -kf;
        break;
      }
      case DIR_UP_RIGHT: {
        const int E = kScreenH - pcy;
        if (pcx < E) x = 0, y = pcy + pcx - h;
        else x = pcx - E, y = kScreenH - h;
        stepX = Trunc(kK * (w + S)), stepY = -Trunc(kK * (h + S));
        rowX = kc, rowY = kc, shiftX = -kf, shiftY = -kf;
        break;
      }
      case DIR_DOWN_RIGHT:
        if (pcx < pcy) x = 0, y = pcy - pcx;
        else x = pcx - pcy, y = 0;
        stepX = Trunc(kK * (w + S)), stepY = Trunc(kK * (h + S));
        rowX = kc, rowY = -kc, shiftX = -kf, shiftY = kf;
        break;
      default: x = kScreenW - w; y = pcy - (h >> 1); stepX = -(w + S); rowY = c; shiftY = -f; break;
    }
    if (rows >= 2) {
      x += shiftX;
      y += shiftY;
    }
    x += SX + m_nOffX;
    y += SY + m_nOffY;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < rows; ++k) place(x + i * stepX + k * rowX, y + i * stepY + k * rowY);
  }

  // "包囲": a ring around the reference object.
  template <class Place>
  void Ring(int n, Place& place) {
    const cChara* ref = Reference();
    if (!ref || n <= 0) return;
    const double d = m_Shot.m_FormationParams[0] * 16.0;
    const int px = ref->ImageCentreX() + SX - (m_nW >> 1) + m_nOffX;
    const int py = ref->ImageCentreY() + SY - (m_nH >> 1) + m_nOffY;
    const int base = DirectionAngle(m_nDir);
    for (int k = 0; k < n; ++k) {
      const double u = Rad(base + k * 360.0 / n);
      place(px + Trunc(d * std::cos(u) + 0.5), py + Trunc(d * std::sin(u) + 0.5));
    }
  }

  // The angle from a stage point to the aimed target's centre (0 left, 90
  // up); straight ahead without a target.
  int AimAngle(int fromX, int fromY) const {
    const cChara* target = m_User.m_vTarget.At(m_Shot.m_AimTarget);
    if (!target) return m_User.m_bRight ? 180 : 0;
    const double tx = target->ImageCentreX() + SX, ty = target->ImageCentreY() + SY;
    return Trunc(std::atan2(ty - fromY, tx - fromX) * 180.0 / kPi + 180.0 + 0.5);
  }

  void RotateFirePoint(int angle, int& x, int& y) const {
    const double r = kK * (H - (H >> 1) + (m_nH >> 1));
    const double t = kK * (W - (W >> 1) + (m_nW >> 1));
    const double phi = Rad(angle + 225.0);
    x = Trunc(CentreX() + r * std::sin(phi) + t * std::cos(phi) - (m_nW >> 1));
    y = Trunc(CentreY() + t * std::sin(phi) - r * std::cos(phi) - (m_nH >> 1));
  }

  cChara& m_User;
  const cEdShot& m_Shot;
  int m_nW, m_nH;
  int L = 0, T = 0, R = 0, B = 0, W = 0, H = 0, SX = 0, SY = 0;
  int m_nDir = DIR_LEFT;
  int m_nOffX = 0, m_nOffY = 0;
};

// The summoned definition of the record's palette; null past the end.
template <class T>
const T* Definition(const cCheckedVector<T>& stage, const cCheckedVector<T>& common, const cEdShot& shot) {
  const cCheckedVector<T>& list = shot.m_SummonPalette == 1 ? stage : common;
  const int index = shot.m_SummonEntry;
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void SummonBlocks(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdBlock* def = Definition(g_Stage.m_PalBlocks, CommonPalette.m_Blocks, shot);
  if (!scene || !def) return;
  if (shot.m_BlockSummonType == 2) scene->m_vToggledCells.clear();
  cSummonFormation(user, shot, 32, 32).Run([&](int x, int y) { scene->SummonBlock(x, y, shot, *def); });
}

void SummonCharas(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdChara* def = Definition(g_Stage.m_PalCharas, CommonPalette.m_Charas, shot);
  if (!scene || !def || def->m_Operator != 1) return;
  const int facing = shot.m_ReverseFacing ? !user.m_bRight : user.m_bRight ? 1 : 0;
  const int faction = shot.m_FactionMode == 1 ? user.m_nFaction : shot.m_FactionMode == 2 ? shot.m_Faction : def->m_Faction;
  const int size = 32 * def->m_Giant;
  cSummonFormation(user, shot, size, size).Run([&](int x, int y) {
    scene->SummonChara(g_CharaList, x, y, faction, facing, shot, *def, scene->m_nNextCharaId, &user);
  });
}

void SummonItems(cChara& user, cCmdRun&, const cEdShot& shot) {
  cStageScene* scene = g_lpStageScene;
  const cEdItem* def = Definition(g_Stage.m_PalItems, CommonPalette.m_Items, shot);
  if (!scene || !def) return;
  const int size = 32 * def->m_Giant;
  cSummonFormation(user, shot, size, size).Run([&](int x, int y) {
    scene->SummonItem(g_ItemList, x, y, shot, *def, scene->m_nNextItemId);
  });
}
