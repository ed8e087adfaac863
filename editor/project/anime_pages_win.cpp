/*
 * Runs the two animation tabs and the modal dialog that edits one animation's frames. Controls
 * edit the page's current-record buffer, the command tail in cDbPageBase stores that buffer in the
 * working copy, and the database window later writes the copy back. Both pages play their preview
 * through one global sequencer, so it is rebuilt on activation and after commands, and DrawPreview
 * relies on that. The dialog receives its animation through g_pEditAnime, which has to be set
 * before the dialog is constructed and stay valid until it closes.
 */
#include "editor/project/anime_pages_win.h"

#include <new>

#include "datamodel/database.h"
#include "datamodel/option_lists.h"
#include "editor/objects/graphic_picker_win.h"
#include "editor/project/database_window.h"
#include "editor/project/sample_graphic_win.h"
#include "editor/toolkit/combo_rules.h"

// Null except while an EditPattern runs. The dialog's constructor copies it into m_lpAnime, so the
// target must not move during the modal loop.
cDbAnime* g_pEditAnime = nullptr;

namespace {
constexpr WORD kDlgAnimePattern = 221;
constexpr WORD kIdAnimeList = 1160;
constexpr WORD kIdEditSetAnime = 1067;
constexpr WORD kIdEditPattern = 1226;
// The set's three offsets, in frames.
constexpr WORD kIdInvincibleShift = 1199, kIdBlockShift = 1263;
// Rows from this one on add the set's flying offset to the column; rows 0 and 1 play without it.
constexpr int kFlyingRow = 2;

// The preview: black, then the sample graphic at the column.
void DrawSamplePicture(cPictureCtrl* picture, int kind, int number, int column) {
  if (!picture || !picture->m_Surface.GetDC()) return;
  cGdiBitmap& surface = picture->m_Surface;
  surface.Fill(RGB(0, 0, 0));
  DrawSampleGraphic(surface, kind, number, column);
  // The picture is composed on the surface and copied in one go, so the black fill is not seen on
  // its own.
  picture->m_WindowBitmap.Blt(0, 0, surface.m_nWidth, surface.m_nHeight, surface, 0, 0, 1);
}
}  // namespace

// ---- the sample controls

template <class T>
void cSamplePage<T>::AddSampleCtrls(cDbAnime& sample) {
  // The combo is given the address of these rows, so they live in the page and not in a local.
  m_KindRows = ComboRows(GraphicSourceNames);
  this->AddByteCombo(IDC_SAMPLE_KIND, &sample.m_SampleKind, &m_KindRows, 0);
  // This range and the one for the start frame are only starting values; UpdateSampleRanges
  // replaces them by kind before the page counts as initialised.
  this->AddShort(IDC_SAMPLE_NUMBER, &sample.m_SampleNo, 1, 119, 1037);
  this->AddButton(IDC_SAMPLE_PICK);
  this->AddShort(IDC_SAMPLE_START, &sample.m_SampleStart, 0, 19, 1039);
  this->AddPicture(IDC_SAMPLE_PREVIEW, 32, 32);
}

// Asks the combo and not the buffer, because a newly chosen kind must already count in
// AfterCommandRule, which runs before StoreRecord. Without the combo the kind is 0.
template <class T>
int cSamplePage<T>::SampleKind() {
  auto* kind = FindCtrl(this->m_ByteCombos, IDC_SAMPLE_KIND);
  return kind ? kind->GetCurData() : 0;
}

