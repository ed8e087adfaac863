/*
 * Binds the three stage settings pages and the background layer dialog to the open stage, and
 * carries the author's input back into it. The page constructors pass the controls addresses of
 * fields in Stage or EditConfig, so a page's store writes straight into the record. Size and
 * backgrounds are the exceptions: they wait in members of the basic page until its Store runs.
 * Applying from the basic page goes through the sheet, which stores all three pages in order,
 * twice. The memory figures share the global edit history with the main window and empty it
 * whenever they are worked out.
 */
#include "editor/main/stage_settings_sheet.h"

#include <algorithm>
#include <new>

#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "editor/commands/name_lists.h"
#include "editor/main/edit_history.h"
#include "editor/main/editor_ports.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/music_preview.h"
#include "editor/main/stage_settings.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/enable_rules_win.h"
#include "foundation/msgbox.h"

namespace {
constexpr WORD kDlgBasic = 144, kDlgAdvanced = 241, kDlgAdvanced2 = 242, kDlgBack = 136;
constexpr int kBgmDigits = 3;
constexpr int kStageSizeMax = 512;

// The controls get the address of each field, not a copy, so the record must outlive them and must
// not move.
template <class T, size_t N, class R>
void AddChecks(cBoundCtrls& b, const cFieldBind<R, T> (&table)[N], R& record) {
  for (const auto& row : table) b.AddCheck(row.wID, &(record.*row.lpField));
}
template <class T, size_t N, class R>
void AddEdits(cBoundCtrls& b, const cEditBind<R, T> (&table)[N], R& record) {
  for (const auto& row : table) b.AddEdit(row.wID, &(record.*row.lpField), row.Min, row.Max, row.wSpin);
}

// The rows of a name table, kept by the page for as long as its combobox.
template <class R>
void AddCombo(cBoundCtrls& b, const cComboBind<R>& bind, R& record, std::vector<cString>& rows) {
  // The combobox gets the vector's address, so each name table needs a vector of its own: filling
  // one a second time would change the rows under the first combobox.
  rows = ComboRows(bind.lpNames);
  b.AddCombo(bind.wID, &(record.*bind.lpField), &rows, bind.nOffset);
}

// Gives the control with that id, or null when the page has none, so callers test the result. The
// pointer leads into the vector's storage and is good only until the vector grows. The cast at the
// end gives both returns the same type, as auto needs; front() inside decltype is never run, so an
// empty vector does no harm.
template <class G>
auto* Find(cCheckedVector<G>& groups, WORD id) {
  for (G& g : groups)
    if (g.m_Data.wID == id) return &g.m_Ctrl;
  return static_cast<decltype(&groups.front().m_Ctrl)>(nullptr);
}

void SetStaticText(cBoundCtrls& b, WORD id, const std::string& text) {
  if (auto* c = Find(b.m_Statics, id)) c->SetText(text.c_str());
}
}  // namespace

// ---- background layer dialog

cBackBitmapDialog::cBackBitmapDialog(WORD templateId, cWindow* parent, int kind, void* param,
                                     cWindowList* windowList, cCtrl* anchor, int centre)
    : cDialog(templateId, parent, kind, windowList, anchor, centre), m_lpBack(static_cast<cStageBack*>(param)) {
  // Without a layer no control is bound, and OnPaint then stops at the empty picture list.
  if (!m_lpBack) return;
  cStageBack& b = *m_lpBack;
  AddChecks(m_Bound, kBackChecks, b);
  m_Bound.AddString(IDC_BK_IMAGE, &b.m_Image, 260, 0);
  // Colours 16 to 207: the ranges below and above are the system's.
  m_Bound.AddEdit(IDC_BK_COLOR, &b.m_ColorNo, 16, 207, IDC_BK_COLOR_SPIN);
  for (const auto& s : kBackSpeeds) m_Bound.AddEdit(s.wID, &(b.*s.lpField), s.Min, s.Max, s.wSpin, 0.01);
  m_Bound.AddButton(IDC_BK_BROWSE);
  m_Bound.AddPicture(IDC_BK_SWATCH, 32, 32);
}

