/*
 * Keeps the table of functions that open each kind's dialog, and implements the base those dialogs
 * share. The base constructor copies the page's command and points the context at the copy; the
 * derived constructor then binds controls to the copy's fields, and OnInitDialog connects them to
 * their windows and fills them. From then on a changed control leads through OnCommand to
 * OnCtrlChanged. Ok() runs the way back: check, store the controls into the copy, derive fields,
 * overwrite the page's command, close.
 */
#include "editor/commands/command_dialog_win.h"

#include "datamodel/database.h"
#include "editor/commands/name_lists.h"
#include "editor/toolkit/dialog_extras.h"
#include "editor/toolkit/enable_rules_win.h"
#include "editor/toolkit/mci_player.h"

namespace {

// Registered openers: flow command kinds, and item-effect kinds of their own.
CommandDialogOpener* FlowOpeners() {
  // The table starts out zeroed before any registration runs, so the dialog files may register in
  // whatever order their initialisers come.
  static CommandDialogOpener s_Openers[kCommandKindCount] = {};
  return s_Openers;
}
CommandDialogOpener* ItemOpeners() {
  static CommandDialogOpener s_Openers[kItemCommandKindCount] = {};
  return s_Openers;
}

}  // namespace

int RegisterCommandDialog(int variant, int kind, CommandDialogOpener opener) {
  CommandDialogOpener* slot = nullptr;
  if (variant == 0 && kind >= 1 && kind < kCommandKindCount) slot = &FlowOpeners()[kind];
  if (variant == 1 && kind == ITEM_CMD_FLOW_CHANGE) slot = &ItemOpeners()[kind];
  // The slot is null here for a variant or kind outside the accepted ones. Item-effect kinds other
  // than ITEM_CMD_FLOW_CHANGE are refused too, since they borrow the flow openers.
  if (!slot || *slot || !opener) return 0;
  *slot = opener;
  return 1;
}

CommandDialogOpener FindCommandDialogOpener(int variant, int kind) {
  if (variant == 0) return kind >= 1 && kind < kCommandKindCount ? FlowOpeners()[kind] : nullptr;
  if (variant != 1 || kind < 1 || kind >= kItemCommandKindCount) return nullptr;
  if (kind == ITEM_CMD_FLOW_CHANGE) return ItemOpeners()[kind];
  // Item kind 2 becomes flow kind 17, and the last one, 24, becomes 39, the last flow kind, so the
  // index stays inside the table.
  return FlowOpeners()[kind + kItemKindOffset];
}

int PlaySoundEntry(HWND window, int value) {
  const char* file = SoundPreviewFile(value);
  if (!file) return 0;
  if (MciPlayFile(window, &g_MciPlayer, 0, file, 0)) return 1;
  ErrorBoxF(window, "読み込み失敗！");
  return 0;
}

void SetComboCharaNames(cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>>& groups, WORD id,
                        std::vector<cString>& lines, const cCheckedVector<cEdChara>& entries) {
  MakeCharaNameList(lines, entries);
  if (cComboCtrl<int16_t>* combo = FindCtrl(groups, id)) combo->SetStringVector(&lines);
}

void SetIntComboItemNames(cCtrlGroups<cComboCtrl<int32_t>, COMBODATA<int32_t>>& groups, WORD id,
                          std::vector<cString>& lines, const cCheckedVector<cEdItem>& entries) {
  MakeItemNameList(lines, entries);
  if (cComboCtrl<int32_t>* combo = FindCtrl(groups, id)) combo->SetStringVector(&lines);
}

// ---- cCommandDialog

cCommandDialog::cCommandDialog(WORD dialogId, cWindow* parent, int createKind, const CMDEDITCONTEXT& context,
                               cWindowList* windowList, cCtrl* ownerCtrl, int ownerFlag)
    : cDialog(dialogId, parent, createKind, windowList, ownerCtrl, ownerFlag),
      m_Context(context),
      m_lpTarget(context.lpCommand) {
  // Without a command the copy keeps its defaults, and Ok() has nothing to write back to.
  if (m_lpTarget) m_Command = *m_lpTarget;
  m_Context.lpCommand = &m_Command;
  // The kind dialogs open over the page that edits the command, which
  // opened the chooser, their parent.
  cDialog* chooser = dynamic_cast<cDialog*>(parent);
  // A parent that is null or no dialog gives no page, and the placement passed to cDialog stays.
  cWindow* page = chooser ? chooser->GetParentClass() : nullptr;
  if (page && page->GetHwnd()) {
    const POINT at = page->GetWindowPos();
    SetPlaceOwner(static_cast<cCtrl*>(nullptr), 0);
    SetInitialPos(at.x, at.y);
  }
  // This has to happen in the base constructor: derived constructors bind the elements that
  // Param(n) hands out, so these must exist by then.
  SizeCommandParams(m_Command);
}

// The record is made on the first call only; later calls return the same one, so addresses already
// bound to controls stay good. Shot() and CondList() work alike.
cEdMove& cCommandDialog::Move() {
  if (!m_Command.GetMove()) m_Command.NewEdMove();
  return *m_Command.GetMove();
}

cEdShot& cCommandDialog::Shot() {
  if (!m_Command.GetShot()) m_Command.NewEdShot();
  return *m_Command.GetShot();
}

cCondList& cCommandDialog::CondList() {
  if (!m_Command.GetCondList()) m_Command.NewCondList();
  return *m_Command.GetCondList();
}

