#pragma once
// cListCtrl: the list model (list_model.h) on a dialog's list box, with the
// list's keys, accelerator table, popup menu and modal item dialogs.
//
// Keys reach a list in two ways. In a modeless dialog or a page the editor's
// message loop translates the accelerator table bound to the list box while
// it has the focus; in a modal dialog the keyboard hook brings the key to the
// dialog, which hands it to every control's OnKeyDown. Either way the owner
// receives WM_COMMAND with an id of the list's command set and offers it to
// its lists (OnAccelCommand, then OnPopupCommand); only the list that has the
// focus acts on it.
#include <windows.h>

#include <shellapi.h>

#include <new>
#include <optional>

#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/list_box_win.h"
#include "editor/toolkit/list_model.h"
#include "editor/toolkit/modal_scope_win.h"
#include "foundation/msgbox.h"
#include "foundation/win/dialog.h"

// The window property under which a list box finds its control.
extern const char kListCtrlProp[];

// What a list does on a command-set mode or set it does not know.
void ReportMissingListIds(const char* text);

template <class T>
class cListCtrl : public cCtrl, public cListModel<T> {
 public:
  cListCtrl() { m_nType = CTRL_LIST; }
  // A copy does not share the original's subclassing or menu.
  cListCtrl(const cListCtrl& other) : cCtrl(other), cListModel<T>(other), m_Box(other.m_Box) { ForgetHandles(); }
  cListCtrl& operator=(const cListCtrl& other) {
    if (this == &other) return *this;
    Detach();
    cCtrl::operator=(other);
    cListModel<T>::operator=(other);
    m_Box = other.m_Box;
    ForgetHandles();
    return *this;
  }
  ~cListCtrl() override { Detach(); }

  void Attach(cDialog* owner, const LISTDATA<T>& data) {
    cCtrl::Attach(owner, data.wID);
    m_Box.m_hWnd = m_hWnd;
    if (m_hWnd) RemoveStyle(LBS_SORT);
    Subclass();
    this->AttachData(data);
  }

  void DataToCtrl() override { cListModel<T>::DataToCtrl(); }
  void CtrlToData() override { cListModel<T>::CtrlToData(); }
  void RestoreSelection() override { cListModel<T>::RestoreSelection(); }
  void OnKillFocus() override { cListModel<T>::OnKillFocus(); }
  void OnRedrawOff() override { this->NoteRedrawOff(); }
  int IsRedrawOff() const override { return cListModel<T>::IsRedrawOff(); }

