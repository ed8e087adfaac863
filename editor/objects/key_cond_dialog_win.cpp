/*
 * Edits one key condition in a modal dialog. The constructor binds each control to a field of the
 * record, OnInitDialog registers and fills the controls, and each later change runs
 * UpdateControls, which keeps the two durations consistent. EditKeyCond creates the dialog, runs
 * it and reduces its result to IDOK or 0.
 */
#include "editor/objects/key_cond_dialog_win.h"

#include <new>

#include "editor/objects/action_rules.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_rules.h"
#include "foundation/msgbox.h"

namespace {
enum : WORD {
  kIdFrontBack = 1108,
  kIdLower = 1038,
  kIdLowerSpin = 1039,
  kIdUpper = 1109,
  kIdUpperSpin = 1110,
  kIdNoUpper = 1111,
  kIdJudge = 1112,
};
// The combobox of each key entry, in key-entry order.
constexpr WORD kKeyCombos[kKeyEntryCount] = {1089, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1107,
                                             1090, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106};
constexpr int16_t kMaxPress = 999;
}  // namespace

// Without a key condition in the context the controls bind to m_Spare, so whatever is entered goes
// away with the dialog.
cKeyCondDialog::cKeyCondDialog(WORD templateId, cWindow* parent, const KEYCONDEDITCONTEXT& context,
                               cWindowList* windowList, cCtrl* anchor)
    : cDialog(templateId, parent, 1, windowList, anchor, 0),
      m_lpKeyCond(context.lpKeyCond ? context.lpKeyCond : &m_Spare) {
  cEdKeyCond& k = *m_lpKeyCond;
  // A record read from a damaged file is padded on load; one made elsewhere
  // gets its 19 entries here, so that every combobox has its byte.
  if (k.m_Keys.size() < static_cast<size_t>(kKeyEntryCount)) k.m_Keys.resize(kKeyEntryCount, 0);
  m_Combos.reserve(kKeyEntryCount + 1);
  for (int i = 0; i < kKeyEntryCount; ++i) {
    m_Combos.emplace_back();
    // The combobox gets the address of its key's byte, so m_Keys must have its full size before
    // this loop and must not be resized while the dialog lives.
    m_Combos.back().m_Data.Set(kKeyCombos[i], &k.m_Keys.At(i), OptionRows(KeyStateNames), 0);
  }
  m_Combos.emplace_back();
  m_Combos.back().m_Data.Set(kIdJudge, &k.m_KeyJudge, OptionRows(KeyJudgeNames), 0);
  m_Durations.resize(2);
  m_Durations.At(0).m_Data.Set(kIdLower, &k.m_PressMin, int16_t(1), kMaxPress, kIdLowerSpin, int16_t(1));
  m_Durations.At(1).m_Data.Set(kIdUpper, &k.m_PressMax, int16_t(1), kMaxPress, kIdUpperSpin, int16_t(1));
  m_Checks.resize(2);
  m_Checks.At(0).m_Data.Set(kIdFrontBack, &k.m_ForwardBack);
  m_Checks.At(1).m_Data.Set(kIdNoUpper, &k.m_NoUpperLimit);
}

void cKeyCondDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_Combos);
  RegisterCtrls(m_Durations);
  RegisterCtrls(m_Checks);
  // The order matters: UpdateControls reads the durations from the controls, so they are filled
  // first, and the initialised flag comes last so that OnCommand ignores changes reported during
  // the filling.
  DataToCtrls();
  UpdateControls();
  SetInitialised(1);
}

void cKeyCondDialog::UpdateControls() {
  cEditValCtrl<int16_t>& lower = m_Durations.At(0).m_Ctrl;
  cEditValCtrl<int16_t>& upper = m_Durations.At(1).m_Ctrl;
  const int16_t low = lower.GetValue();
  // With 30 as the lower duration the upper one may run from 30 to 999; a lower value below 1
  // counts as 1 here.
  upper.SetRange(low < 1 ? int16_t(1) : low, kMaxPress);
  upper.SetValue(KeyPressUpperFor(low, upper.GetValue()));
  // Ticking the box for no upper limit disables the lower duration too, not just the upper one.
  const int bounded = m_Checks.At(1).m_Ctrl.GetCheck() ? 0 : 1;
  lower.Enable(bounded);
  upper.Enable(bounded);
}

void cKeyCondDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // A command that ended the dialog must not go on to update its controls.
  if (EndOnCondOkCancel(*this, wParam)) return;
  if (IsInitialised() && GetChangedCtrlId(wParam)) UpdateControls();
}

int cKeyCondDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  return handled;
}

int EditKeyCond(cWindow* parent, cEdKeyCond* keyCond, int isNew, cWindowList* windowList, cCtrl* anchor) {
  KEYCONDEDITCONTEXT context;
  context.lpKeyCond = keyCond;
  context.bNew = isNew;
  auto* dialog = new (std::nothrow) cKeyCondDialog(kKeyCondDialogId, parent, context, windowList, anchor);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  // Every result other than IDOK counts as a cancel.
  const int result = dialog->DoModal(0) == IDOK ? IDOK : 0;
  delete dialog;
  return result;
}
