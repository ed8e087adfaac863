/*
 * Edits a character's flows, either as a page of the character sheet or alone as a modal dialog
 * for an item effect's flows. Data passes through three levels: m_Work holds the record, the flow
 * list keeps a working copy of its flows, and m_CurFlow is the buffer of the selected flow that
 * the other controls show. WriteBack carries the buffer into the flow list, and SaveControls
 * carries everything on into m_Work. OnCommand offers a command to the four lists in turn, then to
 * kEvents. In dialog mode the caller's flows change only on OK.
 */
#include "editor/objects/chara_action_page_win.h"

#include <algorithm>
#include <new>

#include "datamodel/cond.h"
#include "datamodel/option_lists.h"
#include "editor/commands/command_chooser_win.h"
#include "editor/main/editor_globals.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/objects/action_rules.h"
#include "editor/commands/command_edit.h"
#include "editor/commands/item_chooser_win.h"
#include "editor/objects/chara_sheet_link.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/cond_rules.h"
#include "editor/objects/key_cond_dialog_win.h"
#include "editor/objects/object_edit.h"
#include "editor/objects/object_sheet_win.h"
#include "editor/toolkit/command_ids.h"
#include "foundation/msgbox.h"
#include "foundation/win/modal_hooks.h"

namespace {
enum : WORD {
  kDlgActionPage = 201,
  kIdOk = 1000,
  kIdCancel = 1001,
  kIdPrevious = 1021,
  kIdNext = 1022,
  kIdNumber = 1023,
  kIdInherit = 1024,
  kIdTest = 1046,
  kIdPreview = 1060,
  kIdFlowInsert = 1066,
  kIdFlowDelete = 1067,
  kIdCommandInsert = 1068,
  kIdCommandDelete = 1069,
  kIdCommandEdit = 1070,
  kIdKeyEase = 1081,
  kIdFlows = 1082,
  kIdCondInsert = 1083,
  kIdCondEdit = 1084,
  kIdCondDelete = 1085,
  kIdConds = 1086,
  kIdCondCombine = 1087,
  kIdCondLatch = 1088,
  kIdTiming = 1089,
  kIdKeyEaseSpin = 1090,
  kIdKeyInsert = 1091,
  kIdKeyEdit = 1092,
  kIdKeyDelete = 1093,
  kIdKeyConds = 1094,
  kIdCommands = 1095,
  kIdFlowId = 1096,
  kIdGroup = 1097,
  kIdTargetX = 1098,
  kIdTestOnly = 1416,
  kIdNote = 1417,
  kIdSetTargetX = 1418,
  kIdKeyRepeat = 1433,
  kIdMemo = 1468,
};
// The flow area, disabled while the flows come from the inherit source.
constexpr WORD ActionInheritCtrls[26] = {1066, 1067, 1082, 1468, 1089, 1418, 1098, 1097, 1096,
                                         1416, 1083, 1084, 1085, 1086, 1087, 1088, 1091, 1092,
                                         1093, 1094, 1081, 1433, 1068, 1070, 1069, 1095};
constexpr int kMemoLength = 200;
// The flows' conditions may measure distances: a character has a position.
constexpr int kFlowsAllowDistance = 1;
// The flow group is the last of a character's inherit flags.
constexpr int kFlowInheritGroup = kCharaGroupCount - 1;

// The slot of a list's key or popup command; -1 when the command is not
// this list's or the list has not the focus (only it acts on the key).
template <class T>
int ListSlotOf(cListCtrl<T>& list, WORD id) {
  if (!list.GetHwnd() || GetFocus() != list.GetHwnd()) return -1;
  // The same list command has two ids, one from the keyboard and one from the popup menu; both
  // lead to the same slot number.
  const int slot = FindListSlot(list.m_AccelId, id);
  return slot >= 0 ? slot : FindListSlot(list.m_PopupId, id);
}

// The page's template runs past its own height (a sheet sizes its pages to
// the largest); alone, the dialog grows to show every shown control.
void FitToShownControls(HWND dialog) {
  RECT client = {}, margin = {0, 0, 6, 6};
  GetClientRect(dialog, &client);
  // The margin is given in dialog units and becomes pixels here, so the border follows the
  // dialog's font.
  MapDialogRect(dialog, &margin);
  LONG right = client.right, bottom = client.bottom;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // The style bit is tested rather than IsWindowVisible, which also asks whether the parent is
    // visible. During WM_INITDIALOG the dialog itself is usually not shown yet, and every control
    // would count as hidden.
    if (!(GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT r = {};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    right = std::max(right, r.right + margin.right);
    bottom = std::max(bottom, r.bottom + margin.bottom);
  }
  RECT window = {0, 0, right, bottom};
  // Turns the wanted client size into an outer window size. The left and top edges come out at or
  // below 0, so the width and height must be taken as differences.
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

const CTRLEVENT<cCharaActionPage> cCharaActionPage::kEvents[4] = {
    {CTRL_BUTTON, kIdPrevious, &cCharaActionPage::OnPrevRecord},
    {CTRL_BUTTON, kIdNext, &cCharaActionPage::OnNextRecord},
    {CTRL_COMBO, kIdTiming, &cCharaActionPage::OnTimingChanged},
    {CTRL_CHECK, kIdSetTargetX, &cCharaActionPage::OnTargetSwitchChanged},
};

// ---- building

cCharaActionPage::cCharaActionPage(int mode, cCharaDataSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cPropPage(kDlgActionPage, parent, windowList), m_nMode(mode), m_nEditMode(g_nEditMode), m_lpSheet(sheet) {
  // Alone, the page is a plain modal dialog.
  if (m_nMode == ACTIONPAGE_FLOWS) Init(kDlgActionPage, parent, 1, windowList);
  // Stepping works on the sheet's palette copy. In the other modes the pointer is left unset here,
  // and StepRecord does nothing without a palette.
  if (m_nMode == ACTIONPAGE_CHARA &&
      (m_nEditMode == EDITMODE_STAGE_PALETTE || m_nEditMode == EDITMODE_COMMON_PALETTE))
    m_lpPalette = CharaSheetPaletteCopy();

  // The controls are bound once to this buffer and not to the flows themselves. Choosing another
  // flow refills the buffer, so the addresses stay valid although the flow list may grow or
  // shrink.
  cEdFlow& f = m_CurFlow;
  m_FlowList.m_Data.Set(kIdFlows, &m_Work.m_Flows, &m_FlowWork, &m_CurFlow, 1, FlowListRowText, 1, 1, kMaxFlows, 0,
                        1, 0);
  m_CondList.m_Data.Set(kIdConds, &f.m_StartConds, &m_CondWork, nullptr, 1, CondListRowText, 0, 0, kMaxFlowConds, 0,
                        1, 0);
  m_KeyCondList.m_Data.Set(kIdKeyConds, &f.m_KeyConds, &m_KeyCondWork, nullptr, 1, KeyCondListRowText, 0, 0,
                           kMaxKeyConds, 0, 1, 0);
  m_CommandList.m_Data.Set(kIdCommands, &f.m_Commands, &m_CommandWork, nullptr, 1, CommandListRowText, 0, 0,
                           kMaxFlowCommands, 0, 1, 0);
  auto combo = [&](WORD id, int8_t* value, const char* const* rows) {
    m_Combos.emplace_back();
    m_Combos.back().m_Data.Set(id, value, OptionRows(rows), 0);
  };
  // Room for all five combos, so that adding one does not move the others.
  m_Combos.reserve(5);
  combo(kIdFlowId, &f.m_Id, FlowIdNames);
  combo(kIdTiming, &f.m_Timing, FlowTimingNames);
  combo(kIdGroup, &f.m_Group, ActionGroupNames);
  combo(kIdTargetX, &f.m_TargetX, TargetNumberNames);
  combo(kIdCondCombine, &f.m_CondCombine, CondCombineNames);
  // The positions matter: the timing and target handlers reach the target-X switch as element 1.
  m_Checks.resize(4);
  m_Checks.At(0).m_Data.Set(kIdTestOnly, &f.m_TestPlayOnly);
  m_Checks.At(1).m_Data.Set(kIdSetTargetX, &f.m_SetTargetX);
  m_Checks.At(2).m_Data.Set(kIdCondLatch, &f.m_LatchConds);
  m_Checks.At(3).m_Data.Set(kIdKeyRepeat, &f.m_KeyRepeat);
  m_KeyEase.resize(1);
  m_KeyEase.At(0).m_Data.Set(kIdKeyEase, &f.m_KeyEase, int8_t(0), int8_t(15), kIdKeyEaseSpin, int8_t(1));
  m_Memo.m_Data.Set(kIdMemo, &f.m_Memo, kMemoLength, 0);
  m_Picture.resize(1);
  m_Picture.At(0).m_Data.Set(kIdPreview, sheet_ctrls::kPreviewSize, sheet_ctrls::kPreviewSize);
  for (WORD id : {kIdPrevious, kIdNext, kIdFlowInsert, kIdFlowDelete, kIdCondInsert, kIdCondEdit, kIdCondDelete,
                  kIdKeyInsert, kIdKeyEdit, kIdKeyDelete, kIdCommandInsert, kIdCommandEdit, kIdCommandDelete}) {
    m_Buttons.emplace_back();
    m_Buttons.back().m_Data.Set(id);
  }
  m_Number.m_Data.Set(kIdNumber);
  m_Note.m_Data.Set(kIdNote);
  // The window does not exist yet, so this only fills m_Work and binds the inherit flag;
  // OnInitDialog shows the result.
  LoadRecord(m_nMode == ACTIONPAGE_CHARA ? g_pEditChara : nullptr);
}

// Fills the working record from the character or, in dialog mode, only its flows from the item
// effect. Both are copies, so leaving without OK or apply keeps the source as it was. A null
// character leaves m_Work as it is. When the window is up, the first flow is then selected and
// shown.
void cCharaActionPage::LoadRecord(const cEdChara* record) {
  if (m_nMode == ACTIONPAGE_CHARA) {
    if (record) m_Work = *record;
  } else if (g_pItemEffectFlows) {
    m_Work.m_Flows = *g_pItemEffectFlows;
  }
  // Only the working record gets the default flow: the edited one changes
  // on apply or OK alone.
  EnsureOneFlow(m_Work.m_Flows);
  // Must follow the copy above, because assigning a record can move the flag vector that the
  // inherit box points into.
  BindInheritFlag();
  if (!m_hWnd || !IsInitialised()) return;
  BeginProgramWrite();
  m_InheritBox.m_Ctrl.DataToCtrl();
  FlowList().DataToCtrl();
  FlowList().SelectOnly(0, 1);
  ShowCurrentFlow();
  EndProgramWrite();
}

// Binds the box to the flow group's flag. A vector with too few flags is filled up with 0 first,
// so the index of the last group exists. The control's own pointer is changed as well, since it
// would otherwise keep the old address.
void cCharaActionPage::BindInheritFlag() {
  cInheritFlags& flags = m_Work.m_bbInherit;
  if (flags.size() < static_cast<size_t>(kCharaGroupCount)) flags.resize(kCharaGroupCount, 0);
  m_InheritBox.m_Data.Set(kIdInherit, &flags[static_cast<size_t>(kFlowInheritGroup)]);
  m_InheritBox.m_Ctrl.m_pValue = m_InheritBox.m_Data.lpValue;
}

void cCharaActionPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  // The flow list first: refreshing every control fills the buffer before
  // the controls that show it.
  RegisterCtrl(m_FlowList);
  RegisterCtrl(m_CondList);
  RegisterCtrl(m_KeyCondList);
  RegisterCtrl(m_CommandList);
  RegisterCtrl(m_InheritBox);
  RegisterCtrls(m_KeyEase);
  RegisterCtrl(m_Memo);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_Combos);
  RegisterCtrls(m_Picture);
  RegisterCtrls(m_Buttons);
  RegisterCtrl(m_Number);
  RegisterCtrl(m_Note);
  FlowList().SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  CondList().SetCommandIds(IDA_LIST2_INSERT, IDM_LIST2_INSERT, LIST_MODE_INSERT, 2);
  KeyCondList().SetCommandIds(IDA_LIST3_INSERT, IDM_LIST3_INSERT, LIST_MODE_INSERT, 3);
  CommandList().SetCommandIds(IDA_LIST4_INSERT, IDM_LIST4_INSERT, LIST_MODE_INSERT, 4);
  // Each list starts with what the previous page left behind and from then on uses its own copy;
  // WndProc stores the copies back when the window is destroyed.
  FlowList().m_Clipboard = g_FlowClipboard;
  CondList().m_Clipboard = g_FlowCondClipboard;
  KeyCondList().m_Clipboard = g_KeyCondClipboard;
  CommandList().m_Clipboard = g_CommandClipboard;

  const int palette = m_nEditMode == EDITMODE_STAGE_PALETTE || m_nEditMode == EDITMODE_COMMON_PALETTE;
  if (m_nMode == ACTIONPAGE_CHARA) {
    ShowWindow(GetDlgItem(m_hWnd, kIdOk), SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, kIdCancel), SW_HIDE);
    if (palette) SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  }
  // Number and arrows make sense only for a palette entry, so they are hidden in dialog mode and
  // for a character that is edited on its own.
  if (m_nMode == ACTIONPAGE_FLOWS || !palette)
    for (WORD id : {kIdNumber, kIdPrevious, kIdNext}) ShowWindow(GetDlgItem(m_hWnd, id), SW_HIDE);
  if (m_nMode == ACTIONPAGE_FLOWS) {
    SetWindowTextA(m_hWnd, "フローデータ");
    ShowWindow(GetDlgItem(m_hWnd, kIdPreview), SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, kIdInherit), SW_HIDE);
    FitToShownControls(m_hWnd);
  }