template <class T>
void cSamplePage<T>::UpdateSampleRanges() {
  cEditValCtrl<int16_t>* number = this->ShortCtrl(IDC_SAMPLE_NUMBER);
  cEditValCtrl<int16_t>* start = this->ShortCtrl(IDC_SAMPLE_START);
  if (!number || !start) return;
  // The count comes from the database's table, not from the working copy of its tab, so rows added
  // there count here once they are written back.
  const SAMPLERANGES r = SampleRanges(SampleKind(), static_cast<int>(Database.m_BmpCharaExc.size()));
  {
    cProgramWrite write(*this);
    start->SetRange(r.nStartMin, r.nStartMax);
    // Writing the shown value back passes it through the new range. Whether it came out different
    // is tested below against the stored record.
    start->SetValue(start->GetValue());
    number->SetRange(r.nNumberMin, r.nNumberMax);
    number->SetValue(number->GetValue());
  }
  start->Enable(r.bStartEnabled);
  EnableCtrl(this->m_Buttons, IDC_SAMPLE_PICK, r.bPickerEnabled);
  const int index = this->List().GetCurIndex();
  if (index < 0) return;
  const cDbAnime& stored = SampleOf(this->m_Work.At(index));
  // A typed number also sets the flag, since the record is stored only after this rule. If the
  // command then stores it, OnIdle finds both equal and writes nothing.
  if (stored.m_SampleNo != number->GetValue() || stored.m_SampleStart != start->GetValue()) m_bShowAgain = 1;
}

template <class T>
void cSamplePage<T>::OnIdle() {
  if (!this->IsInitialised() || !m_bShowAgain) return;
  const int index = this->List().GetCurIndex();
  if (index < 0) return;
  // Cleared before the controls are looked up, so one request gets one attempt. With no row
  // selected the method has already returned, and the request waits for a selection.
  m_bShowAgain = 0;
  const cDbAnime& stored = SampleOf(this->m_Work.At(index));
  cEditValCtrl<int16_t>* number = this->ShortCtrl(IDC_SAMPLE_NUMBER);
  cEditValCtrl<int16_t>* start = this->ShortCtrl(IDC_SAMPLE_START);
  if (!number || !start) return;
  cProgramWrite write(*this);
  if (number->GetValue() != stored.m_SampleNo) number->SetValue(stored.m_SampleNo);
  if (start->GetValue() != stored.m_SampleStart) start->SetValue(stored.m_SampleStart);
}

// The base call comes first because it loads the current record into the buffer, and PreviewAnime
// then points into that buffer.
template <class T>
void cSamplePage<T>::OnSetActive() {
  cDbPage<T>::OnSetActive();
  // The two pages share one sequencer: the page in front plays its own.
  BuildPreviewPattern(PreviewAnime());
}

// Rebuilds the pattern after a command because a new selection, a list edit or the closed dialog
// may have changed the frames PreviewAnime refers to.
template <class T>
void cSamplePage<T>::AfterCommandRule() {
  UpdateSampleRanges();
  BuildPreviewPattern(PreviewAnime());
}

// The controls change only through messages to the page, which also bring
// everything else that can change the picture (a repaint, an apply that
// reloads the special bitmaps): without one since the last read, the values
// read then still hold.
template <class T>
int cSamplePage<T>::ReadPreviewInput() {
  const uint32_t messages = cDbPageBase::MessageCount();
  if (m_bInputValid && m_dwInputRead == messages) return 1;
  cEditValCtrl<int16_t>* number = this->ShortCtrl(IDC_SAMPLE_NUMBER);
  cEditValCtrl<int16_t>* start = this->ShortCtrl(IDC_SAMPLE_START);
  if (!number || !start) return 0;
  m_Input.nKind = SampleKind();
  m_Input.nNumber = number->GetValue();
  m_Input.nColumn = start->GetValue() + PreviewShift();
  // Keeps the count taken before the controls were read: a message counted during the reading
  // makes the next call read again.
  m_dwInputRead = messages;
  m_bInputValid = 1;
  m_bDrawDue = 1;
  return 1;
}

template <class T>
void cSamplePage<T>::DrawPreview(int advance) {
  if (!this->IsInitialised() || !this->GetHwnd() || !ReadPreviewInput()) return;
  // The column is start frame plus page shift plus sequencer value: start 4, flying offset 10 and
  // value 3 give 17. With `advance` 0 the sequencer is read without being moved.
  int column = m_Input.nColumn;
  if (g_PreviewAnimPattern.GetPatternCount() > 0)
    column += advance ? g_PreviewAnimPattern.Advance() : g_PreviewAnimPattern.GetValue();
  // Tested after the sequencer has moved, so the animation keeps its pace even while successive
  // ticks give the same column and nothing is drawn.
  if (!m_bDrawDue && column == m_nDrawnColumn) return;
  DrawSamplePicture(this->PictureCtrl(IDC_SAMPLE_PREVIEW), m_Input.nKind, m_Input.nNumber, column);
  m_nDrawnColumn = column;
  m_bDrawDue = 0;
  ++m_nPreviewDraws;
}