// The order matters: the controls are registered, then filled, and only then can the enable rules
// judge their contents. The initialised flag comes after that, so change notices sent while
// filling do not run the rules in OnCommand. OnPaint does nothing before the flag is set, so it
// comes last.
void cBackBitmapDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  m_Bound.RegisterWith(*this);
  DataToCtrls();
  ApplyEnableRules(*this, kBackRules);
  SetInitialised(1);
  OnPaint();
}

void cBackBitmapDialog::Browse() {
  std::string path;
  // The filter is a list of null-separated strings ended by an empty one; the literal's own
  // terminator supplies that last null. Held in a std::string made from the literal, it would be
  // cut at the first null.
  if (!ChooseProjectFile(m_hWnd, "bmp\\back\\", "ビットマップの選択", "BitmapFile ( *.bmp )\0*.bmp\0", "bmp", &path))
    return;
  // Only the edit changes here. The layer takes the path when the dialog is confirmed, so
  // cancelling still drops it.
  if (auto* edit = Find(m_Bound.m_Strings, IDC_BK_IMAGE)) edit->SetText(path);
}

void cBackBitmapDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    // Only this branch writes the controls into the layer, and it does so before Close, while they
    // can still be read. The cancel branch leaves the record as it was.
    case IDOK:
    case 1000:
      CtrlsToData();
      Close(1);
      return;
    case IDCANCEL:
    case 1001:
      Close(0);
      return;
    case IDC_BK_BROWSE:
      if (HIWORD(wParam) == BN_CLICKED) Browse();
      return;
    default:
      break;
  }
  if (IsInitialised() && GetChangedCtrlId(wParam)) ApplyEnableRules(*this, kBackRules);
}

int cBackBitmapDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    Close(0);
    return 1;
  }
  // Repainting after every handled message lets the swatch follow the colour number while it is
  // being typed, with no handler of its own. WM_DESTROY is left out because the window is going.
  if (message != WM_DESTROY && handled) OnPaint();
  return handled;
}

// The swatch shows the palette's colour of the number in the edit.
void cBackBitmapDialog::OnPaint() {
  if (!IsInitialised() || !m_hWnd || m_Bound.m_Pictures.empty()) return;
  cPictureCtrl& swatch = m_Bound.m_Pictures.front().m_Ctrl;
  auto* edit = Find(m_Bound.m_Edits, IDC_BK_COLOR);
  // The number indexes the palette, so it is held to 0 to 255 whatever the edit gives: 300 would
  // show entry 255. A missing edit shows entry 0.
  const int n = edit ? std::clamp(edit->GetValue(), 0, 255) : 0;
  const uint8_t* c = g_GdiPalette[n];
  // Palette entries hold blue, green, red in that order, so the bytes are turned round for RGB.
  swatch.m_Surface.Fill(RGB(c[2], c[1], c[0]));
  if (HDC to = swatch.m_WindowBitmap.GetDC())
    BitBlt(to, 0, 0, swatch.m_Surface.m_nWidth, swatch.m_Surface.m_nHeight, swatch.m_Surface.GetDC(), 0, 0, SRCCOPY);
}

// ---- basic page

