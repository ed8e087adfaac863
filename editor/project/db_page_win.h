#pragma once
// The base of the database window's ten pages. A page edits a working copy of
// its table: the table list shows it, the page's other controls edit one
// current record (the buffer), and every change the author makes is stored
// into the buffer and from there into the working copy at once, so that a
// row's text follows its name while it is typed. Nothing reaches the table
// before the window's Apply calls WriteBack.
//
// cDbPageBase holds what does not depend on the record type: the descriptor
// groups, the common commands ("新規", "クリア", "データ数", the table list's
// keys and popup menu), the command tail and the file helpers. cDbPage<T>
// adds the working copy, the buffer and the table list of one record type.
#include <windows.h>

#include <cstdint>
#include <string>

#include "editor/project/db_rules.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/kept_edit.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"

// Ids that several pages share.
enum {
  IDC_DB_NAME = 1002,
  IDC_DB_PATH = 1003,
  IDC_DB_BROWSE = 1055,
  IDC_DB_CLEAR = 1056,
  IDC_DB_NEW = 1066,
  IDC_DB_PLAY = 1309,
  IDC_DB_COUNT = 11071,
  IDC_DB_SAME_AS_FILE = 14390,
};

// Keys and popup menus: the table lists add and clear records, the lists of
// a record's frames or positions insert and delete them.
constexpr WORD kDbTableAccel = IDA_LIST1_APPEND;
constexpr WORD kDbTablePopup = IDM_LIST1_APPEND;
constexpr WORD kDbSubListAccel = IDA_LIST1_INSERT;
constexpr WORD kDbSubListPopup = IDM_LIST1_INSERT;

// What a page's own handling leaves to the common tail.
enum { DBCMD_GO_ON = 0, DBCMD_END = 1 };

class cDbPageBase : public cPropPage {
 public:
  cDbPageBase(WORD templateId, cWindow* parent, cWindowList* windowList);

  // The working copy into the table, while the page's window exists.
  virtual void WriteBack() = 0;

  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSetActive() override;

  // Messages any page has had: a step of the idle loop that follows none
  // has nothing of the pages' to take up.
  static uint32_t MessageCount() { return s_dwMessages; }

  virtual cCtrl& TableList() = 0;
  // The buffer into the working copy's current row (after a part of the
  // record changed in its own list or dialog).
  void StoreBuffer() { TableUpdateCurrent(); }
  // The bound controls by id (null after reporting a missing id).
  cStringCtrl* StringCtrl(WORD id) { return FindCtrl(m_Strings, id); }
  cEditValCtrl<int32_t>* IntCtrl(WORD id) { return FindCtrl(m_Ints, id); }
  cEditValCtrl<int16_t>* ShortCtrl(WORD id) { return FindCtrl(m_Shorts, id); }
  cCheckCtrl<int32_t>* CheckCtrl(WORD id) { return FindCtrl(m_Checks, id); }
  cPictureCtrl* PictureCtrl(WORD id) { return FindCtrl(m_Pictures, id); }

 protected:
  // The table list, through the page's record type.
  virtual void RegisterTableList() = 0;
  virtual int TableRows() = 0;
  virtual int TableAppend() = 0;
  virtual int TableClear() = 0;
  virtual int TableSetCount(int rows) = 0;
  virtual int TableSelChange() = 0;
  // A key or popup command of the table list; 1 when it ran.
  virtual int TableListCommand(WPARAM wParam) = 0;
  virtual void TableUpdateCurrent() = 0;
  virtual int TableHasCurrent() = 0;
  // The buffer takes the working copy's record of the current row (the
  // first shown one when no row is current).
  virtual void LoadCurrentRecord() = 0;

  // The page's own parts.
  // Lists of a record's parts: registered and given their keys.
  virtual void RegisterSubLists() {}
  // The page's commands, after the common ones found nothing to do.
  virtual int OnPageCommand(WPARAM) { return DBCMD_GO_ON; }
  // Run after the page is set up and after every command while it is: the
  // enabling and range rules that follow the controls.
  virtual void AfterCommandRule() {}
  // The buffer took another record (a selection, or a list operation):
  // every control but the table list shows it.
  virtual void ShowRecord(int fromSelection);
  // A complete right click on one of the page's lists opens its menu.
  virtual void OpenListPopup() = 0;
  // The end of OnInitDialog, before the page counts as set up.
  virtual void OnPageInit() {}

  // The controls into the buffer, the buffer into the current row.
  void StoreRecord();
  void ShowOtherCtrls() { RefreshOtherCtrls(0, &TableList()); }
  // "ファイル名と同じ": the name edit takes the file name of the path edit
  // and is disabled while the box is ticked.
  void ApplyNameFromFile(WORD pathId);
  // "参照": the chosen file, relative to the project folder, into the path
  // edit. 0 when the file has no relative path (the command ends there,
  // unchanged); 1 otherwise, a cancelled chooser too.
  int ChooseFile(WORD pathId, const char* folder, const char* title, const char* filter, const char* extension);

