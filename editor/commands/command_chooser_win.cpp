/*
 * Turns a button press into a command kind and runs that kind's dialog on top of the chooser. The
 * constructor takes the button ids from a kind table, OnInitDialog labels or hides the buttons,
 * and OnCommand maps a pressed id back to its table entry for OpenKind. Editing an existing
 * command takes the same path through a simulated press, so there is one place that changes the
 * command's kind and restores it after a cancel.
 */
#include "editor/commands/command_chooser_win.h"

cCommandChooserDialog::cCommandChooserDialog(WORD dialogId, cWindow* parent, int createKind,
                                             const CMDEDITCONTEXT& context, cWindowList* windowList,
                                             cCtrl* ownerCtrl, int ownerFlag)
    : cCommandChooserDialog(dialogId, parent, createKind, context, windowList, ownerCtrl, ownerFlag,
                            CommandKindButtons, 0) {}

cCommandChooserDialog::cCommandChooserDialog(WORD dialogId, cWindow* parent, int createKind,
                                             const CMDEDITCONTEXT& context, cWindowList* windowList,
                                             cCtrl* ownerCtrl, int ownerFlag, const CMDKINDBUTTON* table,
                                             int variant)
    : cDialog(dialogId, parent, createKind, windowList, ownerCtrl, ownerFlag),
      m_Context(context),
      m_lpKindTable(table),
      m_nVariant(variant),
      m_lpOwnerCtrl(ownerCtrl) {
  m_KindButtons.resize(kChooserButtonCount);
  // Table entry 0 has no button: button i belongs to entry i + 1, here and in OnInitDialog.
  for (int i = 0; i < kChooserButtonCount; ++i) m_KindButtons[i].m_Data.Set(m_lpKindTable[i + 1].wButtonID);
}

// An opener empties its slot after deleting the dialog, so a filled slot means that dialog is
// still running.
cCommandDialog* cCommandChooserDialog::GetKindDialog() const {
  for (cCommandDialog* dialog : m_lpKindDialogs)
    if (dialog) return dialog;
  return nullptr;
}

const char* cCommandChooserDialog::KindName(int entry) const {
  const CommandKindDesc* table = m_nVariant == 1 ? ItemCommandKindTable : CommandKindTable;
  const int count = m_nVariant == 1 ? kItemCommandKindCount : kCommandKindCount;
  return entry >= 0 && entry < count ? table[entry].lpName : "";
}

void cCommandChooserDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  RegisterCtrls(m_KindButtons);
  for (int i = 0; i < kChooserButtonCount; ++i) {
    cButtonCtrl& button = m_KindButtons[i].m_Ctrl;
    if (m_lpKindTable[i + 1].bEnabled)
      button.SetText(KindName(i + 1));
    else
      button.Show(0);
  }
  RefreshCtrls(wParam);
  if (!m_Context.bInsert && m_Context.lpCommand) {
    // Before the chooser shows: a command of a kind with a dialog goes
    // straight to it, and the chooser ends with it unseen.
    const int button = ChooserButtonOfKind(m_lpKindTable, kChooserEntryCount, m_Context.lpCommand->m_Kind);
    // SendMessageA returns only after OnCommand has run the kind's dialog to its end and closed
    // the chooser. If the kind has no opener, OpenKind changes nothing and the chooser stays open
    // for a choice.
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  }
  SetInitialised(1);
}

void cCommandChooserDialog::OpenKind(int entry) {
  cEdCommand* command = m_Context.lpCommand;
  const CommandDialogOpener open = FindCommandDialogOpener(m_nVariant, entry);
  if (!command || !open) return;
  const CMDKINDBUTTON& kind = m_lpKindTable[entry];
  // A cancelled dialog leaves the command as it was, its kind too.
  const int8_t variant = command->m_Variant;
  const int8_t stored = command->m_Kind;
  // The kind is stamped before the opener runs because the dialog's constructor copies the
  // command, then sizes its parameters and takes its caption from that copy.
  command->m_Variant = static_cast<int8_t>(m_nVariant);
  command->m_Kind = static_cast<int8_t>(entry);
  cCommandDialog* scratch = nullptr;
  // An entry without a valid slot number still opens through the local pointer, but GetKindDialog
  // does not see it.
  cCommandDialog** slot = kind.nSlot >= 0 && kind.nSlot < kChooserEntryCount ? &m_lpKindDialogs[kind.nSlot] : &scratch;
  const int result = open(slot, kind.wDialogID, this, m_Context, m_lpWindowList, m_lpOwnerCtrl);
  if (!result) {
    command->m_Variant = variant;
    command->m_Kind = stored;
  }
  Close(result);
}

void cCommandChooserDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  // Escape leaves the chooser as its close box does.
  if (LOWORD(wParam) == IDCANCEL) {
    Close(0);
    return;
  }
  if (HIWORD(wParam) != BN_CLICKED) return;
  const int entry = FindChooserEntry(m_lpKindTable, kChooserEntryCount, LOWORD(wParam));
  if (entry >= 0) OpenKind(entry);
}

int cCommandChooserDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    handled = 1;
  }
  if (handled && message != WM_PAINT) OnPaint();
  return handled;
}

void cCommandChooserDialog::OnPaint() { RedrawParentList(); }
