/*
 * Runs the character data sheet: the behaviour its basic, graphic and ability pages share, the
 * basic page itself, and the sheet that owns them. Controls are bound by address to fields of a
 * page's own working record, so CtrlsToData and DataToCtrls move values between the window and
 * that record. A page that is left collects its controls and passes the record to the sheet's
 * SetRecord, which loads it into the other pages; their controls catch up when they are entered.
 * The edit globals (mode, record, index) must be set before the sheet is built, since the page
 * constructors start from them. Stepping goes through the palette copy of the basic page, which
 * also performs the apply.
 */
#include "editor/objects/chara_sheet_win.h"

#include "editor/objects/chara_action_page_win.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "editor/commands/name_lists.h"
#include "editor/main/frame_window.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/main/main_edit_window.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_line.h"
#include "editor/objects/cond_rules.h"
#include "editor/toolkit/command_ids.h"
#include "foundation/msgbox.h"

using namespace sheet_ctrls;

namespace {
enum : WORD {
  kDlgBasicPage = 140,
  kIdFaceRight = 1052,
  kIdFlipX = 1053,
  kIdFlipY = 1055,
  kIdControl = 1256,
  kIdPlayerNo = 1257,
  kIdClones = 1259,
  kIdFaction = 1261,
  kIdCharaId = 1263,
  // The inherit box of group 1 in CharaBasicInheritCtrls, the group that governs kIdControl and
  // kIdPlayerNo.
  kIdControlBox = 1025,
};
// A character has a position: its appearance conditions may measure the
// distance to others (the game tests them), so they are offered and pasted.
constexpr int kCharaAllowsDistance = 1;

// A placed character and the default character keep their control: the
// player is chosen through the palettes.
int ControlLocked(int mode) { return mode == EDITMODE_PLACED || mode == EDITMODE_DEFAULT; }
}  // namespace

// ---- what the pages share

cCharaPage::cCharaPage(WORD templateId, int pageNo, const CHARAINHERITGROUP* groups, int groupCount,
                       const CHARAROLECTRL* roles, int roleCount, cWindow* parent, cWindowList* windowList)
    : cPropPage(templateId, parent, windowList),
      m_nPageNo(pageNo),
      m_lpGroups(groups),
      m_nGroups(groupCount),
      m_lpRoles(roles),
      m_nRoles(roleCount) {
  m_Model.Begin(pageNo == CHARA_PAGE_BASIC);
  EnsureCharaFlow(m_Model.m_Work);
  // Sized before BindInheritFlags, which indexes it: box i belongs to m_lpGroups[i] for the life
  // of the page.
  m_InheritBoxes.resize(static_cast<size_t>(groupCount));
  BindInheritFlags();
  m_Buttons.reserve(8);
  AddButtons(m_Buttons, {kIdPrevious, kIdNext});
  m_Number.m_Data.Set(kIdNumber);
}

template <class T>
void cCharaPage::AddCombo(cCtrlGroups<cComboCtrl<T>, COMBODATA<T>>& groups, WORD id, T* value, const char* const* rows,
                          int offset) {
  groups.emplace_back();
  groups.back().m_Data.Set(id, value, OptionRows(rows), offset);
}
// The template's body is in this file, so pages implemented elsewhere link against this
// instantiation. A combobox of another value type used from another file needs its own line here.
template void cCharaPage::AddCombo<int8_t>(cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>>&, WORD, int8_t*,
                                           const char* const*, int);

void cCharaPage::AddCheck(WORD id, int8_t* value) {
  m_Checks.emplace_back();
  m_Checks.back().m_Data.Set(id, value);
}

void cCharaPage::AddPicture(WORD id) {
  m_Pictures.emplace_back();
  m_Pictures.back().m_Data.Set(id, kPreviewSize, kPreviewSize);
}

