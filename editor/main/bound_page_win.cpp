/*
 * Builds lists of controls bound to record fields, and lets a settings page store only what was
 * changed in them. The Add methods come first, then RegisterWith, then KeepShown once the values
 * are on screen; StoreChanged later compares each control with that kept reading. cBoundPage runs
 * this order in OnInitDialog, and its OnCommand only updates the enabling, leaving the storing to
 * Store.
 */
#include "editor/main/bound_page.h"

#include <type_traits>
#include <utility>

#include "editor/toolkit/enable_rules_win.h"

namespace {
template <class G>
G& Added(cCheckedVector<G>& groups) {
  groups.push_back(G());
  return groups.back();
}

// Gives the bound field of any group under one name. String groups keep theirs in lpString, and
// the plain overload below is preferred for them.
template <class G>
auto Field(G& g) {
  return g.m_Data.lpValue;
}
std::string* Field(cStringGroup& g) { return g.m_Data.lpString; }

// What the control would store, the field left as it is.
template <class G>
auto ReadBack(G& g) {
  auto* field = Field(g);
  using V = std::remove_pointer_t<decltype(field)>;
  // A control bound to no field reads as an empty value, such as 0.
  if (!field) return V();
  // CtrlToData can only write into the field, so the field's value is set aside, the control's is
  // taken out, and the old one is put back.
  V held = *field;
  g.m_Ctrl.CtrlToData();
  V read = std::move(*field);
  *field = std::move(held);
  return read;
}

template <class G, class V>
void Keep(cCheckedVector<G>& groups, std::vector<V>& kept) {
  kept.clear();
  for (G& g : groups) kept.push_back(ReadBack(g));
}

template <class G, class V>
void StoreIfChanged(cCheckedVector<G>& groups, std::vector<V>& kept) {
  // Before the first KeepShown the kept list is empty, so nothing is stored.
  for (size_t i = 0; i < groups.size() && i < kept.size(); ++i) {
    V read = ReadBack(groups[i]);
    // Compares with the kept reading, not with the field. If a field holds 300 and its control
    // reads 255 from the start, 255 equals the kept value and 300 stays; once the control reads
    // 200, 200 is stored and kept.
    if (read == kept[i] || !Field(groups[i])) continue;
    *Field(groups[i]) = read;
    kept[i] = std::move(read);
  }
}
}  // namespace

void cBoundCtrls::AddCheck(WORD id, int32_t* value) { Added(m_Checks).m_Data.Set(id, value); }
void cBoundCtrls::AddCheck(WORD id, uint8_t* value) { Added(m_ByteChecks).m_Data.Set(id, value); }

void cBoundCtrls::AddEdit(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin) {
  Added(m_Edits).m_Data.Set(id, value, min, max, spin, 1);
}
void cBoundCtrls::AddEdit(WORD id, uint8_t* value, uint8_t min, uint8_t max, WORD spin) {
  Added(m_ByteEdits).m_Data.Set(id, value, min, max, spin, 1);
}
void cBoundCtrls::AddEdit(WORD id, double* value, double min, double max, WORD spin, double step) {
  Added(m_RealEdits).m_Data.Set(id, value, min, max, spin, step);
}

void cBoundCtrls::AddString(WORD id, std::string* value, int max, int fullWidth) {
  Added(m_Strings).m_Data.Set(id, value, max, fullWidth);
}

void cBoundCtrls::AddCombo(WORD id, int32_t* value, const std::vector<cString>* rows, int offset) {
  Added(m_Combos).m_Data.Set(id, value, rows, offset);
}

void cBoundCtrls::AddStatic(WORD id) { Added(m_Statics).m_Data.Set(id); }
void cBoundCtrls::AddButton(WORD id) { Added(m_Buttons).m_Data.Set(id); }
void cBoundCtrls::AddPicture(WORD id, int width, int height) { Added(m_Pictures).m_Data.Set(id, width, height); }

// Every Add call must come before this, since a later one could move the groups in memory.
void cBoundCtrls::RegisterWith(cDialog& dialog) {
  dialog.RegisterCtrls(m_Checks);
  dialog.RegisterCtrls(m_ByteChecks);
  dialog.RegisterCtrls(m_Edits);
  dialog.RegisterCtrls(m_ByteEdits);
  dialog.RegisterCtrls(m_RealEdits);
  dialog.RegisterCtrls(m_Strings);
  dialog.RegisterCtrls(m_Combos);
  dialog.RegisterCtrls(m_Statics);
  dialog.RegisterCtrls(m_Buttons);
  dialog.RegisterCtrls(m_Pictures);
}

namespace {
// Each vector of groups with its vector of readings.
template <class F>
void EachGroups(cBoundCtrls& b, cBoundCtrls::cReadings& r, F f) {
  // Read and StoreChanged both go through these pairs, so a reading stays matched to its group by
  // position. A new kind of control with a value needs a line here as well as in RegisterWith.
  f(b.m_Checks, r.m_Checks);
  f(b.m_ByteChecks, r.m_ByteChecks);
  f(b.m_Edits, r.m_Edits);
  f(b.m_ByteEdits, r.m_ByteEdits);
  f(b.m_RealEdits, r.m_RealEdits);
  f(b.m_Strings, r.m_Strings);
  f(b.m_Combos, r.m_Combos);
}
}  // namespace

cBoundCtrls::cReadings cBoundCtrls::Read() {
  cReadings r;
  EachGroups(*this, r, [](auto& groups, auto& kept) { Keep(groups, kept); });
  return r;
}

void cBoundCtrls::StoreChanged() {
  EachGroups(*this, m_Kept, [](auto& groups, auto& kept) { StoreIfChanged(groups, kept); });
}

// ---- pages

void cBoundPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  // Runs before registering so that a page can fill the lists its controls will show.
  OnBeforeRegister();
  m_Bound.RegisterWith(*this);
  BeginProgramWrite();
  DataToCtrls();
  EndProgramWrite();
  UpdateEnables();
  // What the rules cleared as the page opened is not the author's change.
  m_Bound.KeepShown();
  OnAfterInit();
  // Comes last: until then OnCommand ignores changes and Store does nothing, so opening the page
  // cannot count as an edit.
  SetInitialised(1);
}

void cBoundPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  // A command the page handled itself skips the change handling, but EndPageCommand below runs in
  // either case.
  if (!OnPageCommand(wParam) && IsInitialised()) {
    if (const WORD id = GetChangedCtrlId(wParam)) {
      UpdateEnables();
      OnCtrlChanged(id);
    }
  }
  EndPageCommand();
}

void cBoundPage::Store() {
  if (IsInitialised()) m_Bound.StoreChanged();
}

void cBoundPage::UpdateEnables() {
  if (m_lpRules) ApplyEnableRules(*this, m_lpRules, m_nRules);
}