  // Modal dialogs: the slot ids of the key. Only the list with the focus
  // sends, so that two lists of one set never run a command twice.
  void OnKeyDown(int key, LPARAM, int ctrl) override {
    if (!m_hWnd || GetFocus() != m_hWnd || !m_hOwnerWnd) return;
    for (int slot = 0; slot < LIST_SLOT_COUNT; ++slot) {
      WORD id = this->m_AccelId[slot];
      if (!id || (kListSlotKeys[slot].bCtrl && !ctrl) || key != kListSlotKeys[slot].nKey) continue;
      SendMessageA(m_hOwnerWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
  }

  int SetCommandIds(WORD table, WORD menu, int mode, int set) {
    int accel = SetAccelTable(table, mode, set);
    int popup = SetPopupMenu(menu, mode, set);
    return accel && popup ? 1 : 0;
  }
  int SetAccelTable(WORD table, int mode, int set) {
    BindAccelTable(table);
    const LISTCOMMANDSET* s = FindListCommandSet(mode, set);
    return TakeIds(this->m_AccelId, s ? s->awAccelId : nullptr, "アクセラレータのIDが用意されていません！");
  }
  void SetAccelTable(WORD table, WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear,
                     WORD del) {
    BindAccelTable(table);
    const uint16_t ids[LIST_SLOT_COUNT] = {cut, copy, paste, append, insert, clear, del};
    TakeIds(this->m_AccelId, ids, nullptr);
  }
  int SetPopupMenu(WORD menu, int mode, int set) {
    LoadPopupMenu(menu);
    const LISTCOMMANDSET* s = FindListCommandSet(mode, set);
    return TakeIds(this->m_PopupId, s ? s->awPopupId : nullptr, "ポップアップメニューのIDが用意されていません！");
  }
  void SetPopupMenu(WORD menu, WORD cut, WORD copy, WORD paste, WORD append, WORD insert, WORD clear, WORD del) {
    LoadPopupMenu(menu);
    const uint16_t ids[LIST_SLOT_COUNT] = {cut, copy, paste, append, insert, clear, del};
    TakeIds(this->m_PopupId, ids, nullptr);
  }

  // Files dropped on the list box (DragAcceptFiles) reach the owner dialog
  // as WM_DROPFILES with the drop in wParam and the list box in lParam; the
  // owner reads them with GetDroppedFiles (file_helpers_win.h).
  void AcceptFiles(int accept) {
    if (m_hWnd) DragAcceptFiles(m_hWnd, accept ? TRUE : FALSE);
  }

  // 1 when the command is one of this list's and its operation ran.
  int OnAccelCommand(WPARAM wParam) { return RunCommand(this->m_AccelId, wParam); }
  int OnPopupCommand(WPARAM wParam) { return RunCommand(this->m_PopupId, wParam); }

  // The item dialog on the current record, run modally; its result. Hide
  // mode 1 hides the shown windows of the window list meanwhile, 2 holds the
  // editor's other windows as a modal window does (modal_scope_win.h).
  template <class D>
  int EditItem(D*& slot, WORD templateId, cWindowList* windowList, int hide, int centre) {
    if (this->GetCurIndex() == -1) return 0;
    return RunItemDialog(slot, windowList, hide, [&]() {
      return new (std::nothrow) D(templateId, m_lpOwner, 1, windowList, centre ? this : nullptr, centre ? 1 : 0);
    });
  }
  template <class D>
  int EditItem(D*& slot, WORD templateId, void* param, cWindowList* windowList, int hide, int centre, cCtrl* anchor) {
    if (this->GetCurIndex() == -1) return 0;
    cCtrl* place = anchor ? anchor : (centre ? this : nullptr);
    int centred = anchor ? centre : (centre ? 1 : 0);
    return RunItemDialog(slot, windowList, hide, [&]() {
      return new (std::nothrow) D(templateId, m_lpOwner, 1, param, windowList, place, centred);
    });
  }
  // A new record before the current row, edited at once: 0 when the author
  // cancelled (the new record is gone again), else 1 (also when the list was
  // full and nothing opened). After a confirmed edit the record that was
  // current is current again, one row down.
  template <class D>
  int InsertAndEdit(D*& slot, WORD templateId, cWindowList* windowList, int hide, int centre) {
    return InsertThenEdit([&]() { return EditItem(slot, templateId, windowList, hide, centre); });
  }
  template <class D>
  int InsertAndEdit(D*& slot, WORD templateId, void* param, cWindowList* windowList, int hide, int centre,
                    cCtrl* anchor) {
    return InsertThenEdit([&]() { return EditItem(slot, templateId, param, windowList, hide, centre, anchor); });
  }

  // Insert-then-edit with any edit step (an owner's own chooser or the
  // seven-argument EditItem; nonzero = confirmed). next 1 makes the record
  // that was current current again, one row down (InsertAndEdit); next 0
  // leaves the new record current, alone selected and loaded. 0 when the
  // author cancelled (the new record is gone again), else 1, also when the
  // list was full and no edit ran.
  template <class Edit>
  int InsertThenEdit(Edit edit, int next = 1) {
    int row = InsertForEdit();
    if (row < 0) return 1;
    int kept = edit() ? 1 : 0;
    EndInsertForEdit(row, kept, next);
    return kept;
  }
  // The two halves, for owners that open their item dialog themselves in
  // between. InsertForEdit: a default record before the current row, made
  // the current and a selected row, so that the item dialog edits it; its
  // row, or -1 when the list is full (the beep has sounded).
  int InsertForEdit() {
    if (!this->Insert()) return -1;
    int row = this->m_nCurSel;
    m_nInsertWasSelected = 0;
    if (this->m_bMultiSel && row >= 0 && row < static_cast<int>(this->m_SelFlags.size())) {
      m_nInsertWasSelected = this->m_SelFlags.At(row);
      this->m_SelFlags.At(row) = 1;
      m_Box.SetSel(1, row);
      m_Box.SetCaretIndex(row);
    }
    return row;
  }
  // After the item dialog on the row of InsertForEdit: kept 0 takes the new
  // record back and gives the row its selection back; kept 1 selects as
  // `next` says (see InsertThenEdit).
  void EndInsertForEdit(int row, int kept, int next) {
    if (!kept) {
      if (this->m_bMultiSel && row >= 0 && row < static_cast<int>(this->m_SelFlags.size()))
        this->m_SelFlags.At(row) = m_nInsertWasSelected;
      this->CancelInsert(row);
      return;
    }
    if (next)
      this->SelectNext(1);
    else
      this->SelectOnly(row, 1);
  }

  static LRESULT CALLBACK ListCtrlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    cListCtrl* self = static_cast<cListCtrl*>(GetPropA(hwnd, kListCtrlProp));
    if (!self || !self->m_lpfnOldProc) return DefWindowProcA(hwnd, message, wParam, lParam);
    WNDPROC old = self->m_lpfnOldProc;
    // A scroll action ends with a further WM_VSCROLL, which finds the final row.
    if (message == WM_VSCROLL) self->m_nTopIndex = static_cast<int>(SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0));
    // What to do with dropped files is the owner's business.
    if (message == WM_DROPFILES && self->m_hOwnerWnd)
      return SendMessageA(self->m_hOwnerWnd, WM_DROPFILES, wParam, reinterpret_cast<LPARAM>(hwnd));
    if (message == WM_DESTROY) {
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(hwnd, kListCtrlProp);
      // The list's accelerator entry goes with its list box.
      if (self->m_lpOwner) self->m_lpOwner->RemoveAccelerator(hwnd);
      // A window made again for this control is subclassed afresh.
      self->m_lpfnOldProc = nullptr;
      self->m_hSubclassed = nullptr;
    }
    return CallWindowProcA(old, hwnd, message, wParam, lParam);
  }

