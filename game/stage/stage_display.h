#pragma once
// The running display objects of a stage: message windows, effect and
// picture instances, the running screen effect and the screen colour. Their
// behaviour and drawing belong to the message-window, effect and screen
// effect code; the stage scene owns the lists and resets them at every start.
#include <cstdint>

#include "foundation/str.h"
#include "game/stage/effect_run.h"
#include "game/stage/msg_window.h"
#include "game/stage/picture_run.h"
#include "game/stage/scr_effect.h"
#include "game/stage/screen_colour.h"
