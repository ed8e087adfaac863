#pragma once
// The range display of distance conditions: over a stage frame, after the
// backgrounds in front and before the sight mask, the lines or the circle of
// every distance condition that asks to be shown, so that an author sees
// where a character's condition holds. Drawing only: the play is left as it
// was, and nothing is drawn from the play's random generator.
#include "media/draw_base.h"

class cChara;
class cCond;
class cStageScene;

// The shown ranges of every live character on screen in the scene's faction
// lists: the conditions of its appearance (not once a kept appearance has
// latched), then the start conditions of its flows (not once a kept flow has
// passed). Steps the blink counter.
void DrawDistanceRanges(cStageScene& scene, DDSURFACEDATA* target);
// One condition around the character, in its display colour at this count
// of the blink counter (0-31).
void DrawDistanceRange(DDSURFACEDATA* target, cChara& chara, const cCond& cond, int blink);
// The count the next frame's ranges are drawn with, and its start.
int DistanceRangeBlink();
void ResetDistanceRangeBlink();