// Like the other Add helpers, this only records the binding. It has to be called before
// OnInitDialog registers the groups, or the control stays unconnected.
void cCommandDialog::AddCheck(WORD id, int8_t* value) {
  m_Check8.emplace_back();
  m_Check8.back().m_Data.Set(id, value);
}

void cCommandDialog::AddTrackBar(WORD id, int* value, int min, int max, int pageSize, int lineSize, WORD editId) {
  m_TrackBars.emplace_back();
  m_TrackBars.back().m_Data.Set(id, value, min, max, pageSize, lineSize, editId);
}

void cCommandDialog::AddStatic(WORD id) {
  m_Statics.emplace_back();
  m_Statics.back().m_Data.Set(id);
}

void cCommandDialog::AddButton(WORD id) {
  m_Buttons.emplace_back();
  m_Buttons.back().m_Data.Set(id);
}

void cCommandDialog::AddString(WORD id, std::string* text, int maxLength, int fullWidth) {
  m_Strings.emplace_back();
  m_Strings.back().m_Data.Set(id, text, maxLength, fullWidth);
}

void cCommandDialog::AddPicture(WORD id, int width, int height) {
  m_Pictures.emplace_back();
  m_Pictures.back().m_Data.Set(id, width, height);
}

void cCommandDialog::AddTimeBlock(int16_t min, int16_t max) {
  AddCheck(IDC_CMD_PARALLEL, &m_Command.m_Parallel);
  AddEdit<int16_t>(IDC_CMD_TIME, &m_Command.m_Time, min, max, IDC_CMD_TIME_SPIN, 1);
  AddEdit<int16_t>(IDC_CMD_TIME_CLONE, &m_Command.m_TimePerClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN, 1);
}

void cCommandDialog::AddAnimeCombo(WORD id) {
  // The rows are a member because the combobox keeps their address. With offset 0 the row number
  // is the stored value, so "なし" in row 0 stores 0.
  MakeNameList(m_AnimeNames, Database.m_Anime, "なし", 0, 2, 0);
  AddCombo<int16_t>(id, &m_Command.m_Anime, &m_AnimeNames, 0);
}

void cCommandDialog::AddSoundCombo(WORD id) {
  MakeNameList(m_SoundNames, Database.m_Sound, "なし", 0, 2, 0);
  AddCombo<int16_t>(id, &m_Command.m_Sound, &m_SoundNames, 0);
  // There is one preview id and one list of sound names, so a dialog can have one such combobox; a
  // second call would take the preview over.
  m_wSoundPreviewId = id;
}

void cCommandDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  // Kinds 7 and 8, and the item effects, share templates: the caption
  // names the kind the command is.
  const char* name = m_Command.KindDesc().lpName;
  if (name && *name) SetWindowTextA(m_hWnd, name);
  RegisterCtrls(m_Edit8);
  RegisterCtrls(m_Edit16);
  RegisterCtrls(m_Edit32);
  RegisterCtrls(m_EditDouble);
  RegisterCtrls(m_Check8);
  RegisterCtrls(m_Combo8);
  RegisterCtrls(m_Combo16);
  RegisterCtrls(m_Combo32);
  RegisterCtrls(m_TrackBars);
  RegisterCtrls(m_Statics);
  RegisterCtrls(m_Buttons);
  RegisterCtrls(m_Strings);
  RegisterCtrls(m_Pictures);
  // The kind's own controls are registered before RefreshCtrls so that they are filled with the
  // rest. OnCtrlChanged reads the controls and therefore follows the filling, and SetInitialised
  // comes last so that messages sent while filling do not set off RunCtrlChanged.
  RegisterKindCtrls();
  RefreshCtrls(wParam);
  OnCtrlChanged();
  OnInitKind();
  SetInitialised(1);
}

void cCommandDialog::Ok() {
  // A refusal returns before anything is stored, so both the copy and the page's command are
  // untouched.
  if (!CheckOk()) return;
  CtrlsToData();
  OnStored();
  if (m_lpTarget) *m_lpTarget = m_Command;
  Close(1);
}

int cCommandDialog::OnFamilyCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_CMD_OK:
    case IDOK:
      Ok();
      // This is 1 even when CheckOk refused, so callers stop here whether or not the dialog
      // closed.
      return 1;
    case IDC_CMD_CANCEL:
    case IDCANCEL:
      Close(0);
      return 1;
    default:
      break;
  }
  // The preview looks in m_Combo16 because AddSoundCombo binds a 16-bit value. The function still
  // returns 0 afterwards, so the new sound also reaches the caller's RunCtrlChanged.
  if (m_wSoundPreviewId && LOWORD(wParam) == m_wSoundPreviewId && HIWORD(wParam) == CBN_SELCHANGE &&
      GetChangedCtrlId(wParam))
    PlaySoundPreview(m_hWnd, m_Combo16, m_wSoundPreviewId);
  return 0;
}

int cCommandDialog::Item(int id) { return DialogItemState(m_hWnd, id); }

void cCommandDialog::RunCtrlChanged(WPARAM wParam) {
  if (IsInitialised() && GetChangedCtrlId(wParam)) OnCtrlChanged();
}

void cCommandDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnFamilyCommand(wParam, lParam)) return;
  RunCtrlChanged(wParam);
}

int cCommandDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  // The previews follow every change at once; WM_PAINT has drawn them already.
  if (handled && message != WM_PAINT && m_hWnd) OnPaint();
  return handled;
}
