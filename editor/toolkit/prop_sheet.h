#pragma once
// cPropSheet: the base of the editor's modeless property sheets, one tab per
// page dialog; cPropPage: the base of their pages.
//
// The opener keeps a pointer to its sheet (the owner slot). A concrete sheet
// registers itself with that slot, creates its pages, calls Create and sets
// the caption. When the author closes the sheet with OK or Cancel, the editor
// loop's pre-translation destroys the sheet's window, deletes the sheet
// through the slot and empties the slot.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include "foundation/checked.h"
#include "foundation/win/dialog.h"

class cPropSheet {
 public:
  cPropSheet(int createMode, cDialog* parent, cWindowList* windowList);
  // Frees the page handles and leaves the window list; the sheet's window,
  // if any, stays for the caller.
  virtual ~cPropSheet();
  cPropSheet(const cPropSheet&) = delete;
  cPropSheet& operator=(const cPropSheet&) = delete;

  // Builds and shows the sheet from the pages, with page 0 in front; the
  // second form with its caption.
  void Create();
  void Create(const char* title);
  // The page in front; its result. -1 for no page.
  int SetCurPage(int index);
  int GetCurPage() const;
  // The current page draws itself again; nothing while there is none.
  void RedrawCurrentPage();
  void Destroy();
  // 1 while Apply is lit: a page changed what it edits since the sheet last
  // applied.
  int HoldsChanges() const;
  // Lights Apply, for changes the sheet's record took from elsewhere (a data
  // sheet of its own applied into it) that only the sheet's apply saves.
  void MarkChanged();
  // As the author's press of Apply; 1 when every page took it.
  int ApplyChanges();

  HWND GetHwnd() const { return m_hWnd; }
  cDialog* GetParent() const { return m_lpParent; }
  const cCheckedVector<cDialog*>& GetPages() const { return m_Pages; }

  // PSCB_INITIALIZED: no context-help button in the caption.
  static int CALLBACK PropSheetCallback(HWND hwnd, UINT message, LPARAM lParam);

 protected:
  // The concrete constructor: registers the sheet with the opener's pointer
  // to it.
  void Register(cPropSheet** slot);
  void AddPage(cDialog* page) { m_Pages.push_back(page); }
  // The focus, when it is in the sheet where the author cannot see it, onto
  // the first control of the page in front.
  void KeepFocusInView();

  int m_nCreateMode = 0;
  HWND m_hParentWnd = nullptr;
  cDialog* m_lpParent = nullptr;
  cPropSheet* m_lpRegistered = nullptr;
  cWindowList* m_lpWindowList = nullptr;
  cCheckedVector<cDialog*> m_Pages;
  HPROPSHEETPAGE* m_lpPageHandles = nullptr;
  HWND m_hWnd = nullptr;
};

// A page: a dialog of creation kind 2 that answers its sheet's notifications
// through the virtual handlers below, reports a command that changed what it
// edits to the sheet (which enables Apply), and may remember the page in
// front when the sheet is applied or cancelled, for the opener's next sheet
// of its kind.
class cPropPage : public cDialog {
 public:
  cPropPage(WORD templateId, cWindow* parent, cWindowList* windowList) : cDialog(templateId, parent, 2, windowList) {}
  ~cPropPage() override { Destroy(); }

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  // Concrete pages call it first in their own command handling.
  void OnCommand(WPARAM wParam, LPARAM lParam) override { cDialog::OnCommand(wParam, lParam); }

  // PSN_SETACTIVE: shows the record.
  virtual void OnSetActive() { DataToCtrls(); }
  // PSN_KILLACTIVE: 0 lets the author leave the page.
  virtual int OnKillActive() { return 0; }
  virtual void OnApply() {}
  virtual void OnReset() {}

  // The end of a page's command handling: lists redrawn; Apply enabled when
  // the command changed what the page edits.
  void EndPageCommand();
  // Every numeric edit shows its value within its limits, as the apply
  // stores it.
  void ShowEditsWithinLimits();
  // Where the page in front is written on apply and cancel; null: nowhere.
  void RememberPageIn(int* index) { m_lpRememberPage = index; }
  // From an apply whose file could not be saved: the sheet stays open and
  // Apply stays on, so that nothing of what the author did is lost and the
  // save can be tried again.
  void KeepSheetOpen() { m_bKeepOpen = 1; }

 protected:
  // Keeps what the page edits as it stands now (kept_edit.h); 1 when that
  // differs from what was kept before. Run once the page is set up, shown
  // or applied and at the end of each command; a page that shows another
  // record within a command (a step) runs it itself, so that the step is no
  // change. A page that keeps nothing counts every command as a change.
  virtual int KeepEdited() { return 1; }

 private:
  int* m_lpRememberPage = nullptr;
  int m_bKeepOpen = 0;
};

// Each open sheet of the list whose changes are not applied, the newest
// first, asks whether to apply them (unapplied_changes.h): a data sheet of
// the project options applies into what the options sheet saves. 0 when the
// author cancelled or an apply failed.
int AskUnappliedSheets(const cWindowList& list);

// The dialog procedure of pages that have no procedure of their own: the
// page object comes from its PROPSHEETPAGE at WM_INITDIALOG.
INT_PTR CALLBACK PageDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