// The picker works on a local copy, so a cancelled choice leaves the number control as it was.
template <class T>
void cSamplePage<T>::PickSample() {
  cEditValCtrl<int16_t>* number = this->ShortCtrl(IDC_SAMPLE_NUMBER);
  if (!number) return;
  int16_t picked = number->GetValue();
  if (!PickGraphic(&picked, SampleKind(), this, FindCtrl(this->m_Buttons, IDC_SAMPLE_PICK))) return;
  number->SetValue(picked);
}

// The member bodies are visible only in this source file. Without these two instantiations, other
// sources that call DrawPreview, such as the database window, would not link.
template class cSamplePage<cDbAnimeSet>;
template class cSamplePage<cDbAnime>;

// ---- animation sets

cAnimeSetPage::cAnimeSetPage(cWindow* parent, cWindowList* windowList)
    : cSamplePage<cDbAnimeSet>(DBTAB_ANIMESET, parent, windowList, Database.m_AnimeSet) {
  // The sample controls bind to the buffer's first animation: every set
  // keeps exactly four, so copying a set into the buffer never moves them.
  NormaliseAnimeSets(Database.m_AnimeSet);
  // The base was given the table before it was normalised, so the working copy is taken again
  // here.
  m_Work = Database.m_AnimeSet;
  AddName(&m_CurData.m_Name);
  AddInt(IDC_FLY_SHIFT, &m_CurData.m_FlyShift, 0, 999, 1202);
  AddInt(kIdInvincibleShift, &m_CurData.m_InvincibleShift, 0, 999, 1200);
  AddInt(kIdBlockShift, &m_CurData.m_BlockShift, 0, 999, 1264);
  AddButton(kIdEditSetAnime);
  AddSampleCtrls(m_CurData.m_Anime.At(0));
  AddTableButtons();
  // Minimum and maximum are the same count, so the set keeps its number of rows. The list works
  // directly on the vector inside the buffer, with no separate source table or current item.
  m_Animes.m_Data.Set(kIdAnimeList, nullptr, &m_CurData.m_Anime, nullptr, 0, &AnimeSetAnimeRowText, 0,
                      kAnimeSetAnimes, kAnimeSetAnimes, 0, 0, 0);
}

void cAnimeSetPage::RegisterSubLists() { RegisterCtrl(m_Animes); }

// Without a selection the first animation is played, so the reference is to an existing element in
// every case.
const cDbAnime& cAnimeSetPage::PreviewAnime() {
  const int row = m_Animes.m_Ctrl.GetCurIndex();
  return m_CurData.m_Anime.At(row >= 0 && row < kAnimeSetAnimes ? row : 0);
}

int cAnimeSetPage::PreviewShift() {
  // No selection gives row -1, which also ends here. With 20 in the offset field, rows 0 and 1
  // return 0 and rows 2 and 3 return 20, read from the control before it is stored.
  if (GetAnimeRow() < kFlyingRow) return 0;
  cEditValCtrl<int32_t>* fly = IntCtrl(IDC_FLY_SHIFT);
  return fly ? fly->GetValue() : 0;
}

// Each branch lets the base's tail run, which is what rebuilds the preview for a newly selected
// row.
int cAnimeSetPage::OnPageCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kIdAnimeList && code == LBN_SELCHANGE) {
    m_Animes.m_Ctrl.OnSelChange();
  } else if ((id == kIdAnimeList && code == LBN_DBLCLK) || (id == kIdEditSetAnime && code == BN_CLICKED)) {
    EditPattern();
  } else if (id == IDC_SAMPLE_PICK && code == BN_CLICKED) {
    PickSample();
  }
  return DBCMD_GO_ON;
}