// Points each box of this page at its switch in the working record. On the graphic page, for
// instance, box 0 has nGroup 9 and is bound to flags[9]. The switches sit in a resizable container
// inside the record, so replacing the record can move them; LoadRecord and StepRecord therefore
// call this again afterwards.
void cCharaPage::BindInheritFlags() {
  cInheritFlags& flags = m_Model.m_Work.m_bbInherit;
  // A record with fewer switches is filled up with zeros, meaning not inherited, so the indexing
  // below stays in range.
  if (flags.size() < static_cast<size_t>(kCharaGroupCount)) flags.resize(kCharaGroupCount, 0);
  for (int i = 0; i < m_nGroups; ++i) {
    auto& box = m_InheritBoxes.At(static_cast<size_t>(i));
    box.m_Data.Set(m_lpGroups[i].wBox, &flags[static_cast<size_t>(m_lpGroups[i].nGroup)]);
    // The control keeps a pointer of its own; without this line it would go on using the address
    // from before the record was replaced.
    box.m_Ctrl.m_pValue = box.m_Data.lpValue;
  }
}

void cCharaPage::LoadRecord(const cEdChara& record) {
  // Assigned into the existing m_Work, never swapped for another object, so the addresses given to
  // the edit, check and combobox controls stay good. Just the inherit switches need binding again.
  m_Model.m_Work = record;
  BindInheritFlags();
}

void cCharaPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_InheritBoxes);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_Edit8);
  RegisterCtrls(m_Edit16);
  RegisterCtrls(m_Edit32);
  RegisterCtrls(m_GraphicNo);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  RegisterCtrls(m_Pictures);
  RegisterCtrls(m_Buttons);
  RegisterCtrl(m_Number);
  // Comes before the first refill because a page may still change its record here: the basic page
  // applies the inherit source and fills the entry names.
  InitPage();
  if (!m_Model.IsPaletteMode()) HideStepCtrls(*this);
  DataToCtrls();
  AfterRefill();
  RefreshEnabling();
  ShowNumber();
  // cCharaPage's OnCommand and OnPaint do nothing until this is set, so notifications raised while
  // the controls are filled start no step and no inheritance. The first painting has to follow it.
  SetInitialised(1);
  OnPaint();
}

void cCharaPage::ShowNumber() {
  if (m_Model.IsPaletteMode()) SetNumberText(m_Number.m_Ctrl, g_nEditIndex);
}

void cCharaPage::Enable(WORD id, int enable) {
  EnableDlgCtrl(*this, id, enable, m_Edit8, m_Edit16, m_Edit32, m_GraphicNo);
}

int cCharaPage::IsEnabled(WORD id) const { return IsDlgCtrlEnabled(*this, id); }

int cCharaPage::IsInherited(int group) {
  // Without a source a stray switch inherits nothing and locks nothing.
  if (!InheritBoxesUsable()) return 0;
  for (int i = 0; i < m_nGroups; ++i)
    if (m_lpGroups[i].nGroup == group) return m_InheritBoxes.At(static_cast<size_t>(i)).m_Ctrl.GetCheck() ? 1 : 0;
  // A group of another page is not found above and counts as not inherited.
  return 0;
}

// Works in two passes whose order matters. The first enables or disables a group's controls by its
// box; the second corrects those that only a player or only a computer has. With control 0
// (player) and group 6 unticked, the first pass enables 1259 and the second disables it again. A
// ticked group is skipped in the second pass, or the role could give back a control that
// inheritance has locked.
void cCharaPage::RefreshEnabling() {
  if (!m_hWnd) return;
  const int usable = InheritBoxesUsable();
  for (int i = 0; i < m_nGroups; ++i) {
    const CHARAINHERITGROUP& g = m_lpGroups[i];
    Enable(g.wBox, usable);
    const int ticked = usable && m_InheritBoxes.At(static_cast<size_t>(i)).m_Ctrl.GetCheck() ? 1 : 0;
    // Runs over the whole array and skips zeros instead of stopping at one: group 4 fills all six
    // places and has no closing 0.
    for (WORD id : g.awCtrls)
      if (id) Enable(id, !ticked);
  }
  const int control = ShownControl();
  for (int i = 0; i < m_nRoles; ++i)
    if (!IsInherited(m_lpRoles[i].nGroup)) Enable(m_lpRoles[i].wCtrl, CharaHasRoleCtrl(m_lpRoles[i], control));
}

