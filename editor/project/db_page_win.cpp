/*
 * Gives the table pages their common life cycle and the item dialogs their ending. Constructors
 * only describe controls; OnInitDialog registers them and fills them from the current record's
 * buffer. Each later command runs through OnCommand: a table action or the page's own hook, then
 * the page's rule, then storing the buffer in the working table. Pages change this flow through
 * virtual hooks and do not repeat it.
 */
#include "editor/project/db_page_win.h"

#include "editor/main/editor_ports.h"
#include "editor/main/input_dialogs.h"

cDbPageBase::cDbPageBase(WORD templateId, cWindow* parent, cWindowList* windowList)
    : cPropPage(templateId, parent, windowList) {}

void cDbPageBase::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnInitDialog(wParam, lParam);
  RegisterTableList();
  RegisterCtrls(m_Strings);
  RegisterCtrls(m_Ints);
  RegisterCtrls(m_Shorts);
  RegisterCtrls(m_Checks);
  RegisterCtrls(m_IntCombos);
  RegisterCtrls(m_ByteCombos);
  RegisterCtrls(m_Buttons);
  RegisterCtrls(m_Statics);
  RegisterCtrls(m_Pictures);
  RegisterSubLists();
  // The order matters: the buffer is loaded before the controls show it, and AfterCommandRule
  // reads the controls. The initialised flag comes last, which keeps OnCommand from treating this
  // filling as edits.
  LoadCurrentRecord();
  DataToCtrls();
  AfterCommandRule();
  OnPageInit();
  SetInitialised(1);
}

void cDbPageBase::OnSetActive() { LoadCurrentRecord(); }

// Shared by all pages and raised before a message is handled. Readers compare it for equality, so
// wrapping past the 32-bit maximum needs no special care.
uint32_t cDbPageBase::s_dwMessages = 0;

int cDbPageBase::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ++s_dwMessages;
  int r = cPropPage::WndProc(hwnd, message, wParam, lParam);
  // The message just handled may have destroyed the window, hence the test of the handle.
  if (m_hWnd && IsInitialised()) OpenListPopup();
  return r;
}

void cDbPageBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  cPropPage::OnCommand(wParam, lParam);
  // What the page's own setting up writes into its controls changes nothing.
  if (!IsInitialised()) return;
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  int handled = 1;
  int listDone = 0;
  if (id == IDC_DB_NEW && code == BN_CLICKED) {
    listDone = TableAppend();
  } else if (id == IDC_DB_CLEAR && code == BN_CLICKED) {
    listDone = TableClear();
  } else if (id == IDC_DB_COUNT && code == BN_CLICKED) {
    int rows = TableRows();
    cCtrl* button = FindCtrl(m_Buttons, IDC_DB_COUNT);
    // A cancelled input leaves listDone at 0, yet the command still counts as handled and goes
    // through the tail.
    if (InputValue(this, m_lpWindowList, &rows, kDbMinRows, kDbMaxRows, "データ数", this, button))
      listDone = TableSetCount(rows);
  } else if (id == TableList().GetId() && code == LBN_SELCHANGE) {
    ShowRecord(1);
  } else if (TableListCommand(wParam)) {
    listDone = 1;
  } else {
    handled = 0;
  }
  // Table commands have already moved the current record, so only the other controls are
  // refreshed. A selection made in the list passes 1 above, because the record must first follow
  // it.
  if (listDone) ShowRecord(0);
  // Only commands not handled above reach the page, and DBCMD_END skips the whole tail, storing
  // included.
  if (!handled && OnPageCommand(wParam) == DBCMD_END) return;
  // Runs before StoreRecord, so that values the rule has fitted to a new range are the ones
  // stored.
  AfterCommandRule();
  if (GetChangedCtrlId(wParam)) StoreRecord();
  // Every list restores its selection; the sheet enables Apply.
  EndPageCommand();
}

void cDbPageBase::ShowRecord(int fromSelection) {
  if (fromSelection) TableSelChange();
  ShowOtherCtrls();
}

// Copies the field controls into the buffer, then the buffer into the working table. Lists are
// passed over, as they show rows and not single fields.
void cDbPageBase::StoreRecord() {
  for (int i = 0; i < GetCtrlCount(); ++i) {
    cCtrl* c = GetCtrl(i);
    if (c->GetType() != CTRL_LIST) c->CtrlToData();
  }
  TableUpdateCurrent();
}

