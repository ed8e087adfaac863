// Deaths in stage play: a character's death and what it causes, and the
// sweep for hit points that commands brought to 0.
#include <iterator>

#include "datamodel/system_data.h"
#include "game/stage/stage_links.h"
#include "game/stage/stage_scene.h"

namespace {
enum { SE_ENEMY_DEATH = 9 };
}  // namespace

int cStageScene::KillChara(cChara& chara) {
  // A player-controlled character dies as the hero does.
  if (chara.m_nControl == 0) return 2;
  if (chara.m_bDead) return 0;
  return chara.Kill();
}

int cStageScene::OnCharaDeath(cStageChara& chara, std::list<cStageChara>& list) {
  static_cast<void>(list);
  const int r = KillChara(chara);
  if (r == 1) EndStage();
  if (r == 2) KillHero(nullptr);
  return r;
}

int cStageScene::SettleCommandDeath(std::list<cStageChara>::iterator it, int r) {
  if (g_SystemData.m_DeathEffectByCommand) {
    if (r == 1) {
      EraseChara(it);
      return 1;
    }
    MenuSe(SE_ENEMY_DEATH);
  } else {
    EraseChara(it);
  }
  return r != 0;
}

int cStageScene::SweepDeaths() {
  cHero& hero = Player.At(P1);
  if (hero.m_nHp <= 0) {
    KillHero(nullptr);
    return 1;
  }
  for (auto it = g_CharaList.begin(); it != g_CharaList.end();) {
    cStageChara& c = *it;
    if (c.m_bRemove) {
      it = EraseChara(it);
      continue;
    }
    // A character already dying has had its death; its effect is running.
    if (c.m_nHp > 0 || c.m_bDead) {
      ++it;
      continue;
    }
    const auto next = std::next(it);
    if (SettleCommandDeath(it, OnCharaDeath(c, g_CharaList))) return 1;
    it = next;
  }
  return 0;
}
