#pragma once
// cHero: the character the player operates. Its camera, stepping, jump and
// boxes are the hero code's (the virtual slots of cChara); the stage scene
// keeps the block action and block item state below for it.
#include <cstdint>
#include <list>

#include "foundation/checked.h"
#include "game/objects/chara.h"

class cInput;

class cHero : public cChara {
 public:
  cHero();
  cHero(const cHero& other);
  cHero& operator=(const cHero& other);

  // The hero as the placed player record describes it, centred on the world
  // point (x, y), reading the input record of its player number.
  void Init(int serial, const cEdChara& record, double x, double y);
  // The cell under the feet in this substep becomes the previous one.
  void RememberStandingCell() { m_lpLastFootCell = m_lpFootCell; }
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
};
