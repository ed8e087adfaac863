// Commands that change a character: statuses, switch statuses and the
// auto-scroll, items given to the hero, graphic, animation set and command
// animations.
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"
#include "game/objects/status_ops.h"

namespace {

// The second parameter of CmdStatusOperation2 when a character is meant. For the system the same
// parameter is the scroll axis instead.
enum eSwitchStatus {
  SWITCH_VANISH = 0,
  SWITCH_TRANSPARENT = 1,
  SWITCH_FIXED_FACING = 2,
  SWITCH_FLYING = 3,
  SWITCH_INVINCIBLE = 4,
  SWITCH_SCALE = 5,
  SWITCH_SCROLL_SYNC = 6,
};

// Axis 0 is horizontal, any other vertical. The scroll type in the stage data and the running
// scroll are changed together, with the speed the stage already has.
void SwitchAutoScroll(int axis, int on) {
  int32_t& type = axis == 0 ? g_Stage.m_ScrollTypeX : g_Stage.m_ScrollTypeY;
  type = on;
  SceneSetAutoScroll(axis, on != 0, axis == 0 ? g_Stage.m_AutoSpeedX : g_Stage.m_AutoSpeedY);
}

}  // namespace

void CmdStatusOperation(cChara& chara, cCmdRun& rc) { StatusOperation(chara, *rc.m_lpCmd); }

// Handles the system case first, then picks the character: one of four target slots, or the
// running character for other values.
void CmdStatusOperation2(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  const int whose = CmdParam(c, 0);
  const int status = CmdParam(c, 1);
  const int value = CmdParam(c, 2);
  if (whose == WHOSE_SYSTEM) {
    if (status == 0 || status == 1) SwitchAutoScroll(status, value);
    return;
  }
  cChara* target = whose >= WHOSE_TARGET1 && whose <= WHOSE_TARGET4 ? chara.m_vTarget.At(whose - 1) : &chara;
  // An empty target slot makes the command do nothing.
  if (!target) return;
  cChara& t = *target;
  cEdChara& d = t.m_Data;
  switch (status) {
    case SWITCH_VANISH: VanishCharacter(chara, t); break;
    case SWITCH_TRANSPARENT: d.m_Transparent = static_cast<int8_t>(value); break;
    case SWITCH_FIXED_FACING: d.m_FixedDir = static_cast<int8_t>(value); break;
    case SWITCH_FLYING:
      // "※「飛行」の変更は主人公のみ有効"
      if (t.m_nControl == 0)
        if (cChara* hero = Player1Hero()) HeroSetFlying(*hero, value);
      break;
    case SWITCH_INVINCIBLE: d.m_Invincible = static_cast<int8_t>(value); break;
    case SWITCH_SCALE:
      // SetScale is given the old m_Giant next to the new value, so the field may only be
      // overwritten after the call.
      t.SetScale(value, d.m_Giant);
      d.m_Giant = static_cast<int8_t>(value);
      if (t.m_nControl == 0)
        if (cChara* hero = Player1Hero()) HeroRebuildSize(*hero);
      break;
    case SWITCH_SCROLL_SYNC:
      // Both the running flag and the character's data are set, so the two agree.
      t.m_bAutoScrollSync = value;
      d.m_ScrollSync = static_cast<int8_t>(value);
      break;
    default: break;
  }
}

void CmdItemGet(cChara&, cCmdRun& rc) {
  const int result = HeroRunItemEffects(CmdParam(*rc.m_lpCmd, 0), CmdParam(*rc.m_lpCmd, 1));
  // A clear or death already requested in this substep is not taken back by
  // an item that ends nothing.
  if (result != 0) SceneSetStageEndRequest(result);
}

// Sheet and number go both into the running fields and into the character's data; the shift is
// kept in the data alone.
void CmdGraphic(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  const int kind = CmdParam(c, 0);
  const int number = CmdParam(c, 1);
  const int offset = CmdParam(c, 2);
  chara.m_nGraphicSheet = kind;
  chara.m_nGraphic = number;
  chara.m_Data.m_GraphicSource = static_cast<int8_t>(kind);
  chara.m_Data.m_GraphicNo = static_cast<int16_t>(number);
  chara.m_Data.m_GraphicShift = static_cast<int16_t>(offset);
}

void CmdAnimeSet(cChara& chara, cCmdRun& rc) { chara.SetAnimeSet(CmdParam(*rc.m_lpCmd, 0), 0); }

void CmdAnimeRun(cChara& chara, cCmdRun& rc) {
  cCharaAnime a;
  const cFlowRun* flow = FlowContext().lpFlow;
  // The animation remembers the flow that started it; -1 stands for no flow.
  a.m_nFlowId = flow ? flow->m_nId : -1;
  // Start needs the patterns in place, so they are set first, as a list with a single entry.
  a.m_Anim.SetPatterns(cCheckedVector<AnimPatternSteps>(1, AnimePatternOf(CmdParam(*rc.m_lpCmd, 0))));
  a.m_Anim.Start(0, 1);
  // Put at the front, so the newest command animation comes first in the list.
  chara.m_lstAnime.push_front(a);
}