// The controls are read first, so that a fresh tick takes part in ApplyInherit and values typed
// but not yet stored survive the refill.
void cCharaPage::Reapply() {
  CtrlsToData();
  m_Model.m_Work.ApplyInherit();
  DataToCtrls();
  AfterRefill();
}

void cCharaPage::OnInheritBox(int) {
  Reapply();
  RefreshEnabling();
  OnPaint();
}

// Moves to a neighbouring palette entry. The edits are collected before Step changes the working
// record, and g_nEditIndex is read after it to tell the basic page which entry is shown.
// KeepEdited comes last, so that what AfterStep does to the record also counts as shown rather
// than as edited.
void cCharaPage::StepRecord(int delta) {
  std::vector<cEdChara>* copy = nullptr;
  // Pages other than the basic one step through the basic page's palette copy; if there is none,
  // nothing moves.
  if (m_nPageNo != CHARA_PAGE_BASIC) {
    copy = CharaSheetPaletteCopy();
    if (!copy) return;
  }
  if (!m_Model.CanStep(copy)) return;
  CtrlsToData();
  m_Model.Step(delta, copy);
  CharaSheetFollowStep(g_nEditIndex);
  EnsureCharaFlow(m_Model.m_Work);
  BindInheritFlags();
  DataToCtrls();
  AfterRefill();
  ShowNumber();
  AfterStep();
  RefreshEnabling();
  OnPaint();
  // Another entry shown is no change of the author's.
  KeepEdited();
}

void cCharaPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  if (!IsInitialised() || code != BN_CLICKED) return;
  if (id == kIdPrevious || id == kIdNext) {
    StepRecord(id == kIdNext ? +1 : -1);
    return;
  }
  for (int i = 0; i < m_nGroups; ++i) {
    if (m_lpGroups[i].wBox != id) continue;
    if (m_InheritBoxes.At(static_cast<size_t>(i)).m_Ctrl.GetCheck())
      OnInheritBox(m_lpGroups[i].nGroup);
    else
      RefreshEnabling();  // unticking keeps the values and gives the controls back
  }
}

int cCharaPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cPropPage::WndProc(hwnd, message, wParam, lParam);
  // The static frames paint over the previews: drawn again after every message.
  if (message != WM_DESTROY && m_hWnd && IsInitialised()) OnPaint();
  return handled;
}

// WndProc calls this after nearly every message and it copies the record each time, so work added
// here is paid for just as often.
void cCharaPage::OnPaint() {
  if (!IsInitialised() || !m_hWnd || m_Pictures.empty()) return;
  const cEdChara shown = PreviewRecord();
  for (auto& p : m_Pictures)
    DrawPreview(p.m_Ctrl, [&](cGdiBitmap& surface) { DrawCharaGraphic(shown, &surface, 0, 0, 0); });
}

// Asking for the second preview on a page with one picture gives the first. The page must have at
// least one.
const cGdiBitmap& cCharaPage::GetPreview(int second) const {
  return m_Pictures.At(second && m_Pictures.size() > 1 ? 1 : 0).m_Ctrl.m_Surface;
}

// LoadRecord changes the working record alone; here the controls catch up with what other pages
// handed over meanwhile.
void cCharaPage::OnSetActive() {
  DataToCtrls();
  AfterRefill();
  RefreshEnabling();
  ShowNumber();
  OnPaint();
}

// Values still standing in the controls must reach the record before it is handed over, or the
// other pages would receive the older ones.
int cCharaPage::OnKillActive() {
  CtrlsToData();
  if (g_pCharaSheet) g_pCharaSheet->SetRecord(m_Model.m_Work, m_nPageNo);
  return 0;
}

// ---- the basic page

