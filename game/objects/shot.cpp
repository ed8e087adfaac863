#include "game/objects/shot.h"

#include "game/objects/play_hooks.h"

cShotHit DescribeShotHit(const cShot& shot) {
  cShotHit hit{};
  hit.nPower = shot.m_nPower;
  hit.nImpact = shot.m_nImpact;
  hit.nEffect = shot.m_nEffect;
  hit.nScale = shot.m_nScale;
  hit.dLeft = shot.m_dX;
  hit.dTop = shot.m_dY;
  hit.dRight = shot.m_dRight;
  hit.dBottom = shot.m_dBottom;
  hit.dDirX = shot.m_bShot ? shot.m_dVx : shot.FacingSign();
  hit.dDirY = shot.m_bShot ? shot.m_dVy : 0;
  hit.lpOwner = SceneCharaBySerial(shot.m_nOwnerSerial);
  hit.bAttack = shot.m_bAttack;
  hit.nFlowId = shot.m_nFlowId;
  return hit;
}

void ClearShotLink(cShot& shot, int kind) {
  if (kind == 0) shot.m_nTargetSerial = -1;
  else shot.m_nOwnerSerial = -1;
}