void cDbPageBase::ApplyNameFromFile(WORD pathId) {
  cCheckCtrl<int32_t>* same = CheckCtrl(IDC_DB_SAME_AS_FILE);
  cStringCtrl* name = StringCtrl(IDC_DB_NAME);
  cStringCtrl* path = StringCtrl(pathId);
  if (!same || !name || !path) return;
  const int on = same->GetCheck() ? 1 : 0;
  name->Enable(!on);
  if (!on) return;
  std::string file, shown, taken;
  path->GetText(&file);
  name->GetText(&shown);
  taken = shown;
  // Writes only a name that differs, so repeated commands do not rewrite the control.
  if (NameFromFilePath(&taken, file) && taken != shown) name->SetText(taken);
}

int cDbPageBase::ChooseFile(WORD pathId, const char* folder, const char* title, const char* filter,
                            const char* extension) {
  std::string chosen;
  // A cancelled chooser is a command like any other: its tail still runs.
  if (!EditorPorts().ChooseOpenFile(m_hWnd, &chosen, folder, title, filter, extension)) return 1;
  // Project files name each other relative to the project folder.
  if (!EditorPorts().MakeRelative(&chosen)) return 0;
  if (cStringCtrl* path = StringCtrl(pathId)) path->SetText(chosen);
  return 1;
}

// ---- descriptors

void cDbPageBase::AddString(WORD id, std::string* value, int max, int fullWidth) {
  // The group is stored by value and `value` is kept as a pointer into the page's buffer. Controls
  // must be added before OnInitDialog registers them, since a later push_back may move the groups.
  cStringGroup g;
  g.m_Data.Set(id, value, max, fullWidth);
  m_Strings.push_back(g);
}

void cDbPageBase::AddInt(WORD id, int32_t* value, int32_t min, int32_t max, WORD spin) {
  cEditValGroup<int32_t> g;
  g.m_Data.Set(id, value, min, max, spin, 1);
  m_Ints.push_back(g);
}

void cDbPageBase::AddShort(WORD id, int16_t* value, int16_t min, int16_t max, WORD spin) {
  cEditValGroup<int16_t> g;
  g.m_Data.Set(id, value, min, max, spin, 1);
  m_Shorts.push_back(g);
}

void cDbPageBase::AddCheck(WORD id, int32_t* value) {
  cCheckGroup<int32_t> g;
  g.m_Data.Set(id, value);
  m_Checks.push_back(g);
}

void cDbPageBase::AddIntCombo(WORD id, int32_t* value, const std::vector<cString>* rows, int offset) {
  cComboGroup<int32_t> g;
  g.m_Data.Set(id, value, rows, offset);
  m_IntCombos.push_back(g);
}

void cDbPageBase::AddIntCombo(WORD id, int32_t* value, const cString* table, int offset) {
  cComboGroup<int32_t> g;
  g.m_Data.Set(id, value, table, offset);
  m_IntCombos.push_back(g);
}

void cDbPageBase::AddByteCombo(WORD id, int8_t* value, const std::vector<cString>* rows, int offset) {
  cComboGroup<int8_t> g;
  g.m_Data.Set(id, value, rows, offset);
  m_ByteCombos.push_back(g);
}

void cDbPageBase::AddButton(WORD id) {
  cButtonGroup g;
  g.m_Data.Set(id);
  m_Buttons.push_back(g);
}

void cDbPageBase::AddStatic(WORD id) {
  cStaticGroup g;
  g.m_Data.Set(id);
  m_Statics.push_back(g);
}

void cDbPageBase::AddPicture(WORD id, int width, int height) {
  cPictureGroup g;
  g.m_Data.Set(id, width, height);
  m_Pictures.push_back(g);
}

// OnCommand handles these three ids itself and looks up the count button in m_Buttons as the input
// box's owner.
void cDbPageBase::AddTableButtons() {
  AddButton(IDC_DB_NEW);
  AddButton(IDC_DB_CLEAR);
  AddButton(IDC_DB_COUNT);
}

// ---- item dialogs

void cDbItemDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  EndOnOkCancel(wParam);
}

int cDbItemDialog::EndOnOkCancel(WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case 1000:
    case IDOK:
      // The controls are read while the dialog is still open; cancelling skips this step. The
      // result 1 tells a derived OnCommand to stop.
      CtrlsToData();
      Close(IDOK);
      return 1;
    case 1001:
    case IDCANCEL:
      Close(0);
      return 1;
    default:
      return 0;
  }
}

int cDbItemDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  // Closing by the title bar gives the same result, 0, as cancelling.
  Close(0);
  return 1;
}
