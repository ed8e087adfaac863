// Starting a character effect is the character drawing's, which is not in the
// game yet: no effect starts until it replaces this.
#include "game/objects/chara_effect_run.h"

void cCharaEffectRun::Start(int, int, int) {}