cCharaBasicPage::cCharaBasicPage(cWindow* parent, cWindowList* windowList)
    : cCharaPage(kDlgBasicPage, CHARA_PAGE_BASIC, CharaBasicInheritCtrls, kCharaBasicGroups, CharaBasicRoleCtrls,
                 static_cast<int>(std::size(CharaBasicRoleCtrls)), parent, windowList) {
  cEdChara& c = m_Model.m_Work;
  const int mode = m_Model.GetMode();
  // Each reserve in this constructor matches the number of controls added to that group, here
  // four, so the group does not grow past it. Keep them in step when adding one.
  m_Combo8.reserve(4);
  AddCombo(m_Combo8, kIdInheritPalette, &c.m_InheritKind, InheritChoicesOfMode(mode));
  AddCombo(m_Combo8, kIdControl, &c.m_Operator, OperatorNames);
  AddCombo(m_Combo8, kIdPlayerNo, &c.m_PlayerNo, PlayerNoNames);
  AddCombo(m_Combo8, kIdCombine, &c.m_AppearCombine, CondCombineNames);
  m_Combo16.resize(1);
  m_Combo16.At(0).m_Data.Set(kIdInheritEntry, &c.m_InheritIndex, &m_InheritNames, 1);
  m_Edit8.reserve(3);
  AddEdit<int8_t>(m_Edit8, kIdFaction, &c.m_Faction, 0, 7, 1262);
  AddEdit<int8_t>(m_Edit8, kIdCharaId, &c.m_CharaId, 0, 99, 1264);
  AddEdit<int8_t>(m_Edit8, kIdClones, &c.m_CloneCount, 0, 32, 1260);
  m_Edit16.reserve(4);
  AddEdit<int16_t>(m_Edit16, 1040, &c.m_OffsetX, -640, 640, 1045);
  AddEdit<int16_t>(m_Edit16, 1046, &c.m_OffsetXPerClone, -640, 640, 1047);
  AddEdit<int16_t>(m_Edit16, 1048, &c.m_OffsetY, -640, 640, 1049);
  AddEdit<int16_t>(m_Edit16, 1050, &c.m_OffsetYPerClone, -640, 640, 1054);
  m_Checks.reserve(4);
  AddCheck(kIdLatch, &c.m_AppearLatch);
  AddCheck(kIdFaceRight, &c.m_FaceRight);
  AddCheck(kIdFlipX, &c.m_FlipOffsetX);
  AddCheck(kIdFlipY, &c.m_FlipOffsetY);
  m_Name.m_Data.Set(kIdName, &c.m_Name, kNameLength, 1);
  m_CondList.m_Data.Set(kIdConds, &c.m_AppearConds, &m_CondWork, nullptr, 1, CondListRowText, 0, 0, kMaxConds, 0, 1, 0);
  AddPicture(kIdPreview1);
  AddButtons(m_Buttons, {kIdInsertCond, kIdEditCond, kIdDeleteCond});
  RememberPageIn(&EditConfig.m_CharaSheetTab);
}

void cCharaBasicPage::InitPage() {
  RegisterCtrl(m_CondList);
  RegisterCtrl(m_Name);
  cListCtrl<cCond>& list = GetCondList();
  list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  list.m_Clipboard = g_CondClipboard;
  list.SelectOnly(0, 1);
  TakeSource();
}

// Makes the record's source valid for the mode before anything uses it. If the mode offers two
// choices, kinds 0 and 1 stay, while -1 or 2 clears the source and the switches. It may change the
// record, so the controls have to be refilled afterwards.
void cCharaBasicPage::TakeSource() {
  cEdChara& c = m_Model.m_Work;
  // A source this mode does not offer (a stage entry naming the stage
  // palette, a common entry any): none, as the combobox can show no other.
  if (c.m_InheritKind < 0 || c.m_InheritKind >= OptionCount(InheritChoicesOfMode(m_Model.GetMode())))
    ClearCharaInherit(c);
  // The source's groups as they are now.
  if (c.m_InheritKind != INHERIT_NONE) c.ApplyInherit();
  RefillInheritNames();
}

