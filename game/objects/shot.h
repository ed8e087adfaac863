#pragma once
// cShot: a shot or sword on the stage. Its flight, hits and drawing are the
// shot code's; the stage scene keeps the list and the group index.
#include <cstdint>
#include <list>

#include "datamodel/shot.h"
#include "game/objects/game_obj.h"

class cChara;

class cShot : public cGameObj {
 public:
  cShot() = default;
  cShot(const cShot& other) = default;
  cShot& operator=(const cShot& other) = default;

  int32_t m_nOwnerSerial = 0;
  int32_t m_bShot = 1;  // 1 shot, 0 sword
  int32_t m_nDistanceLeft = 0;
  int32_t m_nLifeLeft = 0;
  int32_t m_nSide = 0;  // 0 the hero's side: the removal area of hero shots
  int32_t m_bVanishArea = 1;  // removed outside its removal area
  int32_t m_nGroup = 0;  // group index 0-7
  int32_t m_nTargetSerial = -1;
  int32_t m_nZ = 0;  // drawing layer 0-7
  int32_t m_nPower = 0, m_nImpact = 0, m_nEffect = 0, m_nScale = 1;
  int32_t m_bAttack = 0, m_nFlowId = 0;
  // The parameter record it was fired with (piercing, cancelling by shots, the
  // item it gives), the characters it has hit (each is hit once) and whether
  // it is spent: the contact pass ignores a spent shot and then drops it.
  cEdShot m_Shot;
  std::list<cChara*> m_HitList;
  int32_t m_bSpent = 0;
};
