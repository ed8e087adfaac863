#pragma once
// Collision on the block grid and the screen edges, and the block-character
// pass: the checks are members of cStageScene (stage_scene.h); this header
// holds what the two files share and the entries they give the play step.
#include <algorithm>

#include "game/objects/chara.h"

struct cStagePasses;

// Flying through blocks: no block or block character ever stops it.
inline int PassesBlocks(const cChara& obj) { return obj.m_bFlying && obj.m_nBlockMode == BLOCKMODE_PASS; }
// Flying into blocks (a walking object collides too, but flies not).
inline int FliesOntoBlocks(const cChara& obj) { return obj.m_bFlying && obj.m_nBlockMode == BLOCKMODE_HIT; }
inline int DiesOnBlocks(const cChara& obj) { return obj.m_bFlying && obj.m_nBlockMode == BLOCKMODE_DIE; }
inline int IsPlayerControlled(const cChara& obj) { return obj.m_nControl == 0; }
// The size multiple as the probes count it: a stored 0 would leave the probe
// under the feet a step divided by zero, so it counts as 1. A negative one
// probes nothing (the probes answer index 0).
inline int SizeMultiple(const cChara& obj) { return std::max<int>(1, obj.m_Data.m_Giant); }
inline int ProbesNothing(const cChara& obj) { return obj.m_Data.m_Giant < 0; }

// Triggers the block code raises besides those of the character core.
enum eBlockTrigger {
  TRIGGER_BLOCK_CHARA = 5,
  TRIGGER_ON_BLOCK_CHARA = 6,
  TRIGGER_BLOCK_SIDES = 10,
  TRIGGER_BLOCK_LEFT = 11,
  TRIGGER_BLOCK_RIGHT = 12,
  TRIGGER_RIDDEN_BY_HERO = 16,
  TRIGGER_RIDDEN = 17,
};

// Fills the block-grid, screen-edge and riding entries of the play step.
void InstallBlockPasses(cStagePasses& passes);