  BeginProgramWrite();
  DataToCtrls();
  SelectFirstRows();
  if (m_nMode == ACTIONPAGE_FLOWS && g_nFlowOpMode == 1) {
    // "変更": the chosen ID, for the flow current now; it reaches the flow
    // with the next save of the controls.
    cComboCtrl<int8_t>* id = FindCtrl(m_Combos, kIdFlowId);
    id->SetCurSelByData(static_cast<int8_t>(g_nFlowOpId));
  }
  EndProgramWrite();
  // ShowCurrentFlow skips the change handlers while the page is not initialised. They run here
  // instead, through UpdateInheritCheck, after the inherit state has enabled or disabled the whole
  // area.
  EnableInheritGroup();
  UpdateInheritCheck();
  SetInitialised(1);
  OnPaint();
}

INT_PTR cCharaActionPage::RunFlowsOnly() {
  // Refuses to run in sheet mode or while a window already exists.
  if (m_nMode != ACTIONPAGE_FLOWS || m_hWnd) return 0;
  // The template is a page's (a disabled child); alone it runs as a modal
  // popup with a close box, from a patched copy.
  HRSRC found = FindResourceA(m_hInstance, MAKEINTRESOURCEA(kDlgActionPage), reinterpret_cast<LPCSTR>(RT_DIALOG));
  HGLOBAL loaded = found ? LoadResource(m_hInstance, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(m_hInstance, found) : 0;
  // The style field of an extended template occupies bytes 12 to 15, so at least 16 bytes are
  // needed before it can be patched.
  if (!bytes || size < 16) return 0;
  // Resource memory is not meant to be written to, so the style is changed in a private copy,
  // which must outlive the modal call below.
  std::vector<BYTE> copy(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
  // An extended template has 0xFFFF as its second word. Its style follows the version, signature,
  // help id and extended style, at 2 + 2 + 4 + 4 = 12 bytes; a plain template begins with the
  // style.
  const int extended = copy[2] == 0xFF && copy[3] == 0xFF;
  DWORD* style = reinterpret_cast<DWORD*>(copy.data() + (extended ? 12 : 0));
  *style = (*style & ~static_cast<DWORD>(WS_CHILD | WS_DISABLED)) | WS_POPUP | WS_SYSMENU | DS_MODALFRAME;
  Close(0);
  m_bModeless = 0;
  const cModalHooksScope modal(m_hParent);
  SetWindowListFlags(0);
  const INT_PTR result = DialogBoxIndirectParamA(m_hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), m_hParent,
                                                 &cDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // The window is gone once the modal loop returns. With the handle cleared, the methods that test
  // m_hWnd leave the dialog alone.
  m_hWnd = nullptr;
  RestoreWindowList();
  // DialogBoxIndirectParam returns -1 when it fails, so everything but IDOK is reported as 0.
  return result == IDOK ? IDOK : 0;
}

// ---- showing the flow

void cCharaActionPage::SelectFirstRows() {
  FlowList().SelectOnly(0, 1);
  ShowCurrentFlow();
}

// Shows the flow now in m_CurFlow in all the controls that depend on it and puts the three inner
// lists on their first row. The change handlers then set note, group and target switch to match
// its timing, except during setup, when OnInitDialog runs them itself.
void cCharaActionPage::ShowCurrentFlow() {
  BeginProgramWrite();
  RefreshOtherCtrls(0, &FlowList());
  CondList().SelectOnly(0, 0);
  KeyCondList().SelectOnly(0, 0);
  CommandList().SelectOnly(0, 0);
  EndProgramWrite();
  if (IsInitialised()) RunChangeHandlers();
}

// The inner lists first put their rows into m_CurFlow, then the flow list takes the buffer over
// into its selected row. In the other order the flow row would receive the old conditions and
// commands.
void cCharaActionPage::WriteBack() {
  CondList().CtrlToData();
  KeyCondList().CtrlToData();
  CommandList().CtrlToData();
  FlowList().UpdateCurrent();
}

// Saves from the inside out: single values into m_CurFlow, the buffer into the flow list's working
// copy, and that copy into m_Work.m_Flows. The inherit box is one of the single controls, so its
// flag is saved too.
void cCharaActionPage::SaveControls() {
  for (int i = 0; i < GetCtrlCount(); ++i)
    if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
  WriteBack();
  FlowList().CtrlToData();
}

// ---- enabling

void cCharaActionPage::Enable(WORD id, int enable) {
  if (id == kIdKeyEase) {
    m_KeyEase.At(0).m_Ctrl.Enable(enable);
    return;
  }
  if (HWND h = GetDlgItem(m_hWnd, id)) EnableWindow(h, enable ? TRUE : FALSE);
}

// As on the sheet's other pages: a switch stored without an inherit source
// inherits nothing, so it must not lock the flows either.
int cCharaActionPage::InheritTicked() {
  return m_nMode == ACTIONPAGE_CHARA && m_Work.m_InheritKind != INHERIT_NONE && m_InheritBox.m_Ctrl.GetCheck() ? 1 : 0;
}

void cCharaActionPage::EnableInheritGroup() {
  const int enable = InheritTicked() ? 0 : 1;
  // When the item effect's operation has already fixed the flow ID, its combo stays disabled
  // although the rest of the area is enabled.
  const int idFixed = m_nMode == ACTIONPAGE_FLOWS && g_nFlowOpMode == 1;
  for (WORD id : ActionInheritCtrls) Enable(id, id == kIdFlowId && idFixed ? 0 : enable);
}

// The box can be used only if the character has an inherit source; dialog mode has none to offer.
// The handlers follow because EnableInheritGroup may just have enabled controls that the timing
// forbids.
void cCharaActionPage::UpdateInheritCheck() {
  Enable(kIdInherit, m_nMode == ACTIONPAGE_CHARA && m_Work.m_InheritKind != INHERIT_NONE);
  RunChangeHandlers();
}

void cCharaActionPage::RunChangeHandlers() {
  OnTimingChanged();
  OnTargetSwitchChanged();
}

void cCharaActionPage::OnTimingChanged() {
  if (!m_hWnd) return;
  const int timing = FindCtrl(m_Combos, kIdTiming)->GetCurData();
  m_Note.m_Ctrl.SetText(TimingNote(timing));
  // The note is set before this test, so it is right for inherited flows too. The controls below
  // must stay disabled then.
  if (InheritTicked()) return;
  cComboCtrl<int8_t>* group = FindCtrl(m_Combos, kIdGroup);
  // Does to the controls what ApplyTimingRules does to a flow. With timing 3 the group goes to 0
  // and is disabled, the target-X switch is unticked and disabled, and the target number is
  // disabled with it.
  if (TimingAllowsGroup(timing)) {
    group->Enable(1);
  } else {
    group->SetCurSelByData(0);
    group->Enable(0);
  }
  cCheckCtrl<int8_t>& target = m_Checks.At(1).m_Ctrl;
  if (TimingAllowsTargetX(timing)) {
    target.Enable(1);
  } else {
    target.SetCheck(0);
    target.Enable(0);
    // Setting a check box from code sends no click message, so the target number is updated by a
    // direct call.
    OnTargetSwitchChanged();
  }
}

void cCharaActionPage::OnTargetSwitchChanged() {
  // The whole area stays disabled while the flows are inherited.
  if (!m_hWnd || InheritTicked()) return;
  Enable(kIdTargetX, m_Checks.At(1).m_Ctrl.GetCheck() ? 1 : 0);
}

void cCharaActionPage::Reapply() {
  // Saved first so that ApplyInherit sees the ticked flag and the refresh below does not bring
  // back older values.
  SaveControls();
  m_Work.ApplyInherit();
  // The inherited list may be empty, and the page needs a flow to show. The flag is bound again
  // afterwards, since the record's vectors may have moved.
  EnsureOneFlow(m_Work.m_Flows);
  BindInheritFlag();
  BeginProgramWrite();
  DataToCtrls();
  SelectFirstRows();
  EndProgramWrite();
}

// ---- stepping

void cCharaActionPage::StepRecord(int delta) {
  std::vector<cEdChara>* palette = m_lpPalette;
  // A palette with fewer than two entries has nothing to step to, because entry 0 is left out of
  // the round.
  if (!palette || palette->size() < 2 || g_nEditIndex < 0 || static_cast<size_t>(g_nEditIndex) >= palette->size())
    return;
  SaveControls();
  (*palette)[static_cast<size_t>(g_nEditIndex)] = m_Work;
  const int last = static_cast<int>(palette->size()) - 1;
  int index = g_nEditIndex + delta;
  // Wraps between 1 and the last entry. With five entries the last is 4: a step forward from 4
  // gives 5 and so 1, a step back from 1 gives 0 and so 4.
  if (index < 1) index = last;
  if (index > last) index = 1;
  g_nEditIndex = index;
  CharaSheetFollowStep(index);
  // Points into the palette vector itself, so it holds only until that vector is resized.
  g_pEditChara = &(*palette)[static_cast<size_t>(index)];
  LoadRecord(g_pEditChara);
  SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  EnableInheritGroup();
  UpdateInheritCheck();
  OnPaint();
  // Another entry shown is no change of the author's.
  KeepEdited();
}

// Every change reaches the flow list's working copy at once (the buffer
// goes back after every command that changed it), and the inherit box the
// record: choosing another flow changes only what the controls show.
int cCharaActionPage::KeepEdited() {
  // The record and the flow list's copy are compared separately, because edits reach
  // m_Work.m_Flows only in SaveControls. Both Keep calls must run, so their results are joined
  // afterwards and the second is not skipped when the first reports a change.
  const int record = m_KeptRecord.Keep(m_Work, [](const cEdChara& a, const cEdChara& b) { return a.SameAs(b); });
  using cFlows = cCheckedVector<cEdFlow>;
  const int flows = m_KeptFlows.Keep(
      m_FlowWork, [](const cFlows& a, const cFlows& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); });
  return record | flows;
}

// ---- the lists

int cCharaActionPage::RunFlowCommand(WORD id, WORD code, WPARAM wParam) {
  cListCtrl<cEdFlow>& list = FlowList();
  if (id == kIdFlows && code == LBN_SELCHANGE) {
    list.OnSelChange();
  } else if (id == kIdFlowInsert && code == BN_CLICKED) {
    list.Insert();
  } else if (id == kIdFlowDelete && code == BN_CLICKED) {
    list.Delete(-1, 0);
  } else {
    const int slot = ListSlotOf(list, id);
    if (slot < 0) return 0;
    // Row and clipboard size are read before the slot runs, because a paste can move the selection
    // and the check below needs to know where the new rows are.
    const int row = list.GetCurSel();
    const size_t pasted = list.m_Clipboard.size();
    // The list's own insert: a default flow.
    const int done = list.RunSlot(slot);
    // Flows from another character may name entries these palettes lack.
    if (done && slot == LIST_SLOT_PASTE) {
      ValidatePasted(list, row, pasted);
      // The buffer is a separate copy of the selected flow. If only the rows were checked, the
      // next WriteBack would bring the unchecked references back.
      m_CurFlow.ValidatePaletteRefs();
    }
  }
  ShowCurrentFlow();
  UpdateInheritCheck();
  return 1;
}

int cCharaActionPage::RunCondCommand(WORD id, WORD code, WPARAM wParam) {
  cListCtrl<cCond>& list = CondList();
  if (id == kIdConds && code == LBN_SELCHANGE) {
    list.OnSelChange();
    // Choosing a row changes no data, so nothing is written back; the same holds for the other two
    // inner lists.
    return 1;
  }
  if (!RunCondListButtons(list, wParam, kFlowsAllowDistance, {kIdConds, kIdCondInsert, kIdCondEdit, kIdCondDelete},
                          COND_INSERT_SELECT_NEW))
    return 0;
  list.Redraw();
  list.RestoreSelection();
  // The changed rows reach the flow at once, so the flow's own row stays in step with what the
  // list shows.
  WriteBack();
  return 1;
}

int cCharaActionPage::EditKeyCondRow(int isNew) {
  cListCtrl<cEdKeyCond>& list = KeyCondList();
  const int index = list.GetCurIndex();
  // Without a selected entry there is nothing to edit, and At needs a valid index.
  if (index < 0 || !list.m_lpWork) return 0;
  // The dialog gets the address of the entry in the list's working copy, so the rows must not be
  // added or removed while it is open.
  const int result = EditKeyCond(this, &list.m_lpWork->At(index), isNew, m_lpWindowList, &list);
  list.Redraw();
  list.RestoreSelection();
  return result == IDOK ? 1 : 0;
}

int cCharaActionPage::RunKeyCondCommand(WORD id, WORD code, WPARAM wParam) {
  cListCtrl<cEdKeyCond>& list = KeyCondList();
  if (id == kIdKeyConds && code == LBN_SELCHANGE) {
    list.OnSelChange();
    return 1;
  }
  // Set only when no button or double click matched, so it stays -1 in those branches. The later
  // tests reuse it without looking the id up again.
  int slot = -1;
  if ((id == kIdKeyConds && code == LBN_DBLCLK) || (id == kIdKeyEdit && code == BN_CLICKED)) {
    EditKeyCondRow(0);
  } else if (id == kIdKeyInsert && code == BN_CLICKED) {
    list.InsertThenEdit([&]() { return EditKeyCondRow(1); }, 0);
  } else if (id == kIdKeyDelete && code == BN_CLICKED) {
    list.Delete(-1, 0);
  } else if ((slot = ListSlotOf(list, id)) == LIST_SLOT_INSERT) {
    list.InsertThenEdit([&]() { return EditKeyCondRow(1); }, 0);
  } else if (slot >= 0) {
    list.RunSlot(slot);
  } else {
    return 0;
  }
  list.Redraw();
  list.RestoreSelection();
  WriteBack();
  return 1;
}

int cCharaActionPage::EditCommandRow(int isNew) {
  cListCtrl<cEdCommand>& list = CommandList();
  const int index = list.GetCurIndex();
  if (index < 0 || !list.m_lpWork) return 0;
  CMDEDITCONTEXT context;
  // The chooser edits the command in place in the list's working copy; this pointer has to stay
  // valid until DoModal returns.
  context.lpCommand = &list.m_lpWork->At(index);
  context.bInsert = isNew;
  auto* chooser = new (std::nothrow)
      cCommandChooserDialog(kCommandChooserDialogId, this, 1, context, m_lpWindowList, &list, isNew ? 0 : 1);
  if (!chooser) {
    OutOfMemory();
    return 0;
  }
  const INT_PTR result = chooser->DoModal(0);
  delete chooser;
  list.Redraw();
  list.RestoreSelection();
  return result == 1 ? 1 : 0;
}

int cCharaActionPage::RunCommandListCommand(WORD id, WORD code, WPARAM wParam) {
  cListCtrl<cEdCommand>& list = CommandList();
  if (id == kIdCommands && code == LBN_SELCHANGE) {
    list.OnSelChange();
    return 1;
  }
  int slot = -1;
  // The second half also looks up the slot. A click on the insert button skips it and leaves -1;
  // in every other case the slot is known for the branches below.
  const int insert = (id == kIdCommandInsert && code == BN_CLICKED) || (slot = ListSlotOf(list, id)) == LIST_SLOT_INSERT;
  if (insert) {
    // Before the selected row; the terminator row counts.
    if (list.GetCurSel() >= 0) list.InsertThenEdit([&]() { return EditCommandRow(1); }, 0);
  } else if ((id == kIdCommands && code == LBN_DBLCLK) || (id == kIdCommandEdit && code == BN_CLICKED)) {
    EditCommandRow(0);
  } else if (id == kIdCommandDelete && code == BN_CLICKED) {
    // Deleting needs a real entry, so the index is tested here; inserting tests the selected row
    // instead, because the terminator row is a valid place to insert before.
    if (list.GetCurIndex() >= 0) list.Delete(-1, 0);
  } else if (slot >= 0) {
    // Commands from another character may name entries these palettes lack.
    if (list.RunSlot(slot) && slot == LIST_SLOT_PASTE)
      for (cEdCommand& c : *list.m_lpWork) c.ValidatePaletteRefs();
  } else {
    return 0;
  }
  list.Redraw();
  list.RestoreSelection();
  WriteBack();
  return 1;
}

// ---- messages

void cCharaActionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  // Controls send notifications while they are being filled, and those must not be taken for the
  // user's commands.
  if (!IsInitialised()) return;
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Both the page's own button id and the standard one are accepted, as the dialog manager sends
  // IDOK for Enter and, in the test below, IDCANCEL for Esc.
  if (m_nMode == ACTIONPAGE_FLOWS && (id == kIdOk || id == IDOK)) {
    // The order matters: SaveControls brings m_Work.m_Flows up to date, the result is copied to
    // the caller, and only then does the dialog close.
    SaveControls();
    if (g_pItemEffectFlows) *g_pItemEffectFlows = m_Work.m_Flows;
    Close(IDOK);
    return;
  }
  if (m_nMode == ACTIONPAGE_FLOWS && (id == kIdCancel || id == IDCANCEL)) {
    Close(0);
    return;
  }
  if (id == kIdTest && code == BN_CLICKED) {
    // The hidden diagnostic button: shows only while the trace log is on.
    DebugErrorBoxF("m_cgKeyCondList.m_Ctrl.GetCurSel() = %d", KeyCondList().GetCurSel());
  } else if (id == kIdInherit && code == BN_CLICKED) {
    // The box is the record's flag, ticked or not: showing another flow
    // refreshes every control from the record.
    m_InheritBox.m_Ctrl.CtrlToData();
    // Ticking replaces the flows with the inherited ones. Unticking leaves them in place and only
    // makes them editable again.
    if (m_InheritBox.m_Ctrl.GetCheck()) Reapply();
    EnableInheritGroup();
    UpdateInheritCheck();
  } else if (RunFlowCommand(id, code, wParam) || RunCondCommand(id, code, wParam) ||
             RunKeyCondCommand(id, code, wParam) || RunCommandListCommand(id, code, wParam)) {
  } else {
    // Reached only when none of the four lists took the command.
    RunCtrlEvent(this, kEvents, wParam);
    // A value typed or chosen: into the flow and its line at once.
    if (GetChangedCtrlId(wParam)) {
      // The same steps as SaveControls without the last: the flow list's working copy is updated,
      // while m_Work.m_Flows waits for the next full save.
      for (int i = 0; i < GetCtrlCount(); ++i)
        if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
      WriteBack();
    }
  }
  FlowList().RestoreSelection();
  CondList().RestoreSelection();
  KeyCondList().RestoreSelection();
  CommandList().RestoreSelection();
  EndPageCommand();
}

int cCharaActionPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cPropPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // The clipboards outlive the page, for the next one.
    g_FlowClipboard = FlowList().m_Clipboard;
    g_FlowCondClipboard = CondList().m_Clipboard;
    g_KeyCondClipboard = KeyCondList().m_Clipboard;
    g_CommandClipboard = CommandList().m_Clipboard;
    return handled;
  }
  if (m_nMode == ACTIONPAGE_FLOWS && message == WM_CLOSE) {
    Close(0);
    // Reports the message as handled, so that closing by the title bar ends the modal loop as a
    // cancel.
    return 1;
  }
  if (!m_hWnd || !IsInitialised()) return handled;
  TrackListPopup(*this, FlowList(), CondList(), KeyCondList(), CommandList());
  return handled;
}

void cCharaActionPage::OnPaint() {
  // The picture belongs to the character, so dialog mode, where the control is hidden, draws
  // nothing.
  if (!m_hWnd || !IsInitialised() || m_nMode != ACTIONPAGE_CHARA) return;
  DrawPreview(m_Picture.At(0).m_Ctrl, [&](cGdiBitmap& surface) { DrawCharaGraphic(m_Work, &surface, 0, 0, 0); });
}

void cCharaActionPage::OnSetActive() {
  BeginProgramWrite();
  BindInheritFlag();
  m_InheritBox.m_Ctrl.DataToCtrl();
  FlowList().DataToCtrl();
  // Fills the buffer from the selected row of the refreshed list; ShowCurrentFlow then shows that
  // buffer, so it must come second.
  FlowList().LoadCurrent();
  ShowCurrentFlow();
  EndProgramWrite();
  EnableInheritGroup();
  UpdateInheritCheck();
  if (m_nEditMode == EDITMODE_STAGE_PALETTE || m_nEditMode == EDITMODE_COMMON_PALETTE)
    SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
  OnPaint();
}