// Takes the kind from the record, not from the combobox, so a new choice must be stored first.
// Without a source the old names stay in the list, which RefreshEnabling then disables.
void cCharaBasicPage::RefillInheritNames() {
  cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, kIdInheritEntry);
  const int kind = m_Model.m_Work.m_InheritKind;
  if (!combo || kind == INHERIT_NONE) return;
  RefillEntryCombo(*combo, m_InheritNames, kind == INHERIT_COMMON ? CommonPalette.m_Charas : Stage.m_PalCharas);
}

// The combobox can be ahead of the record, because changing it refreshes the enabling without
// storing the value. The record decides while there is no window or nothing is selected.
int cCharaBasicPage::ShownControl() {
  cComboCtrl<int8_t>* combo = FindCtrl(m_Combo8, kIdControl);
  const int shown = combo && m_hWnd ? combo->GetCurData() : -1;
  return shown >= 0 ? shown : m_Model.m_Work.m_Operator;
}

void cCharaBasicPage::RefreshEnabling() {
  if (!m_hWnd) return;
  // Must run first: it enables controls by their inherit boxes, and the lines below take some of
  // them away again.
  cCharaPage::RefreshEnabling();
  const int mode = m_Model.GetMode();
  const int kind = FindCtrl(m_Combo8, kIdInheritPalette)->GetCurData();
  if (ControlLocked(mode)) {
    Enable(kIdControlBox, 0);
    Enable(kIdControl, 0);
  }
  // Stays disabled whatever group 1's box says; the shared pass would enable it when the box is
  // unticked.
  Enable(kIdPlayerNo, 0);
  Enable(kIdInheritPalette, !InheritLocked(mode));
  Enable(kIdInheritEntry, !InheritLocked(mode) && kind > INHERIT_NONE);
}

// The facing is read from its checkbox, so the preview turns at the click, before the record is
// stored.
cEdChara cCharaBasicPage::PreviewRecord() {
  cEdChara shown = m_Model.m_Work;
  if (cCheckCtrl<int8_t>* face = FindCtrl(m_Checks, kIdFaceRight)) shown.m_FaceRight = face->GetCheck() ? 1 : 0;
  return shown;
}

void cCharaBasicPage::OnInheritPalette() {
  cComboCtrl<int8_t>* combo = FindCtrl(m_Combo8, kIdInheritPalette);
  int kind = combo->GetCurData();
  if (kind < 0) {
    // A source this mode does not offer: none.
    combo->SetCurSelByData(INHERIT_NONE);
    kind = INHERIT_NONE;
  }
  if (kind == INHERIT_NONE) {
    // Unticked before CtrlsToData, so that no tick is written back. ApplyInherit is not called on
    // this path, so the values last shown remain as the character's own.
    for (auto& box : m_InheritBoxes) box.m_Ctrl.SetCheck(0);
    CtrlsToData();
    // The other pages' groups too: their records come from this one.
    ClearCharaInherit(m_Model.m_Work);
    DataToCtrls();
  } else {
    // Stores the new kind, which RefillInheritNames reads. The names must be in place before
    // Reapply, which reads the entry combobox and then applies the inheritance.
    CtrlsToData();
    RefillInheritNames();
    Reapply();
  }
  RefreshEnabling();
  OnPaint();
}

void cCharaBasicPage::AfterStep() {
  // StepRecord has already filled the controls once; TakeSource may then alter the record, so a
  // second refill follows.
  TakeSource();
  DataToCtrls();
  GetCondList().SelectOnly(0, 1);
}