 protected:
  cListBoxPort& Box() override { return m_Box; }
  void OnCurrentReloaded() override {
    if (m_lpOwner) m_lpOwner->RefreshOtherCtrls(0, this);
  }

 private:
  void ForgetHandles() {
    m_lpfnOldProc = nullptr;
    m_hPopupMenu = nullptr;
    m_hMenu = nullptr;
    m_wMenuId = 0;
    m_hSubclassed = nullptr;
  }

  void Subclass() {
    if (!m_hWnd || m_hSubclassed == m_hWnd) return;
    Unsubclass();
    // A list box serves one control at a time.
    if (GetPropA(m_hWnd, kListCtrlProp)) return;
    SetPropA(m_hWnd, kListCtrlProp, this);
    m_lpfnOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cListCtrl::ListCtrlProc)));
    m_hSubclassed = m_hWnd;
  }
  void Unsubclass() {
    if (m_hSubclassed && IsWindow(m_hSubclassed) && GetPropA(m_hSubclassed, kListCtrlProp) == this) {
      SetWindowLongPtrA(m_hSubclassed, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpfnOldProc));
      RemovePropA(m_hSubclassed, kListCtrlProp);
    }
    m_hSubclassed = nullptr;
    m_lpfnOldProc = nullptr;
  }
  void Detach() {
    Unsubclass();
    if (m_hMenu) DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    m_hPopupMenu = nullptr;
    m_wMenuId = 0;
  }

  // The owner keeps one entry per list box: binding again replaces it.
  void BindAccelTable(WORD table) {
    if (m_lpOwner) m_lpOwner->AddAccelerator(m_hWnd, table);
  }
  // Loaded once per menu id; the loaded menu goes with the control.
  void LoadPopupMenu(WORD menu) {
    if (m_hMenu && m_wMenuId == menu) return;
    if (m_hMenu) DestroyMenu(m_hMenu);
    m_hMenu = m_lpOwner ? LoadMenuA(m_lpOwner->GetInstance(), MAKEINTRESOURCEA(menu)) : nullptr;
    m_wMenuId = m_hMenu ? menu : 0;
    m_hPopupMenu = m_hMenu ? GetSubMenu(m_hMenu, 0) : nullptr;
  }

  // The slot ids of a set, or the report that the set does not exist.
  static int TakeIds(uint16_t to[LIST_SLOT_COUNT], const uint16_t* from, const char* missing) {
    if (!from) {
      ReportMissingListIds(missing);
      return 0;
    }
    for (int i = 0; i < LIST_SLOT_COUNT; ++i) to[i] = from[i];
    return 1;
  }

  int RunCommand(const uint16_t ids[LIST_SLOT_COUNT], WPARAM wParam) {
    if (!m_hWnd || GetFocus() != m_hWnd) return 0;
    int slot = FindListSlot(ids, LOWORD(wParam));
    if (slot < 0) return 0;
    return this->RunSlot(slot) ? 1 : 0;
  }

  template <class D, class Make>
  int RunItemDialog(D*& slot, cWindowList* windowList, int hide, Make make) {
    // Hidden or held as every modal window holds them: what was shown, or
    // could be used, comes back, and nothing else.
    std::optional<cListWindowsHidden> hidden;
    std::optional<cModalScope> held;
    if (hide == 1) hidden.emplace(windowList);
    if (hide == 2) held.emplace(m_lpOwner ? m_lpOwner->GetHwnd() : nullptr);
    int result = 0;
    slot = make();
    if (!slot) {
      OutOfMemory();
    } else {
      result = static_cast<int>(slot->DoModal(0));
      DeleteOwned(slot);
      if (result) {
        this->Redraw();
        RestoreSelection();
      }
    }
    return result;
  }

  cListBoxWindow m_Box;
  // Whether the row that InsertForEdit selected was selected before.
  int m_nInsertWasSelected = 0;
  HMENU m_hMenu = nullptr;
  WORD m_wMenuId = 0;
  HWND m_hSubclassed = nullptr;
};

template <class T>
using cListGroup = cCtrlGroup<cListCtrl<T>, LISTDATA<T>>;

// The popup sequence of an owner, after its handling of a message: on a
// complete right click the lists are offered the point in the order given;
// the first that has a row there becomes current and shows its menu. 1 when a
// menu was shown.
template <class... Lists>
int TrackListPopup(cWindow& owner, Lists&... lists) {
  if (!owner.IsPopupClick()) return 0;
  POINT p = owner.GetCursorScreenPos();
  int shown = 0;
  auto offer = [&](auto& list) {
    if (shown || !list.SelectAtPoint(p.x, p.y)) return;
    shown = 1;
    owner.TrackPopup(list.m_hPopupMenu);
  };
  (offer(lists), ...);
  return shown;
}