int cCharaActionPage::OnKillActive() {
  SaveControls();
  // Hands the edited record to the sheet when the page is left. Dialog mode has no sheet and
  // returns its flows on OK instead.
  if (m_lpSheet) CharaSheetSetRecord(m_lpSheet, m_Work);
  return 0;
}

// ---- openers

cPropPage* CreateCharaActionPage(cCharaDataSheet* sheet, cWindow* parent, cWindowList* windowList) {
  auto* page = new (std::nothrow) cCharaActionPage(ACTIONPAGE_CHARA, sheet, parent, windowList);
  // After a failed allocation the result is null, and the caller has to allow for it.
  if (!page) OutOfMemory();
  return page;
}

int RunFlowDataDialog(cWindow* parent, cWindowList* windowList) {
  if (!g_pItemEffectFlows) return 0;
  auto* page = new (std::nothrow) cCharaActionPage(ACTIONPAGE_FLOWS, nullptr, parent, windowList);
  if (!page) {
    OutOfMemory();
    return 0;
  }
  // The flows are a character's own: their lines and target lists name it
  // 自分, not 主人公, while they are edited here.
  const int wasOpen = g_bFlowOperationOpen;
  g_bFlowOperationOpen = 1;
  const int result = page->RunFlowsOnly() == IDOK ? IDOK : 0;
  g_bFlowOperationOpen = wasOpen;
  delete page;
  return result;
}

namespace {
// The item effects' flow operation edits its flows on this page alone.
int RunFlowsForItemEffect(cDialog* parent, cWindowList* windowList) {
  return RunFlowDataDialog(parent, windowList) == IDOK ? 1 : 0;
}
// The initialiser does the work: it registers the runner during static initialisation, before
// WinMain, so the item effects can open this page through a function pointer.
[[maybe_unused]] const int kFlowsRunner = RegisterItemEffectFlowsRunner(&RunFlowsForItemEffect);
}  // namespace
