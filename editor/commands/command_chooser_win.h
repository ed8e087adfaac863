#pragma once
// cCommandChooserDialog, the command kind chooser (dialog 205): one button
// per flow command kind. A press stamps the kind into the command and opens
// the kind's dialog; for a command the page already had, the chooser presses
// the button of its kind by itself, so the author goes straight to the
// kind's dialog and never sees the chooser. Its result is the kind dialog's:
// 1 after OK, 0 after cancel; 0 when the chooser itself is closed.
//
// The page that opens it (the character action page) allocates it with
// itself as parent and its command list as owner control, runs it with
// DoModal(0) and deletes it; while it runs, the page's lists are redrawn
// after every message, so they show the command as it is now.
#include <windows.h>

#include "editor/commands/command_dialog_win.h"
#include "editor/commands/command_edit.h"
#include "editor/toolkit/bound_ctrls.h"
#include "foundation/win/dialog.h"

constexpr WORD kCommandChooserDialogId = 205;

class cCommandChooserDialog : public cDialog {
 public:
  // ownerFlag: 1 when an existing command is edited (the chooser centres on
  // the owner control), 0 for an insertion.
  cCommandChooserDialog(WORD dialogId, cWindow* parent, int createKind, const CMDEDITCONTEXT& context,
                        cWindowList* windowList, cCtrl* ownerCtrl, int ownerFlag);

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Redraws the lists of the page that opened the chooser.
  void OnPaint() override;

  // The kind dialog running now, from its owner slot; null while none runs.
  cCommandDialog* GetKindDialog() const;

 protected:
  // The item-effect chooser's form: its own template, kind table and
  // variant, whose kind names and openers it uses.
  cCommandChooserDialog(WORD dialogId, cWindow* parent, int createKind, const CMDEDITCONTEXT& context,
                        cWindowList* windowList, cCtrl* ownerCtrl, int ownerFlag, const CMDKINDBUTTON* table,
                        int variant);

  const char* KindName(int entry) const;
  // Stamps the entry's kind, runs its dialog, ends the chooser with its
  // result; nothing while the kind has no dialog.
  void OpenKind(int entry);

  CMDEDITCONTEXT m_Context;
  const CMDKINDBUTTON* m_lpKindTable = nullptr;
  int m_nVariant = 0;
  cCtrl* m_lpOwnerCtrl = nullptr;
  cCtrlGroups<cButtonCtrl, BUTTONDATA> m_KindButtons;
  // Owner slots of the kind dialogs, by the table's slot numbers.
  cCommandDialog* m_lpKindDialogs[kChooserEntryCount] = {};
};