// Commands of the condition list go straight to cPropPage, past the shared handling of steps and
// inherit boxes. Double-clicks and RunCondListCommand test whether the list is enabled, so a
// disabled list is not changed that way. There is no early return, since EndPageCommand has to
// follow on every path.
void cCharaBasicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cListCtrl<cCond>& list = GetCondList();
  if (id == kIdConds) {
    cPropPage::OnCommand(wParam, lParam);
    if (code == LBN_SELCHANGE) list.OnSelChange();
    if (code == LBN_DBLCLK && IsEnabled(kIdConds)) EditCondRow(list, kCharaAllowsDistance);
  } else if (id == kIdInsertCond && code == BN_CLICKED) {
    cPropPage::OnCommand(wParam, lParam);
    InsertCondRow(list, kCharaAllowsDistance, COND_INSERT_SELECT_NEW);
  } else if (id == kIdEditCond && code == BN_CLICKED) {
    cPropPage::OnCommand(wParam, lParam);
    EditCondRow(list, kCharaAllowsDistance);
  } else if (id == kIdDeleteCond && code == BN_CLICKED) {
    cPropPage::OnCommand(wParam, lParam);
    list.Delete(-1, 0);
  } else if (IsEnabled(kIdConds) && RunCondListCommand(list, wParam, kCharaAllowsDistance, COND_INSERT_SELECT_NEW)) {
    cPropPage::OnCommand(wParam, lParam);
  } else {
    cCharaPage::OnCommand(wParam, lParam);
    if (IsInitialised()) {
      if (id == kIdInheritPalette && code == CBN_SELCHANGE) {
        OnInheritPalette();
      } else if (id == kIdInheritEntry && code == CBN_SELCHANGE) {
        Reapply();
        RefreshEnabling();
      } else if (id == kIdControl && code == CBN_SELCHANGE) {
        RefreshEnabling();
      } else if (id == kIdFaceRight && code == BN_CLICKED) {
        OnPaint();
      }
    }
  }
  EndPageCommand();
}

int cCharaBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cCharaPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // The clipboard outlives the sheet, for the next data sheet.
    g_CondClipboard = GetCondList().m_Clipboard;
    m_Model.RestoreEditTarget();
    if (g_pMainEditWindow) g_pMainEditWindow->OnCharaSheetClosed();
    return handled;
  }
  if (m_hWnd && IsInitialised()) TrackListPopup(*this, GetCondList());
  return handled;
}

void cCharaBasicPage::OnSetActive() {
  cCharaPage::OnSetActive();
  GetCondList().Redraw();
}

// The visibility test matters because LoadRecord does not touch the controls: reading those of a
// page behind another could put older values over the record just handed to it.
void cCharaBasicPage::OnApply() {
  // The page in front handed its record here when the sheet left it; only
  // this page's own controls may still hold something newer.
  if (m_hWnd && IsWindowVisible(m_hWnd)) CtrlsToData();
  ApplyObjectEdit(m_Model);
}

// ---- the sheet

cCharaDataSheet::cCharaDataSheet(cDialog* owner, cWindowList* windowList, cPropSheet** slot)
    : cObjectDataSheet(owner, windowList) {
  Register(slot);
  g_pCharaSheet = this;
  m_nHandedIndex = g_nEditIndex;
  m_lpBasic = new (std::nothrow) cCharaBasicPage(owner, windowList);
  m_lpGraphic = new (std::nothrow) cCharaGraphicPage(owner, windowList);
  m_lpAbility = new (std::nothrow) cCharaAbilityPage(owner, windowList);
  if (!m_lpBasic || !m_lpGraphic || !m_lpAbility) OutOfMemory();
  // May be null: Create then adds three tabs and SetRecord passes over it.
  m_lpAction = CreateCharaActionPage(this, owner, windowList);
}

cCharaDataSheet::~cCharaDataSheet() {
  // The windows go before the pages are deleted, because the basic page still uses its condition
  // list and model while handling WM_DESTROY.
  Destroy();
  delete m_lpBasic;
  delete m_lpGraphic;
  delete m_lpAbility;
  delete m_lpAction;
  // Compared first, so that a sheet which has since taken over the global is not forgotten.
  if (g_pCharaSheet == this) g_pCharaSheet = nullptr;
}

