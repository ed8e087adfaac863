#pragma once
// Condition lists of stage play: appearance conditions of blocks, characters
// and items, and the basic conditions of flows.
#include "datamodel/cond.h"
#include "foundation/checked.h"

class cChara;
class cStageScene;

// mode 0: all must hold (an empty list holds); 1: one must hold (an empty
// list does not); any other mode: 0.
int CheckCondList(cStageScene* scene, const cCheckedVector<cCond>& list, int mode, cChara* chara);
// Kinds 1-3 compare a common, stage or character variable; 4-7 are the
// character's status and distance conditions. Any other kind: 0.
int CheckCond(cStageScene* scene, const cCond& cond, cChara* chara);
// The comparison codes 0-7 of conditions: =, !=, >=, <=, >, <, multiple of,
// not a multiple of (absolute value; 0 divides everything).
int CompareCondValue(int v, int a, int op);
// Stores the loop flag and asks the main window to play stage music `index`
// (0 stops it).
void PlayStageBgm(int index, int loop);
