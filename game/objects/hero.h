#pragma once
// cHero: the character the player operates. Its camera, stepping, jump and
// boxes are the hero code's (the virtual slots of cChara); the stage scene
// keeps the block action and block item state below for it.
#include <cstdint>
#include <list>

#include "datamodel/command.h"
#include "foundation/checked.h"
#include "game/objects/chara.h"
#include "media/draw_base.h"

class cInput;

// One entry of the hit-box display.
struct cBoxDisplay {
  int32_t nType;    // 0 block box, 1 body box, 2 item box, 3 shot box
  int32_t nKind;    // 0 hidden, 1 filled, 2 outline
  int32_t nColour;  // palette colour number
  int32_t x, y;     // screen position, set at drawing
  int32_t w, h;
  int32_t nCounter;  // 0..31: the colour cycles by counter >> 3
};
enum eBoxType { BOX_BLOCK = 0, BOX_BODY = 1, BOX_ITEM = 2, BOX_SHOT = 3 };

// Jump types of the jump command (its parameter 0).
enum eJumpType { JUMP_FIXED = 0, JUMP_HELD = 1, JUMP_BY_SPEED = 2 };

class cHero : public cChara {
 public:
  cHero();
  cHero(const cHero& other) = default;
  cHero& operator=(const cHero& other) = default;

  void ScaleAttackBoxes(int scale) override;  // 3
  void OnMovedX() override;                   // 5
  void OnMovedY() override;                   // 6
  int UpdateX() override;                     // 15: camera, then ClampX
  int UpdateY() override;                     // 16
  int StepX() override;                       // 17: always 0
  int StepY() override;                       // 18: 7 = fell out of the stage
  int Update(int deathMode) override;         // 19: 1 = the hero dies
  void Jump(cCmdRun* rc) override;            // 20

  // The hero as the placed player record describes it, centred on the world
  // point (x, y). A size multiple of 0 in the record becomes 1.
  void Init(int serial, cEdChara& record, double x, double y);
  // Walking (0) or flying; rescale: the boxes take the size multiple.
  void SetFlightState(int flying, int rescale);
  // The block box of the present flight state and its image offsets.
  void HeroBoxSize(int& imageOfsX, int& imageOfsY, int& w, int& h) const;
  void BuildBoxDisplay();
  // The image rectangle on the screen.
  void CalcScreenRect();
  void RefreshScreenRect() override { CalcScreenRect(); }

  // The hit-box display over the drawn hero (the character itself is the
  // character drawing's, drawn before).
  void DrawBoxDisplay(DDSURFACEDATA* target);
  // The darkness around the hero's sight: the 640 x 480 window of `mask`
  // (its hole at the centre) that puts the hole over the hero.
  void DrawSightMask(DDSURFACEDATA* target, DDSURFACEDATA* mask);

  // The item's effect list run on the hero: 0, 1 the stage ends, 2 the hero
  // has died (the item effects).
  int ApplyItemEffects(cCheckedVector<cEdCommand>& effects);
  // The icon of a collected item rising over the hero.
  void ShowPickupIcon(int kind, int number, int row);

  int IsNewTouch(int serial) const;
  void ForgetTouch(int serial);
  // The cell stood on as the substep starts, for the block item to see the
  // hero step onto another block. It is the last cell stood on, kept through
  // the substeps in which nothing is under the feet: a hero at rest has such
  // substeps every few, as gravity and the landing's whole-pixel correction
  // take turns, and they are no step onto another block.
  void RememberStandingCell() { m_lpPrevFootCell = m_lpLastFootCell; }
  void RestartAnime() { m_Anim.Start(m_bFlying ? 2 : 0, 1); }

  cInput* m_pInput = nullptr;
  int32_t m_nJumpHold = 0;
  int32_t m_bJumpReady = 1;
  int32_t m_bNoJump = 0;
  double m_dBlockInertiaRate = 0;
  int32_t m_bJumpRan = 0;
  std::list<int32_t> m_lstTouchedItems;
  int32_t m_nBlockAction = 0;
  double m_dBlockActionValue = 0;
  int32_t m_nBlockActionTimer = 0;
  int32_t m_nBlockItemCooldown = 0;
  cBlockCell* m_lpPrevFootCell = nullptr;  // the cell stood on before this substep
  cRectD m_rcItem{};
  cBoxOffset m_ItemBox{}, m_ItemBoxBase{};
  cCheckedVector<cBoxDisplay> m_vBoxDisplay;
  cCheckedVector<cEdCommand> m_vPendingFlowChange;
  std::list<cCheckedVector<int32_t>> m_lstItemArrange;
};

// The input record of a player number: the game keeps only player 1's, so
// every number reads it.
cInput& HeroInput(int playerNo);

// The height in half cells of a jump by inertia speed (jump type 2): high
// from fast / (n x 10) pixels per substep on, low up to slow / (n x 10).
int SpeedJumpHeight(double inertia, int fast, int high, int slow, int low);
