#pragma once
// The character group overview's rules: one box per group number 0..59, and
// which of them the characters placed on the stage use.
#include <cstdint>

class cStage;

constexpr int kCharaGroupNumberCount = 60;

// The box of each group number: group 0 is 1453, groups 1..40 are 1413..1452,
// groups 41..59 are 1454..1472.
extern const uint16_t GroupCheckIds[kCharaGroupNumberCount];

// used[g] = 1 for every group number g that a placed character with
// "グループあり" carries; a stored number outside 0..59 marks nothing.
void MarkUsedGroups(const cStage& stage, int used[kCharaGroupNumberCount]);