// The animation takes the set's sample (kept in its first animation), then
// its frames are edited.
void cAnimeSetPage::EditPattern() {
  const int row = GetAnimeRow();
  if (row < 0 || row >= kAnimeSetAnimes) return;
  const cDbAnime& sample = m_CurData.m_Anime.At(0);
  cDbAnime& anime = m_CurData.m_Anime.At(row);
  anime.m_SampleKind = sample.m_SampleKind;
  anime.m_SampleNo = sample.m_SampleNo;
  anime.m_SampleStart = sample.m_SampleStart;
  g_pEditAnime = &anime;
  // The dialog edits the buffer, and the tail stores the buffer only when the command reports a
  // changed control. An accepted edit is therefore stored here explicitly.
  if (m_Animes.m_Ctrl.EditItem(m_pPatternDialog, kDlgAnimePattern, m_lpWindowList, 0, 1) == IDOK)
    TableUpdateCurrent();
  g_pEditAnime = nullptr;
}

// One call saves all tabs, because the window's Apply loops over the pages. When a table file
// could not be written the sheet stays open.
void cAnimeSetPage::OnApply() {
  if (cDatabaseWindow* window = GetDatabaseWindow(); window && !window->Apply()) KeepSheetOpen();
}

// The base handles the message first, so the preview shows the state it left behind. Drawing with
// 0 repaints without stepping; only the idle step moves the animation.
int cAnimeSetPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int r = cSamplePage<cDbAnimeSet>::WndProc(hwnd, message, wParam, lParam);
  // The first page's window lives as long as the sheet's.
  if (message == WM_DESTROY) {
    OnDatabaseWindowClosing();
    return r;
  }
  DrawPreview(0);
  return r;
}

// ---- animations

cAnimePage::cAnimePage(cWindow* parent, cWindowList* windowList)
    : cSamplePage<cDbAnime>(DBTAB_ANIME, parent, windowList, Database.m_Anime) {
  AddName(&m_CurData.m_Name);
  AddButton(kIdEditPattern);
  // Here the record is itself an animation, so the sample controls bind to the buffer directly.
  AddSampleCtrls(m_CurData);
  AddTableButtons();
}

int cAnimePage::OnPageCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED) return DBCMD_GO_ON;
  if (id == kIdEditPattern) EditPattern();
  if (id == IDC_SAMPLE_PICK) PickSample();
  return DBCMD_GO_ON;
}

// The frames of the current animation; the tail stores them with the buffer.
void cAnimePage::EditPattern() {
  // Without a current record the buffer belongs to no row, and edited frames would have nowhere to
  // go.
  if (!TableHasCurrent()) return;
  g_pEditAnime = &m_CurData;
  // The dialog holds the editor's other windows as every modal one does, and
  // gives back only those it held: the windows hidden under the database
  // window stay disabled.
  auto* dialog = new (std::nothrow)
      cAnimePatternDialog(kDlgAnimePattern, this, 1, m_lpWindowList, FindCtrl(m_Buttons, kIdEditPattern), 1);
  if (!dialog) {
    OutOfMemory();
  } else {
    dialog->DoModal(0);
    delete dialog;
  }
  g_pEditAnime = nullptr;
}

// ---- the pattern dialog

cAnimePatternDialog::cAnimePatternDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList,
                                         cCtrl* owner, int centre)
    : cDbItemDialog(templateId, parent, createKind, windowList, owner, centre), m_lpAnime(g_pEditAnime) {
  // A stand-by animation keeps m_lpAnime from being null, since the dialog's methods use it
  // without a test.
  static cDbAnime s_None;
  if (!m_lpAnime) m_lpAnime = &s_None;
  // Only an animation of a set plays with the set's flying offset.
  cDatabaseWindow* window = GetDatabaseWindow();
  if (window && window->GetCurPage() == DBTAB_ANIMESET && window->m_pAnimeSetPage)
    m_bFlying = window->m_pAnimeSetPage->GetAnimeRow() >= kFlyingRow ? 1 : 0;
  // An animation without frames gets one default frame before the copy is made, so the list opens
  // with a row.
  if (m_lpAnime->m_Frames.empty()) m_lpAnime->m_Frames.emplace_back();
  m_Work = m_lpAnime->m_Frames;
  m_Frames.m_Data.Set(1206, &m_lpAnime->m_Frames, &m_Work, &m_CurFrame, 1, &AnimeFrameRowText, 0, kDbMinFrames,
                      kDbMaxFrames, 0, 1, 0);
  // Ids count per dialog template: 1201 is the command check here but the flying offset on the set
  // page.
  m_Command.m_Data.Set(1201, &m_CurFrame.m_bCommand);
  m_Frame.m_Data.Set(1202, &m_CurFrame.m_Frame, 0, 299, 1203, 1);
  m_Time.m_Data.Set(1204, &m_CurFrame.m_Time, 1, 9999, 1205, 1);
  m_Preview.m_Data.Set(1070, 32, 32);
}

void cAnimePatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDbItemDialog::OnInitDialog(wParam, lParam);
  RegisterCtrl(m_Frames);
  m_Frames.m_Ctrl.SetCommandIds(kDbSubListAccel, kDbSubListPopup, LIST_MODE_INSERT, 1);
  RegisterCtrl(m_Command);
  RegisterCtrl(m_Frame);
  RegisterCtrl(m_Time);
  RegisterCtrl(m_Preview);
  // The frames of a set's animation run no commands.
  cDatabaseWindow* window = GetDatabaseWindow();
  if (window && window->GetCurPage() == DBTAB_ANIMESET) m_Command.m_Ctrl.Enable(0);
  DataToCtrls();
  // Comes last, so that notifications raised while the controls are filled are ignored by
  // OnCommand and WndProc.
  SetInitialised(1);
}

void cAnimePatternDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Skips cDbItemDialog::OnCommand on purpose: that one ends the dialog without telling its
  // caller, while the next line must know in order to stop.
  cDialog::OnCommand(wParam, lParam);
  if (!IsInitialised() || EndOnOkCancel(wParam)) return;
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  cListCtrl<cDbAnimeFrame>& frames = m_Frames.m_Ctrl;
  int listDone = 0;
  if (id == 1066 && code == BN_CLICKED) {
    listDone = frames.Insert();
  } else if (id == 1067 && code == BN_CLICKED) {
    listDone = frames.Delete(-1, 0);
  } else if (id == 1206 && code == LBN_SELCHANGE) {
    frames.OnSelChange();
    // A new selection counts as a list change, so the field controls are refreshed from the newly
    // current frame.
    listDone = 1;
  } else {
    listDone = frames.OnAccelCommand(wParam) || frames.OnPopupCommand(wParam) ? 1 : 0;
  }
  if (listDone) RefreshOtherCtrls(0, &frames);
  if (GetChangedCtrlId(wParam)) {
    // The fields go into m_CurFrame first, and UpdateCurrent then puts that frame into the list's
    // current row; the other order would store the old values.
    for (int i = 0; i < GetCtrlCount(); ++i)
      if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
    frames.UpdateCurrent();
  }
  frames.RestoreSelection();
}

int cAnimePatternDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int r = cDbItemDialog::WndProc(hwnd, message, wParam, lParam);
  if (!m_hWnd || !IsInitialised()) return r;
  TrackListPopup(*this, m_Frames.m_Ctrl);
  DrawPreview();
  return r;
}

// Shows the frame being edited, not a running animation: start 3, frame 12 and flying offset 40
// give column 55.
void cAnimePatternDialog::DrawPreview() {
  int column = m_lpAnime->m_SampleStart + m_Frame.m_Ctrl.GetValue();
  if (m_bFlying) {
    cDatabaseWindow* window = GetDatabaseWindow();
    cEditValCtrl<int32_t>* fly = window && window->m_pAnimeSetPage ? window->m_pAnimeSetPage->IntCtrl(IDC_FLY_SHIFT)
                                                                  : nullptr;
    if (fly) column += fly->GetValue();
  }
  DrawSamplePicture(&m_Preview.m_Ctrl, m_lpAnime->m_SampleKind, m_lpAnime->m_SampleNo, column);
}
