#include "game/stage/chara_draw_passes.h"

#include "game/objects/hero.h"
#include "game/objects/stage_chara.h"
#include "game/stage/stage_passes.h"
#include "game/stage/stage_scene.h"

namespace {

void DrawHeroPass(cHero& hero, int freeze) { hero.DrawChara(&BackBuffer, freeze); }

int DrawHeroDeathPass(cHero& hero, int freeze) { return hero.DrawDying(&BackBuffer, freeze); }

// 1 when the character's death display has finished and it leaves the stage.
int DrawCharaPass(cStageChara& chara, int freeze) {
  if (!chara.m_bActive) return 0;
  if (chara.m_bDead) return chara.DrawDying(&BackBuffer, freeze);
  // The carried item's icon follows from the scene's loop over the characters.
  chara.DrawChara(&BackBuffer, freeze);
  return 0;
}

void DrawGauges(cChara& c) {
  c.DrawHpGauge(&BackBuffer);
  c.DrawSpGauge(&BackBuffer);
}

}  // namespace

void InstallCharaDrawPasses(cStagePasses& p) {
  p.lpfnDrawHero = DrawHeroPass;
  p.lpfnDrawHeroDeath = DrawHeroDeathPass;
  p.lpfnDrawChara = DrawCharaPass;
}

void DrawCharaGauges() {
  if (!Player.empty()) DrawGauges(Player.At(P1));
  for (cStageChara& c : g_CharaList)
    if (c.m_bActive) DrawGauges(c);
}
