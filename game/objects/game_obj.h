#pragma once
// cGameObj: the base of everything that moves on a stage (characters, heroes,
// items, shots and swords): its box in world pixels, its image rectangle on
// the screen, speeds and inertia, size and scale, flight and block settings,
// and the motion primitives the rest of the game builds on.
//
// Units: world pixels (the stage plus a margin of 10 cells on every side);
// speeds in pixels per substep; n = the stage's substeps per frame.
#include <cstdint>

#include "foundation/anim.h"

class cAutoVanish;
class cChara;
class cCmdRun;

// Results of ClampX and ClampY: inside, outside the scroll range, outside the
// stage, at the world's edge; ClampY tells the bottom side (4, 5, 6) apart.
enum eClampResult {
  CLAMP_INSIDE = 0,
  CLAMP_SCROLL = 1,
  CLAMP_STAGE = 2,
  CLAMP_WORLD = 3,
  CLAMP_SCROLL_BELOW = 4,
  CLAMP_STAGE_BELOW = 5,
  CLAMP_WORLD_BELOW = 6,
};

// Flight modes of a definition: walking, then flying through, onto or dying on blocks.
enum eFlightMode { FLIGHT_OFF = 0, FLIGHT_PASS = 1, FLIGHT_HIT = 2, FLIGHT_DIE = 3 };
// Reactions to blocks.
enum eBlockMode { BLOCKMODE_PASS = 0, BLOCKMODE_HIT = 1, BLOCKMODE_DIE = 2 };

constexpr int32_t kLifeUnlimited = 2147483647;
// 1/sqrt(2): the share of a diagonal speed on each axis.
constexpr double g_dInvSqrt2 = 0.7071067811865476;

struct cScreenRect {
  int32_t left, top, right, bottom;  // inclusive
};

// One axis of the distance-condition range test.
struct cRangeTest {
  int32_t nStart;  // the measuring object's image start and size along the axis
  int32_t nSize;
  int32_t nTargetLow;  // the target's two image edges
  int32_t nTargetHigh;
  int32_t nMargin;
  int32_t nExtLow;
  int32_t nExtHigh;
  int32_t bWhole;  // both sides when nothing extends the range
  int32_t bTargetOnBottom;  // the target's box stands on its image bottom
  const class cGameObj* lpTarget;
};

class cGameObj {
 public:
  cGameObj();
  virtual ~cGameObj();                              // slot 0
  virtual void CopyFrom(const cGameObj& src);       // 1
  virtual void SetScale(int newScale, int oldScale);  // 2
  virtual void ScaleAttackBoxes(int scale);         // 3
  virtual void AdjustForScale(int newScale, int oldScale);  // 4
  virtual void OnMovedX();                          // 5
  virtual void OnMovedY();                          // 6
  // Slots 7-12 take screen coordinates of the image centre; the character
  // classes give them their meaning.
  virtual void MoveCenterTo(int x, int y);          // 7
  virtual void WarpTo(int x, int y, cCmdRun* rc);   // 8
  virtual void MoveCenterX(int x);                  // 9
  virtual void WarpX(int x, cCmdRun* rc);           // 10
  virtual void MoveCenterY(int y);                  // 11
  virtual void WarpY(int y, cCmdRun* rc);           // 12

  // Life unlimited, no speed, the position left to the caller. patterns: the
  // animation pattern tables (null: none).
  void Init(int serial, int control, int playerNo, int faction, int graphic, const int* const* patterns,
            int startPattern, int imageOfsX, int imageOfsY, int boxW, int boxH, int imageW, int imageH,
            int facingRight, int flightMode, int clone);
  void SetFlightMode(int mode);

  void KeepCentreX(int newScale, int oldScale);
  void ApplyScaleChange(int newScale, int oldScale);

  int ClampX(int mode);
  int ClampY(int mode);
  int MoveByVx(int mode);
  int MoveByVy(int mode);
  void AddGravity();
  void DecayInertia(double& v, int enabled) const;
  int FacingSign() const { return m_bRight ? 1 : -1; }