cStageBasicPage::cStageBasicPage(cStageSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cBoundPage(kDlgBasic, parent, windowList, kStageBasicRules, CountOf(kStageBasicRules)), m_lpSheet(sheet) {
  cStage& s = Stage;
  // The size edits are bound to these copies, not to the stage's fields. Otherwise the plain store
  // of the controls would change the width and height without StoreStageSizeOfPage resizing the
  // stage.
  m_nNewWidth = s.m_Width;
  m_nNewHeight = s.m_Height;
  // The check boxes below keep the addresses of these elements, so the vector gets its full length
  // first; growing it later could leave them pointing at freed storage.
  if (s.m_RankItems.size() < kRankItemCount) s.m_RankItems.resize(kRankItemCount, 1);
  m_Bound.AddString(kStageNameBind.wID, &(s.*kStageNameBind.lpField), kStageNameBind.nMax, kStageNameBind.bFullWidth);
  // The edits take sizes from 1; the store makes them a screen at least.
  m_Bound.AddEdit(IDC_SB_WIDTH, &m_nNewWidth, 1, kStageSizeMax, IDC_SB_WIDTH_SPIN);
  m_Bound.AddEdit(IDC_SB_HEIGHT, &m_nNewHeight, 1, kStageSizeMax, IDC_SB_HEIGHT_SPIN);
  AddEdits(m_Bound, kStageBasicEdits, s);
  m_Bound.AddEdit(kStageGravityBind.wID, &(s.*kStageGravityBind.lpField), kStageGravityBind.Min,
                  kStageGravityBind.Max, kStageGravityBind.wSpin, 0.1);
  AddChecks(m_Bound, kStageBasicChecks, s);
  for (int i = 0; i < kRankItemCount; ++i) m_Bound.AddCheck(kStageRankBoxes[i], &s.m_RankItems.At(i));
  // Both scroll comboboxes offer the same names and share one vector, so they are added here by
  // hand instead of through AddCombo.
  m_ScrollRows = ComboRows(ScrollTypeNames);
  for (const auto& c : kStageScrollCombos) m_Bound.AddCombo(c.wID, &(s.*c.lpField), &m_ScrollRows, c.nOffset);
  AddCombo(m_Bound, kStageResizeCombos[0], EditConfig, m_ResizeXRows);
  AddCombo(m_Bound, kStageResizeCombos[1], EditConfig, m_ResizeYRows);
  MakeNameList(m_BgmRows, Database.m_Bgm, "なし", 0, kBgmDigits, 0);
  m_Bound.AddCombo(IDC_SB_BGM, &s.m_Bgm, &m_BgmRows, 0);
  for (WORD id : {IDC_SB_HIDDEN_MIN_X, IDC_SB_HIDDEN_MAX_X, IDC_SB_HIDDEN_MIN_Y, IDC_SB_HIDDEN_MAX_Y, IDC_SB_MEMORY,
                  IDC_SB_UNDO_WARNING})
    m_Bound.AddStatic(id);
  for (WORD id : {IDC_SB_PLAY, IDC_SB_BACK_INSERT, IDC_SB_BACK_EDIT, IDC_SB_BACK_DELETE}) m_Bound.AddButton(id);
  // The list edits m_WorkBacks, with m_CurBack as the buffer of the current row. The stage's own
  // backgrounds change only when Store calls CtrlToData.
  m_Backs.m_Data.Set(IDC_SB_BACKS, &s.m_Backs, &m_WorkBacks, &m_CurBack, 1, StageBackRowText, 1, 0, kMaxStageBacks, 0,
                     1, 0);
}

// The background list is not part of m_Bound, so it has to be registered separately.
void cStageBasicPage::OnBeforeRegister() { RegisterCtrl(m_Backs); }

void cStageBasicPage::OnAfterInit() {
  cListCtrl<cStageBack>& list = m_Backs.m_Ctrl;
  list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  list.SelectOnly(0, 1);
  list.RestoreSelection();
  UpdateMemory();
}

// Reads what the edit holds now, which may differ from the stage until the store. An id without an
// edit gives 0.
int cStageBasicPage::EditValue(WORD id) {
  auto* edit = Find(m_Bound.m_Edits, id);
  return edit ? edit->GetValue() : 0;
}

// Hidden widths depend on typed limits as well as on the size, so they are worked out again each
// time the enable rules run.
void cStageBasicPage::UpdateEnables() {
  cBoundPage::UpdateEnables();
  UpdateHiddenWidths();
}

void cStageBasicPage::UpdateHiddenWidths() {
  const cHiddenWidths h = HiddenWidths(EditValue(IDC_SB_WIDTH), EditValue(IDC_SB_HEIGHT), EditValue(IDC_SB_MIN_X),
                                       EditValue(IDC_SB_MAX_X), EditValue(IDC_SB_MIN_Y), EditValue(IDC_SB_MAX_Y));
  SetStaticText(m_Bound, IDC_SB_HIDDEN_MIN_X, HiddenWidthText(h.nLeft));
  SetStaticText(m_Bound, IDC_SB_HIDDEN_MAX_X, HiddenWidthText(h.nRight));
  SetStaticText(m_Bound, IDC_SB_HIDDEN_MIN_Y, HiddenWidthText(h.nTop));
  SetStaticText(m_Bound, IDC_SB_HIDDEN_MAX_Y, HiddenWidthText(h.nBottom));
}

// The snapshots are released first: their memory counts as free.
void cStageBasicPage::UpdateMemory() {
  // This drops the author's undo steps for good, even if the sheet is later cancelled. It happens
  // when the page opens, when the width or height changes, and after a store whose size was not
  // refused. It must come before FreeMemory is asked, or the old snapshots would count as used.
  g_EditHistory.ClearHistory();
  g_EditHistory.View().RefreshUndoRedo();
  const cStageMemory m = StageMemoryFigures(EditValue(IDC_SB_WIDTH), EditValue(IDC_SB_HEIGHT), Stage.m_Width,
                                            Stage.m_Height, EditorPorts().FreeMemory());
  SetStaticText(m_Bound, IDC_SB_MEMORY, StageMemoryText(m));
  SetStaticText(m_Bound, IDC_SB_UNDO_WARNING, UndoWarningText(Stage.m_UndoCount, m.nPossible));
}

void cStageBasicPage::OnCtrlChanged(WORD id) {
  // Other controls must not lead to UpdateMemory, since each call costs the undo history.
  if (id == IDC_SB_WIDTH || id == IDC_SB_HEIGHT) UpdateMemory();
}

void cStageBasicPage::EditBack(int insert) {
  cListCtrl<cStageBack>& list = m_Backs.m_Ctrl;
  // The dialog edits the current record's buffer; confirmed, it goes back
  // into the working list before anything selects another row.
  auto edit = [&]() {
    const int kept = list.EditItem(m_pBackDialog, kDlgBack, &m_CurBack, m_lpWindowList, 0, 1, nullptr);
    if (kept) list.UpdateCurrent();
    return kept;
  };
  // A new row and an existing one go through the same lambda; for a new row the list calls it and
  // can see from the result whether the edit was kept.
  if (insert)
    list.InsertThenEdit(edit);
  else
    edit();
}

int cStageBasicPage::KeepEdited() {
  using cBacks = cCheckedVector<cStageBack>;
  auto sameBack = [](const cStageBack& x, const cStageBack& y) { return cSerialRecord::IsEqual(x, y) != 0; };
  // Both results are taken before they are joined. Written as one || expression, a change in the
  // controls would skip the Keep call for the backgrounds.
  const int controls = cBoundPage::KeepEdited();
  const int backs = m_KeptBacks.Keep(m_WorkBacks, [&](const cBacks& a, const cBacks& b) {
    // The form with four iterators also compares lengths, so an added or deleted layer counts as a
    // difference.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameBack);
  });
  return controls | backs;
}

int cStageBasicPage::OnPageCommand(WPARAM wParam) {
  cListCtrl<cStageBack>& list = m_Backs.m_Ctrl;
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Every notice of the list box ends here, whether or not it needs work. A double click with no
  // current row opens nothing.
  if (id == IDC_SB_BACKS) {
    if (code == LBN_SELCHANGE) list.OnSelChange();
    if (code == LBN_DBLCLK && list.GetCurIndex() >= 0) EditBack(0);
    return 1;
  }
  // These come before the BN_CLICKED test because a command from an accelerator key carries 1 in
  // its high word, while BN_CLICKED is 0; the test would throw it away.
  if (list.OnAccelCommand(wParam) || list.OnPopupCommand(wParam)) return 1;
  if (code != BN_CLICKED) return 0;
  switch (id) {
    case IDC_SB_PLAY:
      // Plays the row now chosen in the combobox, which need not be stored in the stage yet.
      if (auto* combo = Find(m_Bound.m_Combos, IDC_SB_BGM)) PlayMusicPreview(combo->GetCurData());
      return 1;
    case IDC_SB_BACK_INSERT:
      EditBack(1);
      return 1;
    case IDC_SB_BACK_EDIT:
      EditBack(0);
      return 1;
    case IDC_SB_BACK_DELETE:
      list.Delete(-1, 0);
      return 1;
    default:
      return 0;
  }
}

int cStageBasicPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cBoundPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) {
    // The preview is stopped here, or it could play on after the page with its button is gone.
    StopMusicPreview();
    // Not while the main window itself goes: it closes its sheets then.
    if (g_pMainEditWindow) g_pMainEditWindow->OnStageSettingsClosed();
    return handled;
  }
  if (IsInitialised()) TrackListPopup(*this, m_Backs.m_Ctrl);
  return handled;
}

