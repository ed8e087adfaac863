// Commands that act on the stage: the stage clear with the next stage, the
// character and screen effects, the screen colour, backgrounds, sounds and
// music.
#include <algorithm>
#include <string>

#include "datamodel/globals.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "game/objects/chara.h"
#include "game/objects/cmd_handlers.h"
#include "game/objects/cmd_hooks.h"
#include "game/objects/cmd_util.h"

namespace {

enum eTransition { NEXT_STAGE = 0, STAGE_BY_NUMBER = 1, STAGE_BY_PATH = 2, WORLD_CLEAR = 3 };
enum eBackSwitch { BACK_SHOW = 0, BACK_HIDE = 1, BACK_TOGGLE = 2 };
// Facing value that takes over the hero's direction at the moment of the clear.
constexpr int kFacingAsAtClear = 2;

}  // namespace

// Works out the next stage, then the map position and start override, and requests the stage end
// last, when all of them are in place. The number starts as the current stage and stays so for a
// path, an empty path or an unknown choice.
void CmdStageClear(cChara&, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  int number = ProgressStageNumber();
  std::string name;
  switch (CmdParam(c, 0)) {
    case NEXT_STAGE: number = ProgressStageNumber() + 1; break;
    case STAGE_BY_NUMBER: number = CmdParam(c, 1); break;
    case STAGE_BY_PATH:
      if (c.m_Text.empty()) {
        ErrorBoxF("ステージファイル %s が不正です。\nステージファイルとして認識できません。", "");
        break;
      }
      // The file's own extension is cut off and the name ends in a bare dot.
      name = c.m_Text;
      RemoveExtension(name);
      name += ".";
      break;
    case WORLD_CLEAR: number = 0; break;
    default: break;
  }
  SceneSetNextStage(number, name);

  if (CmdParam(c, 2)) {
    // Limited to the last column: on a map 20 wide, 25 becomes 19.
    const int x = std::min(CmdParam(c, 3), WorldMap.m_Width - 1);
    const int y = std::min(CmdParam(c, 4), WorldMap.m_Height - 1);
    ProgressSetMapPosition(x, y, 0);
  }
  if (CmdParam(c, 5)) {
    int facing = CmdParam(c, 8);
    if (facing == kFacingAsAtClear) {
      const cChara* hero = Player1Hero();
      facing = hero && hero->m_bRight ? 1 : 0;
    }
    ProgressSetStartOverride(1, CmdParam(c, 6), CmdParam(c, 7), facing);
  } else {
    // Clears an override that an earlier clear may have set.
    ProgressSetStartOverride(0, 0, 0, 0);
  }
  SceneSetStageEndRequest(1);
}

void CmdCharaEffect(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  chara.m_CharaEffect.Start(CmdParam(c, 0), CmdParam(c, 1), CmdParam(c, 2));
}

void CmdScrEffect(cChara&, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  const int running = SceneStartScrEffect(CmdParam(c, 0), CmdParam(c, 1), CmdParam(c, 2));
  // The frame drawing only switches the virtual back buffer on while an
  // effect runs; an effect that did not start must not leave it on.
  if (!running && DDIsDirect3D() && DDIsVirtualBackBuffer()) DDSetVirtualBackBuffer(0);
}

void CmdScreenColour(cChara&, cCmdRun& rc) { SceneSetScreenColour(*rc.m_lpCmd); }

void CmdBackground(cChara&, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  // Backgrounds are numbered from 1. For 0 the unsigned subtraction wraps to 4294967295, so the
  // single size check below rejects both 0 and numbers that are too large.
  const uint32_t index = static_cast<uint32_t>(CmdParam(c, 0)) - 1u;
  if (index >= g_Stage.m_Backs.size()) return;
  int32_t& shown = g_Stage.m_Backs[index].m_ShowAtStart;
  switch (CmdParam(c, 1)) {
    case BACK_SHOW: shown = 1; break;
    case BACK_HIDE: shown = 0; break;
    // Any value other than 0 counts as shown and becomes 0.
    case BACK_TOGGLE: shown = !shown; break;
    default: break;
  }
}

void CmdSound(cChara& chara, cCmdRun& rc) {
  const cEdCommand& c = *rc.m_lpCmd;
  // Being off screen silences the sound only if the command asks for it.
  if (!c.m_NoSoundOffScreen || chara.m_bOnScreen) PlayDbSe(static_cast<int16_t>(CmdParam(c, 0)));
}

void CmdBgm(cChara&, cCmdRun& rc) { PlayStageBgm(CmdParam(*rc.m_lpCmd, 0), CmdParam(*rc.m_lpCmd, 1)); }
