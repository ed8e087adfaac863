// Pending arrange entries applied to the command that starts next.
#include "game/objects/arrange_run.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "datamodel/arrange.h"
#include "datamodel/command.h"
#include "datamodel/globals.h"
#include "game/objects/chara.h"
#include "game/objects/play_hooks.h"

namespace {

// Where an entry's operand is read from. An entry is a row of numbers: 0 the command kind it is
// for, 1 the parameter index, 2 the operator, 3 one of these sources, 4 the index within that
// source.
enum { OPERAND_COMMON = 0, OPERAND_STAGE = 1, OPERAND_CHARA = 2 };

// A short entry reads as if padded with zeros. One of three numbers thus names common variable 0,
// which ReadOperand refuses, so the entry has no effect.
int Param(const cArrangeEntry& e, int i) { return i < static_cast<int>(e.size()) ? e[static_cast<size_t>(i)] : 0; }

// On false, d is left unset and ApplyArrange drops the entry. Common and stage variables count
// from 1, a character's own from 0.
bool ReadOperand(const cArrangeEntry& e, cChara& chara, int32_t& d) {
  const int n = Param(e, 4);
  switch (Param(e, 3)) {
    case OPERAND_COMMON: {
      cCheckedVector<int32_t>& v = ProgressCommonVars();
      if (n < 1 || n >= static_cast<int>(v.size())) return false;
      d = v.At(n);
      return true;
    }
    case OPERAND_STAGE: {
      cCheckedVector<int32_t>& v = SceneStageVars();
      if (n < 1 || n >= static_cast<int>(v.size())) return false;
      d = v.At(n);
      return true;
    }
    case OPERAND_CHARA:
      if (n < 0 || n >= static_cast<int>(chara.m_vVar.size())) return false;
      d = chara.m_vVar.At(n);
      return true;
    default:
      return false;
  }
}

// Needs lo <= hi for the clamps. SET, DIV and MOD can still return a value outside the range;
// ApplyArrange clamps once more.
int32_t Operate(int op, int32_t v, int32_t d, int32_t lo, int32_t hi) {
  switch (op) {
    case ARRANGE_SET: return d;
    case ARRANGE_ADD: return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + d, lo, hi));
    case ARRANGE_SUB: return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} - d, lo, hi));
    case ARRANGE_MUL:
      // In 64 bits every product is exact; the range keeps it.
      return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} * d, lo, hi));
    case ARRANGE_DIV:
      // A zero divisor leaves v as it was. INT32_MIN / -1 would be 2147483648, one more than
      // int32_t holds, so it becomes hi.
      if (d == 0 || (v == INT32_MIN && d == -1)) return d == 0 ? v : hi;
      return v / d;
    case ARRANGE_MOD:
      if (d == 0 || d == -1) return d == 0 ? v : 0;
      return v % d;
    case ARRANGE_PERCENT: {
      // Halves round away from zero: 50 percent of 5 is 2.5 and gives 3, of -5 gives -3.
      const double p = static_cast<double>(v) * d * 0.01;
      return static_cast<int32_t>(std::clamp(std::round(p), static_cast<double>(lo), static_cast<double>(hi)));
    }
    default: return v;
  }
}

// ---- What item arranges changed, for the next stage start --------------------------

struct cItemNote {
  int nPalette;  // 0 common palette, 1 stage palette, 2 placed items of the stage
  int nItem;
  int nCommand;
  cEdCommand Original;
};
std::vector<cItemNote> s_ItemNotes;

// f(list) with the item list of a note's palette number.
template <class F>
auto WithNotedList(int palette, F&& f) {
  switch (palette) {
    case 0: return f(CommonPalette.m_Items);
    case 1: return f(g_Stage.m_PalItems);
    default: return f(g_Stage.m_ItemGrid);
  }
}

// The first change of an item command notes the record as it was.
void NoteItemCommand(const cEdCommand& command) {
  for (int p = 0; p < 3; ++p) {
    const bool found = WithNotedList(p, [&](auto& items) {
      for (size_t i = 0; i < items.size(); ++i) {
        const cCheckedVector<cEdCommand>& fx = items[i].m_Effects;
        // The owner is found by address, so the command must be the element in the list itself; a
        // copy matches nothing and goes unnoted.
        if (fx.empty() || &command < fx.data() || &command >= fx.data() + fx.size()) continue;
        const int c = static_cast<int>(&command - fx.data());
        // A second note would hold values that are already changed, so the first one stands.
        for (const cItemNote& n : s_ItemNotes)
          if (n.nPalette == p && n.nItem == static_cast<int>(i) && n.nCommand == c) return true;
        s_ItemNotes.push_back(cItemNote{p, static_cast<int>(i), c, command});
        return true;
      }
      return false;
    });
    if (found) return;
  }
}

}  // namespace

void ApplyArrange(cEdCommand& command, const cArrangeEntry& entry, cChara& chara) {
  const int k = command.FlowKind();
  // The range check on k must come before k indexes the two tables.
  if (Param(entry, 0) != k || k < 0 || k >= kArrangeKindCount || !ArrangeGetters[k] || !ArrangeSetters[k]) return;
  const int index = Param(entry, 1);
  int v = 0;
  ArrangeGetters[k](&v, index, &command);
  int32_t d = 0;
  if (!ReadOperand(entry, chara, d)) return;
  int32_t lo = 0;
  int32_t hi = 0;
  if (!GetArrangeBounds(command, k, index, &lo, &hi)) {
    const ArrangeParamDesc& desc = ArrangeParamTable.At(k).At(index);  // reports the bad index
    lo = desc.nMin;
    hi = desc.nMax;
  }
  v = std::clamp(Operate(Param(entry, 2), v, d, lo, hi), lo, hi);
  // This must precede the setter, because the note copies the whole record as it stands.
  if (command.m_Variant == 1) NoteItemCommand(command);
  ArrangeSetters[k](v, index, &command);
}

void ApplyFlowArrange(cEdCommand& command, cChara& chara, cFlowRun* flow) {
  if (!flow) return;
  // Each entry reads what the one before it wrote, so order counts: from 5, add 10 then multiply
  // by 2 gives 30, the reverse 20, if the range allows both.
  for (const cArrangeEntry& e : flow->m_lstArrange) ApplyArrange(command, e, chara);
}

void ApplyItemArrange(cEdCommand& command, cChara& player1, const cArrangeList& list) {
  for (const cArrangeEntry& e : list) ApplyArrange(command, e, player1);
}

void RestoreArrangedItems() {
  for (auto it = s_ItemNotes.rbegin(); it != s_ItemNotes.rend(); ++it) {
    WithNotedList(it->nPalette, [&](auto& items) {
      // Notes hold positions, not pointers, so one past the end of a list that has shrunk is
      // skipped.
      if (it->nItem >= static_cast<int>(items.size())) return;
      cCheckedVector<cEdCommand>& fx = items[static_cast<size_t>(it->nItem)].m_Effects;
      if (it->nCommand < static_cast<int>(fx.size())) fx[static_cast<size_t>(it->nCommand)] = it->Original;
    });
  }
  s_ItemNotes.clear();
}

// Keeps the common palette's notes. The others index g_Stage's lists, and restoring them after
// those lists are replaced would overwrite unrelated commands.
void ForgetStageArrangedItems() {
  s_ItemNotes.erase(std::remove_if(s_ItemNotes.begin(), s_ItemNotes.end(),
                                   [](const cItemNote& n) { return n.nPalette != 0; }),
                    s_ItemNotes.end());
}