  void CalcScreenRect();
  int ImageCentreX() const { return m_rcImage.left + m_nImageW / 2; }
  int ImageCentreY() const { return m_rcImage.top + m_nImageH / 2; }
  int IsOnScreen() const;
  int IsOnScreenAxes(int skipX, int skipY) const;
  int IsInArea(int world) const;
  int IntersectsRect(double left, double top, double right, double bottom) const;
  int IsOutsideVanishArea(const cAutoVanish& area) const;
  int TouchesBlock() const;
  int TouchesBlock(int ignored) const { return (void)ignored, TouchesBlock(); }

  void CalcImpactSpeeds(double& outX, double& outY, int strength, double dirX, double dirY) const;
  int IsInRange(const cRangeTest& test) const;

  void GetAimPoint(double& x, double& y, const cCmdRun& rc) const;
  int ChaseTarget(cCmdRun& rc, cGameObj* ref, double x, double y, int keepScreen, int arrival);
  int ChaseX(cCmdRun& rc, cGameObj* ref, double x, int keepScreen, int arrival);
  int ChaseY(cCmdRun& rc, cGameObj* ref, double y, int keepScreen, int arrival);

  // Nearest character for homing from this object's image centre
  // (game/objects/target_search.h).
  template <class List>
  cChara* FindNearestTarget(List& list) const;

  int32_t m_nSerial;
  int32_t m_nLife;  // frames; kLifeUnlimited = no limit
  int32_t m_bRight;
  int16_t m_sClone;
  int32_t m_nGraphic;
  int32_t m_nGraphicSheet;
  cAnimPattern m_Anim;
  cScreenRect m_rcImage;
  int32_t m_nImageOfsX, m_nImageOfsY;  // image edge to box edge, scaled
  int32_t m_nImageW, m_nImageH;
  int32_t m_nBaseImageOfsX, m_nBaseImageOfsY, m_nBaseImageW, m_nBaseImageH;
  int32_t m_nControl;  // 0 player, 1 computer
  int32_t m_nPlayerNo;
  int32_t m_nFaction;
  double m_dX, m_dY;  // the box's top-left corner
  double m_dRight, m_dBottom;
  int32_t m_nCellL, m_nCellT, m_nCellR, m_nCellB;
  double m_dVx, m_dVy;
  double m_dInertiaX, m_dInertiaY;
  double m_dInertiaDecel;
  int32_t m_bInertiaDecayX, m_bInertiaDecayY;
  int32_t m_bAutoScrollSync;
  int32_t m_nWidth, m_nHeight;
  int32_t m_nBaseWidth, m_nBaseHeight;
  int32_t m_bFlying;
  uint8_t m_nBlockMode;
  int32_t m_bActive;
  int32_t m_bOnScreen;
  uint8_t m_bAppeared;  // its appearance conditions were met once (the once-met latch)

 protected:
  cGameObj(const cGameObj&) = default;
  cGameObj& operator=(const cGameObj&) = default;
};

// Pure pursuit solvers (screen coordinates of image centres). Facing result:
// 0 keep, 1 face left, 2 face right. 1 when the arrival test is asked for and met.
int SolveChase(double& vx, double& vy, int& facing, const cGameObj* ref, double fromX, double fromY, double toX,
               double toY, double v, int keepScreen, int noFlee, int arrival);
int SolveChaseX(double& vx, double& vy, int& facing, const cGameObj* ref, double fromX, double toX, double v,
                int keepScreen, int arrival);
int SolveChaseY(double& vx, double& vy, int& facing, const cGameObj* ref, double fromY, double toY, double v,
                int keepScreen, int arrival);

// Per-substep speed of a sine and acceleration of a cosine of amplitude a and
// frequency f (degrees of phase per 1/n); the phase advances by `step`.
double WaveSpeed(double a, double f, double& phase, double step, double offset);
double WaveAccel(double a, double f, double& phase, double step, double offset);

void CalcRangeBounds(int& low, int& high, int start, int size, int extLow, int extHigh, int whole);

// A value per second at 60 frames per second, per substep.
double PerSecondToPerSubstep(double value);