  void AddString(WORD id, std::string* value, int max, int fullWidth);
  void AddName(std::string* name) { AddString(IDC_DB_NAME, name, 12, 1); }
  void AddPath(WORD id, std::string* path) { AddString(id, path, 259, 0); }
  void AddInt(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin);
  void AddShort(WORD id, int16_t* value, int16_t min, int16_t max, WORD spin);
  void AddCheck(WORD id, int32_t* value);
  void AddIntCombo(WORD id, int32_t* value, const std::vector<cString>* rows, int offset);
  void AddIntCombo(WORD id, int32_t* value, const cString* table, int offset);
  void AddByteCombo(WORD id, int8_t* value, const std::vector<cString>* rows, int offset);
  void AddButton(WORD id);
  void AddStatic(WORD id);
  void AddPicture(WORD id, int width, int height);
  // "新規", "クリア", "データ数".
  void AddTableButtons();

  // Filled by the constructors, registered at WM_INITDIALOG; never resized
  // afterwards, as the controls live in them.
  cCheckedVector<cStringGroup> m_Strings;
  cCheckedVector<cEditValGroup<int32_t>> m_Ints;
  cCheckedVector<cEditValGroup<int16_t>> m_Shorts;
  cCheckedVector<cCheckGroup<int32_t>> m_Checks;
  cCheckedVector<cComboGroup<int32_t>> m_IntCombos;
  cCheckedVector<cComboGroup<int8_t>> m_ByteCombos;
  cCheckedVector<cButtonGroup> m_Buttons;
  cCheckedVector<cStaticGroup> m_Statics;
  cCheckedVector<cPictureGroup> m_Pictures;

 private:
  static uint32_t s_dwMessages;
};

template <class T>
class cDbPage : public cDbPageBase {
 public:
  cDbPage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table)
      : cDbPageBase(kDbPages[tab].wDialog, parent, windowList), m_Table(table) {
    const DBPAGEINFO& info = kDbPages[tab];
    // The table itself grows to the size the page needs; Cancel keeps that.
    EnsureTableSize(table, info.nMinSize);
    m_Work = table;
    m_List.m_Data.Set(info.wList, &m_Table, &m_Work, &m_CurData, 1, &DbNameRowText<T>, 1, kDbMinRows, kDbMaxRows,
                      info.nFirstIndex, 1, 0);
  }

  void WriteBack() override {
    if (m_hWnd) m_List.m_Ctrl.CtrlToData();
  }
  cCtrl& TableList() override { return m_List.m_Ctrl; }
  cListCtrl<T>& List() { return m_List.m_Ctrl; }
  cCheckedVector<T>& Work() { return m_Work; }
  T& Current() { return m_CurData; }

 protected:
  void RegisterTableList() override {
    RegisterCtrl(m_List);
    m_List.m_Ctrl.SetCommandIds(kDbTableAccel, kDbTablePopup, LIST_MODE_APPEND, 1);
  }
  int TableRows() override { return m_List.m_Ctrl.GetShownCount(); }
  int TableAppend() override { return SelectAppended(m_List.m_Ctrl.Append()); }
  int TableClear() override { return m_List.m_Ctrl.ClearData(); }
  int TableSetCount(int rows) override { return m_List.m_Ctrl.SetCount(rows); }
  int TableSelChange() override { return m_List.m_Ctrl.OnSelChange(); }
  int TableListCommand(WPARAM wParam) override {
    cListCtrl<T>& list = m_List.m_Ctrl;
    const int appends = FindListSlot(list.m_AccelId, LOWORD(wParam)) == LIST_SLOT_APPEND;
    if (!list.OnAccelCommand(wParam) && !list.OnPopupCommand(wParam)) return 0;
    if (appends) SelectAppended(1);
    return 1;
  }
  // The list's append moves only the caret to the new record and leaves the
  // rows that were selected selected: here the new record is the current row
  // alone, so that "クリア" and the page's own buttons work on it.
  int SelectAppended(int appended) {
    if (appended) m_List.m_Ctrl.SelectOnly(m_List.m_Ctrl.m_nCurSel, 1);
    return appended;
  }
  void TableUpdateCurrent() override { m_List.m_Ctrl.UpdateCurrent(); }
  int TableHasCurrent() override { return m_List.m_Ctrl.GetCurIndex() >= 0 ? 1 : 0; }
  void OpenListPopup() override { TrackListPopup(*this, m_List.m_Ctrl); }
  // Every change reaches the working copy at once: choosing another row
  // changes only what the controls show.
  int KeepEdited() override { return m_Kept.Keep(m_Work, SameDbRecords<T>); }
  void LoadCurrentRecord() override {
    cListCtrl<T>& list = m_List.m_Ctrl;
    if (list.GetCurIndex() >= 0) {
      list.LoadCurrent();
      return;
    }
    const int first = list.m_nFirstIndex;
    if (first < static_cast<int>(m_Work.size())) m_CurData = m_Work.At(first);
  }

  cCheckedVector<T>& m_Table;
  cCheckedVector<T> m_Work;
  T m_CurData;
  cListGroup<T> m_List;
  cKeptEdit<cCheckedVector<T>> m_Kept;
};

