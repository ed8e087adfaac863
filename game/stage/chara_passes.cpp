// The passes of stage play that the placed characters answer themselves.
#include "game/objects/stage_chara.h"
#include "game/stage/stage_passes.h"

int CharaInViewPass(cStageChara& chara, cCheckedVector<char>& groups) { return chara.CheckInView(groups); }
int CharaActingPass(cStageChara& chara, cCheckedVector<char>& groups) { return chara.CheckActive(groups); }