void cStageBasicPage::OnApply() {
  if (m_lpSheet) m_lpSheet->Apply();
}

// Controls go to their fields first, which also fills m_nNewWidth and m_nNewHeight, then the
// backgrounds, then the size. When the size is refused, everything else has therefore been stored
// already. Before the page is initialised there is nothing to read, and the answer is
// SIZE_UNCHANGED.
int cStageBasicPage::Store(int report) {
  if (!IsInitialised()) return SIZE_UNCHANGED;
  cBoundPage::Store();
  m_Backs.m_Ctrl.CtrlToData();
  const int stored = StoreStageSizeOfPage(Stage, m_nNewWidth, m_nNewHeight, report);
  // A refused size stays typed for the author to mend or apply again; a
  // stored one is shown as the stage has it (a width of 5 became 20).
  if (stored == SIZE_NO_MEMORY || stored == SIZE_FAILED) return stored;
  m_nNewWidth = Stage.m_Width;
  m_nNewHeight = Stage.m_Height;
  // Setting an edit's text sends a change notice just as typing does; the pair of calls marks
  // these writes as the program's own.
  BeginProgramWrite();
  for (WORD id : {IDC_SB_WIDTH, IDC_SB_HEIGHT})
    if (auto* edit = Find(m_Bound.m_Edits, id)) edit->DataToCtrl();
  EndProgramWrite();
  // Comes after the rewrite, so that it sees the corrected size and not the one typed.
  m_Bound.KeepShown();
  UpdateHiddenWidths();
  UpdateMemory();
  return stored;
}