// A list of a record's parts in the buffer (an effect's frames, a sword
// type's positions): inserted, edited and deleted through its buttons, keys
// and popup menu, one part at a time in the modal dialog D; every change
// goes on into the working copy.
template <class P, class D>
class cDbPartList {
 public:
  struct IDS {
    WORD wList, wInsert, wEdit, wDelete, wDialog;
  };
  void Set(const IDS& ids, cCheckedVector<P>* parts, ListItemTextFn<P> text) {
    m_Ids = ids;
    m_List.m_Data.Set(ids.wList, nullptr, parts, nullptr, 1, text, 0, kDbMinFrames, kDbMaxFrames, 0, 1, 0);
  }
  void Register(cDbPageBase& page) {
    page.RegisterCtrl(m_List);
    m_List.m_Ctrl.SetCommandIds(kDbSubListAccel, kDbSubListPopup, LIST_MODE_INSERT, 1);
  }
  // 1 when the command was the list's.
  int OnCommand(cDbPageBase& page, WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    cListCtrl<P>& list = m_List.m_Ctrl;
    cWindowList* windows = page.GetWindowList();
    if (id == m_Ids.wList && code == LBN_SELCHANGE) {
      list.OnSelChange();
    } else if ((id == m_Ids.wList && code == LBN_DBLCLK) || (id == m_Ids.wEdit && code == BN_CLICKED)) {
      if (list.EditItem(m_pDialog, m_Ids.wDialog, windows, 0, 1) == IDOK) page.StoreBuffer();
    } else if (id == m_Ids.wInsert && code == BN_CLICKED) {
      // A full list beeps and opens nothing; a cancelled dialog takes its
      // new part back.
      if (list.InsertAndEdit(m_pDialog, m_Ids.wDialog, windows, 0, 1)) page.StoreBuffer();
    } else if (id == m_Ids.wDelete && code == BN_CLICKED) {
      list.Delete(-1, 0);
      page.StoreBuffer();
    } else if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) {
      page.StoreBuffer();
    } else {
      return 0;
    }
    return 1;
  }
  cListCtrl<P>& List() { return m_List.m_Ctrl; }

 private:
  IDS m_Ids = {};
  cListGroup<P> m_List;
  D* m_pDialog = nullptr;
};

// The part an item dialog made by `parent` edits: the current row of the
// page's part list (`list`) in its current record's `parts`. A dialog with no
// such page, or a list without a current row, edits a spare part that nothing
// keeps.
template <class Page, class P, class R>
P& CurrentPart(cWindow* parent, cListCtrl<P>& (Page::*list)(), cCheckedVector<P> R::*parts) {
  static P s_Spare;
  auto* page = dynamic_cast<Page*>(parent);
  if (!page) return s_Spare;
  cCheckedVector<P>& rows = page->Current().*parts;
  const int row = (page->*list)().GetCurIndex();
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows.At(row) : s_Spare;
}

// The modal dialogs of a record's frames or positions: OK (and Enter) store
// every control into what the dialog edits and end with IDOK; "ｷｬﾝｾﾙ",
// Escape and the close box end with 0 and store nothing.
class cDbItemDialog : public cDialog {
 public:
  cDbItemDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList, cCtrl* anchor,
                int centre)
      : cDialog(templateId, parent, createKind, windowList, anchor, centre) {}

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // 1 when the command was OK or Cancel and the dialog has ended.
  int EndOnOkCancel(WPARAM wParam);
};

// The page's own writes into its controls: their notifications are no
// change of the author's.
class cProgramWrite {
 public:
  explicit cProgramWrite(cDialog& dialog) : m_Dialog(dialog) { m_Dialog.BeginProgramWrite(); }
  ~cProgramWrite() { m_Dialog.EndProgramWrite(); }
  cProgramWrite(const cProgramWrite&) = delete;
  cProgramWrite& operator=(const cProgramWrite&) = delete;

 private:
  cDialog& m_Dialog;
};
