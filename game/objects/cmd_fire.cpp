// Shots, swords and summons: a volley on the first substep and one every
// tenth of a second after it; a sword once per command.
#include "datamodel/database.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"

namespace {

typedef void (*VolleyFn)(cChara& user, cCmdRun& rc, const cEdShot& shot);

// A command of time T tenths fires T times, and at least once.
void FireRepeatedly(cChara& chara, cCmdRun& rc, VolleyFn volley) {
  int32_t& frame = FrameCounter(rc);
  if (frame == 0) {
    const cEdCommand& c = *rc.m_lpCmd;
    PlayCommandSound(chara, c);
    if (const cEdShot* shot = c.GetShot()) volley(chara, rc, *shot);
  }
  if (++frame >= TenthSubsteps()) frame = 0;
}

}  // namespace

void PlayCommandSound(const cChara& chara, const cEdCommand& c) {
  if (!c.m_NoSoundOffScreen || chara.m_bOnScreen) PlayDbSe(c.m_Sound);
}

void CmdShot(cChara& chara, cCmdRun& rc) { FireRepeatedly(chara, rc, SceneFireShots); }
void CmdBlockSummon(cChara& chara, cCmdRun& rc) { FireRepeatedly(chara, rc, SummonBlocks); }
void CmdCharaSummon(cChara& chara, cCmdRun& rc) { FireRepeatedly(chara, rc, SummonCharas); }
void CmdItemSummon(cChara& chara, cCmdRun& rc) { FireRepeatedly(chara, rc, SummonItems); }

void CmdSword(cChara& chara, cCmdRun& rc) {
  // The counter never wraps here: one sword however long the command lasts.
  if (FrameCounter(rc)++ != 0) return;
  const cEdCommand& c = *rc.m_lpCmd;
  PlayCommandSound(chara, c);
  const cEdShot* shot = c.GetShot();
  if (!shot) return;
  // A bad sword type or an empty position list is reported and reads entry 0.
  const cDbSwordType& type = Database.m_SwordType.At(shot->m_MoveType);
  const cDbSwordPosition& first = type.m_Positions.At(0);
  SceneAddSword(chara, c, first.m_Width, first.m_Height);
}
