/*
 * Answers what the two status dialogs may offer for an owner and a status or flag. Lookups go
 * through two helpers that pick the system's or the characters' table and return null for an index
 * outside it, and the public functions turn that null into a neutral answer. The side controls are
 * left to the status condition's rules, with this dialog's own options added on top.
 */
#include "editor/commands/status_cmd_rules.h"

#include "datamodel/command_kinds.h"

namespace {

constexpr int32_t kValueLimit = 999999;
enum { kLeftStatus = 0, kLeftVariable = 1 };

// Any owner other than the system row uses the character table, even a negative one.
const StatusDesc* OwnerStatus(int owner, int status) {
  if (owner == kStatusOwnerSystem)
    return status >= 0 && status < kSystemStatusCount ? &SystemStatusDescs[status] : nullptr;
  return status >= 0 && status < kCharaStatusCount ? &CharaStatusDescs[status] : nullptr;
}

const FlagDesc* OwnerFlag(int owner, int flag) {
  if (owner == kStatusOwnerSystem) return flag >= 0 && flag < kSystemFlagCount ? &SystemFlagDescs[flag] : nullptr;
  return flag >= 0 && flag < kCharaFlagCount ? &CharaFlagDescs[flag] : nullptr;
}

}  // namespace

cStatusOpEnables StatusOpEnables(const cStatusCondChoice& c) {
  cStatusOpEnables e;
  e.Sides = StatusCondEnables(c);
  const bool character = c.nLeftTarget >= 0 && c.nLeftTarget < kStatusOwnerSystem;
  // Set before the early returns below, so it also holds for HP and SP.
  e.bNoEffectIfInvincible = c.nLeftKind == kLeftStatus && character;
  if (c.nLeftKind == kLeftVariable) {
    // A variable takes a percentage of itself; there is no bar and no
    // maximum to take one of.
    e.bPercent = 1;
    return e;
  }
  // HP and SP always take percentages, of their maximum or current value,
  // through the mode list; the switch is for the other statuses.
  if (character && (c.nLeftStatus == 1 || c.nLeftStatus == 2)) {
    e.bPercentMode = e.bBar = 1;
    return e;
  }
  const StatusDesc* d = OwnerStatus(c.nLeftTarget, c.nLeftStatus);
  e.bPercent = d && d->bPercentInOp;
  return e;
}

// The full range is written first, so a variable or an unknown status keeps it.
void StatusOpValueRange(const cStatusCondChoice& c, int32_t* min, int32_t* max) {
  *min = -kValueLimit;
  *max = kValueLimit;
  if (c.nLeftKind != kLeftStatus) return;
  if (const StatusDesc* d = OwnerStatus(c.nLeftTarget, c.nLeftStatus)) {
    *min = d->nOperandMin;
    *max = d->nOperandMax;
  }
}

int ClampStatusIndex(int owner, int status) {
  const int count = owner == kStatusOwnerSystem ? kSystemStatusCount : kCharaStatusCount;
  // With 5 rows, 7 becomes 4 and -2 becomes 0.
  return status < 0 ? 0 : status >= count ? count - 1 : status;
}

void MakeCommandFlagNameList(std::vector<cString>& out, int owner) {
  out.clear();
  const int count = owner == kStatusOwnerSystem ? kSystemFlagCount : kCharaFlagCount;
  // The lookup cannot return null here, because the count comes from the same owner's table.
  for (int f = 0; f < count; ++f) out.emplace_back(OwnerFlag(owner, f)->strName);
}

int32_t CommandFlagMin(int owner, int flag) {
  const FlagDesc* d = OwnerFlag(owner, flag);
  // A flag outside the table reports 0.
  return d ? d->nMin : 0;
}