// ---- advanced pages

cStageAdvancedPage::cStageAdvancedPage(cWindow* parent, cWindowList* windowList)
    : cBoundPage(kDlgAdvanced, parent, windowList, kStageAdvancedRules, CountOf(kStageAdvancedRules)) {
  cStage& s = Stage;
  m_Bound.AddEdit(kStageFrameRateBind.wID, &(s.*kStageFrameRateBind.lpField), kStageFrameRateBind.Min,
                  kStageFrameRateBind.Max, kStageFrameRateBind.wSpin);
  AddCombo(m_Bound, kStageAdvancedCombos[0], s, m_LevelRows);
  AddCombo(m_Bound, kStageAdvancedCombos[1], s, m_PrecisionRows);
  AddChecks(m_Bound, kStageAdvancedChecks, s);
  // As with the ranking boxes, the vector must reach its full length before addresses of its
  // elements are handed out.
  if (s.m_AutoVanish.size() < CountOf(kVanishRows)) s.m_AutoVanish.resize(CountOf(kVanishRows));
  for (size_t g = 0; g < CountOf(kVanishRows); ++g) {
    cAutoVanish& v = s.m_AutoVanish.At(g);
    const cVanishRow& row = kVanishRows[g];
    // The row gives the control ids and the member pointers give the field. With g = 1 and e = 2,
    // awSwitch[2] of the second row is bound to the top edge's switch in the second element of
    // m_AutoVanish.
    for (int e = 0; e < 4; ++e) {
      m_Bound.AddCheck(row.awSwitch[e], &(v.*kVanishSwitches[e]));
      // Margins in cells.
      m_Bound.AddEdit(row.awMargin[e], &(v.*kVanishMargins[e]), 0, 99, row.awSpin[e]);
    }
  }
}

