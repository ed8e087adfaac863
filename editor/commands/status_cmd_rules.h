#pragma once
// The rules of the two status command dialogs apart from their windows:
// which controls of "ステータスの操作" a choice enables, the range its value
// edits take, and the flag and value rows of "ステータスの操作2".
#include <cstdint>
#include <vector>

#include "editor/objects/cond_rules.h"
#include "foundation/str.h"

// The owner row that stands for the system in both dialogs' owner lists.
constexpr int kStatusOwnerSystem = 5;

// What the choices of "ステータスの操作" enable: the two sides as in the
// status condition (same controls, same variable lists), and the options.
struct cStatusOpEnables {
  cStatusCondEnables Sides;
  int bNoEffectIfInvincible = 0;  // 1399: a character's status on the left
  int bPercent = 0;               // 1175 "％で指定"
  int bPercentMode = 0;           // 11180
  int bBar = 0;                   // 1398
};
cStatusOpEnables StatusOpEnables(const cStatusCondChoice& choice);

// The range the constant and random edits offer for the left side: the add
// range of the chosen status in the owner's table (the system's own for
// "システム"); the full range for a variable.
void StatusOpValueRange(const cStatusCondChoice& choice, int32_t* min, int32_t* max);

// The status rows of an owner (character or system), and the index a stored
// status keeps there: past the end it is the last row.
int ClampStatusIndex(int owner, int status);

// The flag rows of an owner in "ステータスの操作2": every character flag
// ("消滅" included, row p is flag p) or the two scroll flags of the system.
void MakeCommandFlagNameList(std::vector<cString>& out, int owner);
// The lowest value of a flag: its first option stands for it.
int32_t CommandFlagMin(int owner, int flag);