void cCharaDataSheet::Create() {
  if (!m_lpBasic || !m_lpGraphic || !m_lpAbility) return;
  AddPage(m_lpBasic);
  AddPage(m_lpGraphic);
  AddPage(m_lpAbility);
  if (m_lpAction) AddPage(m_lpAction);
  cPropSheet::Create("キャラデータ");
  // The stored tab may not exist in this sheet: with four pages a stored 7 becomes 3, and with
  // three pages a stored 3 becomes 2.
  SetCurPage(std::clamp(EditConfig.m_CharaSheetTab, 0, static_cast<int>(m_Pages.size()) - 1));
}

cCtrl* cCharaDataSheet::GetCondListCtrl() {
  return m_lpBasic && GetCurPage() == CHARA_PAGE_BASIC ? &m_lpBasic->GetCondList() : nullptr;
}

// Covers the three pages built on cCharaPage; for CHARA_PAGE_ACTION it gives null, and that page
// is reached through GetActionPage.
cCharaPage* cCharaDataSheet::GetPage(int pageNo) const {
  switch (pageNo) {
    case CHARA_PAGE_BASIC: return m_lpBasic;
    case CHARA_PAGE_GRAPHIC: return m_lpGraphic;
    case CHARA_PAGE_ABILITY: return m_lpAbility;
    default: return nullptr;
  }
}

void cCharaDataSheet::SetRecord(const cEdChara& record, int source) {
  // The source may be one of the pages receiving it.
  const cEdChara handed = record;
  // A record from the first three pages thus counts as the same entry. From the flows page the old
  // index remains for comparison: if that page stepped from 3 to 4, the indexes differ and the
  // whole record goes to the others; without a step they take just the flows and their switch.
  if (source != CHARA_PAGE_ACTION) m_nHandedIndex = g_nEditIndex;
  const int sameEntry = g_nEditIndex == m_nHandedIndex;
  for (int page = CHARA_PAGE_BASIC; page <= CHARA_PAGE_ABILITY; ++page) {
    cCharaPage* p = GetPage(page);
    if (!p || page == source) continue;
    if (source == CHARA_PAGE_ACTION) {
      cEdChara work = p->GetRecord();
      TakeFlowsPageRecord(work, handed, sameEntry);
      p->LoadRecord(work);
    } else {
      p->LoadRecord(handed);
    }
  }
  // The flows page shows the latest edits of the others too, so that what
  // it hands back on leaving never carries an older record or entry.
  if (m_lpAction && source != CHARA_PAGE_ACTION) static_cast<cCharaActionPage*>(m_lpAction)->TakeRecord(handed);
  // Needed after a step on the flows page: with the index left at 3, its next hand-over from entry
  // 4 would again replace the whole record and lose what the other pages had edited since.
  m_nHandedIndex = g_nEditIndex;
}

void CharaSheetSetRecord(cCharaDataSheet* sheet, const cEdChara& record) {
  if (sheet) sheet->SetRecord(record, CHARA_PAGE_ACTION);
}

// The pointer leads into the basic page, so it must not be kept beyond the sheet. It is also null
// when the sheet edits something other than a palette entry.
std::vector<cEdChara>* CharaSheetPaletteCopy() {
  if (!g_pCharaSheet || !g_pCharaSheet->GetBasicPage()) return nullptr;
  return g_pCharaSheet->GetBasicPage()->GetPaletteCopy();
}

void CharaSheetFollowStep(int index) {
  if (g_pCharaSheet && g_pCharaSheet->GetBasicPage()) g_pCharaSheet->GetBasicPage()->FollowStep(index);
}

cCharaDataSheet* BuildCharaDataSheet(cDialog* owner, cPropSheet** slot) {
  return BuildObjectDataSheet<cCharaDataSheet>(owner, slot, g_pEditChara);
}

cCharaDataSheet* OpenCharaDataSheet(int mode, cEdChara* record, int index, cDialog* owner, cPropSheet** slot) {
  return OpenObjectDataSheet<cCharaDataSheet>(mode, record, index, owner, slot, g_pEditChara);
}
