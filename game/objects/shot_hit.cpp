// What the contact pass and a dying character need of a shot: the values of
// a hit and the dropping of a link.
#include "game/objects/chara.h"
#include "game/objects/play_hooks.h"
#include "game/objects/shot.h"

cShotHit DescribeShotHit(const cShot& shot) {
  cShotHit hit{};
  hit.nPower = shot.m_Shot.m_Power;
  hit.nImpact = shot.m_Shot.m_Impact;
  hit.nEffect = shot.m_Shot.m_Effect;
  hit.nScale = shot.m_Shot.m_Giant;
  hit.dLeft = shot.m_dHitL;
  hit.dTop = shot.m_dHitT;
  hit.dRight = shot.m_dHitR;
  hit.dBottom = shot.m_dHitB;
  hit.dDirX = shot.m_bShot ? shot.m_dVx : shot.FacingSign();
  hit.dDirY = shot.m_bShot ? shot.m_dVy : 0;
  hit.lpOwner = shot.m_lpOwner;
  hit.bAttack = shot.m_bAttack;
  hit.nFlowId = shot.m_nFlowId;
  return hit;
}

// The character's own list is emptied by its caller.
void ClearShotLink(cShot& shot, int kind) {
  if (kind == 0) shot.m_lpTarget = nullptr;
  else if (kind == kLinkOwner) shot.m_lpOwner = nullptr;
}