cStageAdvanced2Page::cStageAdvanced2Page(cWindow* parent, cWindowList* windowList)
    : cBoundPage(kDlgAdvanced2, parent, windowList, kStageAdvanced2Rules, CountOf(kStageAdvanced2Rules)) {
  cStage& s = Stage;
  m_PosRows = ComboRows(BoxPosNames);
  m_ShowRows = ComboRows(BoxShowNames);
  m_ColorRows = ComboRows(RangeColorNames);
  // Ranges in pixels.
  for (const cHitRangeRow& r : kHitRangeRows) {
    m_Bound.AddEdit(r.wWidth, &(s.*r.lpWidth), 1, r.nMax, r.wWidthSpin);
    m_Bound.AddEdit(r.wHeight, &(s.*r.lpHeight), 1, r.nMax, r.wHeightSpin);
    // A row with id 0 has no position combobox, and its lpPos is not used.
    if (r.wPos) m_Bound.AddCombo(r.wPos, &(s.*r.lpPos), &m_PosRows, 0);
  }
  for (size_t i = 0; i < CountOf(kHitDisplayCombos); ++i) {
    const cComboBind<cStage>& c = kHitDisplayCombos[i];
    // The table must alternate between display mode and colour: entries 0, 2, 4 and 6 get the mode
    // names, 1, 3, 5 and 7 the colour names.
    m_Bound.AddCombo(c.wID, &(s.*c.lpField), i % 2 ? &m_ColorRows : &m_ShowRows, 0);
  }
}

// Each range's label names the defaults of a new stage.
void cStageAdvanced2Page::OnBeforeRegister() {
  // Built on the first call and kept until the program ends, so reopening the sheet does not
  // construct a whole stage again.
  static const cStage s_Defaults;
  for (const cHitRangeRow& r : kHitRangeRows) {
    std::string label;
    // The defaults are added to the text the label already has, so this may run only once for each
    // window; a second run would add them twice.
    GetDlgItemString(m_hWnd, r.wLabel, &label, 256);
    SetDlgItemString(m_hWnd, r.wLabel, HitRangeLabel(label, r, s_Defaults));
  }
}

// ---- sheet

cStageSettingsSheet::cStageSettingsSheet(cMainEditWindow* owner, cWindowList* windowList)
    : cPropSheet(1, owner, windowList) {
  if (owner) Register(&owner->m_pStageSettingsSheet);
}

// The sheet owns the pages made by Create, including those left over when another could not be
// made.
cStageSettingsSheet::~cStageSettingsSheet() {
  DeleteOwned(m_pBasicPage);
  DeleteOwned(m_pAdvancedPage);
  DeleteOwned(m_pAdvanced2Page);
}

int cStageSettingsSheet::Create() {
  // The nothrow form gives null instead of throwing, so all three are tried and then checked
  // together. Only the basic page receives the sheet, because its OnApply calls back into it.
  m_pBasicPage = new (std::nothrow) cStageBasicPage(this, m_lpParent, m_lpWindowList);
  m_pAdvancedPage = new (std::nothrow) cStageAdvancedPage(m_lpParent, m_lpWindowList);
  m_pAdvanced2Page = new (std::nothrow) cStageAdvanced2Page(m_lpParent, m_lpWindowList);
  if (!m_pBasicPage || !m_pAdvancedPage || !m_pAdvanced2Page) {
    OutOfMemory();
    return 0;
  }
  AddPage(m_pBasicPage);
  AddPage(m_pAdvancedPage);
  AddPage(m_pAdvanced2Page);
  cPropSheet::Create("ステージの設定");
  // Success is judged by the window handle, not by a result of the base class's Create.
  return m_hWnd ? 1 : 0;
}

// Uses the pages without testing them, so it may be called only after Create has made all three.
void cStageSettingsSheet::Apply() {
  // The second pass finds the size stored; what the first reported is not
  // said again.
  for (int pass = 0; pass < 2; ++pass) {
    m_pBasicPage->Store(pass == 0 ? 1 : 0);
    m_pAdvancedPage->Store();
    m_pAdvanced2Page->Store();
  }
  // Set even when nothing differed or the size was refused, since the other fields may have been
  // written.
  g_EditHistory.m_bModified = 1;
}
