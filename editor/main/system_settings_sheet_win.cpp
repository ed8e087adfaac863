/*
 * Builds the eight pages over g_SystemData and carries their values to the file. Each page's
 * constructor binds controls to the addresses of record fields, so the record's lists must have
 * their full length before Create and keep it while the pages live. Changes stay in the controls
 * until a page's OnApply reaches the sheet's OnPageApply, where one page acts for all: Apply
 * stores the pages and calls SaveSystemData. The destruction of page 1's window marks the end,
 * stops the music preview and tells the main window.
 */
#include "editor/main/system_settings_sheet.h"

#include <algorithm>
#include <new>

#include "datamodel/database.h"
#include "editor/commands/name_lists.h"
#include "editor/main/editor_ports.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/music_preview.h"
#include "editor/main/system_settings.h"
#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/mci_player.h"
#include "foundation/msgbox.h"

namespace {
constexpr WORD kPageTemplates[kSystemPageCount] = {248, 277, 249, 250, 251, 272, 278, 282};
constexpr int kBgmDigits = 3;

cSystemData& Data() { return g_SystemData; }

template <class T, class R, size_t N>
void AddChecks(cBoundCtrls& b, const cFieldBind<R, T> (&table)[N]) {
  for (const auto& row : table) b.AddCheck(row.wID, &(Data().*row.lpField));
}
template <class T>
void AddEdit(cBoundCtrls& b, const cEditBind<cSystemData, T>& row) {
  b.AddEdit(row.wID, &(Data().*row.lpField), row.Min, row.Max, row.wSpin);
}
// The combobox gets the address of `rows`, not only its contents, so the caller passes a member
// vector that lives as long as the page.
void AddCombo(cBoundCtrls& b, const cComboBind<cSystemData>& bind, std::vector<cString>& rows) {
  rows = ComboRows(bind.lpNames);
  b.AddCombo(bind.wID, &(Data().*bind.lpField), &rows, bind.nOffset);
}
// The rows come without a length and the loop follows the menu, so the table needs at least as
// many rows as the menu has entries. The sheet's constructor fixes the list lengths before a page
// is made.
void AddMenu(cBoundCtrls& b, const cMenuRow* rows, cCheckedVector<cCmd>& menu) {
  for (size_t i = 0; i < menu.size(); ++i) {
    b.AddCheck(rows[i].wCheck, &menu.At(i).m_Enabled);
    b.AddString(rows[i].wText, &menu.At(i).m_Text, kMenuTextMax, kNameWidth);
  }
}
}  // namespace

// ---- pages

cSystemPage::cSystemPage(WORD templateId, int number, cSystemSettingsSheet* sheet, cWindow* parent,
                         cWindowList* windowList, const ENABLERULE* rules, size_t ruleCount)
    : cBoundPage(templateId, parent, windowList, rules, ruleCount), m_lpSheet(sheet), m_nNumber(number) {}

// A page does not store itself here, since the sheet stores and saves all eight together.
void cSystemPage::OnApply() {
  if (m_lpSheet) m_lpSheet->OnPageApply(this);
}

// The base class goes first, so its handling of WM_DESTROY is done when the sheet hears of it. Its
// result is kept in a local, and no member is read after that call.
int cSystemPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = cBoundPage::WndProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY && m_lpSheet) m_lpSheet->OnPageDestroyed(this);
  return handled;
}

cSystemPage1::cSystemPage1(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[0], 1, sheet, parent, windowList, kSys1Rules, std::size(kSys1Rules)) {
  m_Bound.AddString(kSys1Title.wID, &(Data().*kSys1Title.lpField), kSys1Title.nMax, kSys1Title.bFullWidth);
  AddChecks(m_Bound, kSys1Checks);
  for (const auto& e : kSys1Edits) AddEdit(m_Bound, e);
  AddCombo(m_Bound, kSys1Font, m_FontRows);
  m_Bound.AddPicture(IDC_SYS_FONT_PREVIEW, kFontPreviewWidth, kFontPreviewHeight);
}

void cSystemPage1::OnCtrlChanged(WORD id) {
  if (id == IDC_SYS_FONT) OnPaint();
}

// The text in the face chosen in the combobox, not yet stored. The picture
// covers the whole item, so it draws the item's black frame itself: the
// item paints its frame only when it is painted, not after a new face.
void cSystemPage1::OnPaint() {
  // OnAfterInit, a new font and a paint request all come here, perhaps before the window or its
  // controls exist, and front() needs a non-empty list.
  if (!IsInitialised() || !m_hWnd || m_Bound.m_Pictures.empty() || m_Bound.m_Combos.empty()) return;
  cPictureCtrl& preview = m_Bound.m_Pictures.front().m_Ctrl;
  cGdiBitmap& surface = preview.m_Surface;
  // Keeps the index within FontNames: a value of -1 becomes 0, one past the end becomes the last
  // font.
  const int font = std::clamp(static_cast<int>(m_Bound.m_Combos.front().m_Ctrl.GetCurData()), 0, kFontNameCount - 1);
  surface.Fill(RGB(255, 255, 255));
  surface.MakeFont(FontNames[font], 0, kFontPreviewSize);
  surface.PutText(kFontPreviewInset, kFontPreviewInset, kFontPreviewText, RGB(0, 0, 0), TRANSPARENT);
  surface.DeleteFont();
  if (surface.SetPen(PS_SOLID, 1, RGB(0, 0, 0))) {
    surface.FrameRect(0, 0, surface.m_nWidth - 1, surface.m_nHeight - 1);
    surface.DeletePen();
  }
  // Copied last, when text and frame are both on the surface; without a device context the copy is
  // left out.
  if (HDC to = preview.m_WindowBitmap.GetDC())
    BitBlt(to, 0, 0, surface.m_nWidth, surface.m_nHeight, surface.GetDC(), 0, 0, SRCCOPY);
}

cSystemPage2::cSystemPage2(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[1], 2, sheet, parent, windowList, kSys2Rules, std::size(kSys2Rules)) {
  cSystemData& d = Data();
  AddChecks(m_Bound, kSys2Checks);
  AddEdit(m_Bound, kSys2Worlds);
  for (const cElementBind& e : kSys2Lives) m_Bound.AddEdit(e.wID, &d.m_InitialLives.At(e.nIndex), 1, 99, e.wSpin);
  for (const cElementBind& e : kSys2Infinite) m_Bound.AddCheck(e.wID, &d.m_InfiniteLives.At(e.nIndex));
  // Row r is ranking rule r and place k its kind: r = 1 and k = 2 bind box 1334 to m_Items.At(2)
  // of the second rule.
  for (int r = 0; r < 3; ++r) {
    cRankSetting& rule = d.m_Rankings.At(r);
    m_Bound.AddCheck(kSys2Rankings[r].wOn, &rule.m_Enabled);
    for (int k = 0; k < kRankItems; ++k) m_Bound.AddCheck(kSys2Rankings[r].awKinds[k], &rule.m_Items.At(k));
  }
}

cSystemPage3::cSystemPage3(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[2], 3, sheet, parent, windowList, kSys3Rules, std::size(kSys3Rules)) {
  cSystemData& d = Data();
  // One index serves both tables and both lists, so the two boxes of an item stay a pair.
  for (int i = 0; i < kStockItemCount; ++i) {
    m_Bound.AddCheck(kSys3Stock[i], &d.m_StockItems.At(i));
    m_Bound.AddCheck(kSys3Reset[i], &d.m_StockReset.At(i));
  }
  AddCombo(m_Bound, kSys3BitmapFormat, m_FormatRows);
  for (const auto& e : kSys3Transparent) AddEdit(m_Bound, e);
  for (int i = 0; i < kSystemSoundCount; ++i) {
    m_Bound.AddString(kSys3Sounds[i].wEdit, &d.m_SystemSounds.At(i), kSoundPathMax, kPathWidth);
    m_Bound.AddButton(kSys3Sounds[i].wBrowse);
    m_Bound.AddButton(kSys3Sounds[i].wPlay);
  }
  // Row 0 stands for entry 0, no music.
  MakeNameList(m_BgmRows, Database.m_Bgm, "なし", 0, kBgmDigits, 0);
  for (int i = 0; i < kSystemBgmCount; ++i) {
    m_Bound.AddCombo(kSys3Music[i].wCombo, &d.m_SystemBgm.At(i), &m_BgmRows, 0);
    m_Bound.AddCheck(kSys3Music[i].wLoop, &d.m_BgmLoop.At(i));
    m_Bound.AddButton(kSys3Music[i].wPlay);
  }
}

// A false answer leaves the edit as it was. The chosen path goes into the control alone, so the
// record changes only when the sheet stores.
void cSystemPage3::BrowseSound(int row) {
  std::string path;
  if (!ChooseProjectFile(m_hWnd, "wave\\", "効果音の選択", "WaveFile ( *.wav )\0*.wav\0", "wav", &path)) return;
  for (cStringGroup& g : m_Bound.m_Strings)
    if (g.m_Data.wID == kSys3Sounds[row].wEdit) g.m_Ctrl.SetText(path);
}

// Reads the edit and not the record, so a sound just chosen can be heard before it is applied. An
// empty path ends quietly, without the error box.
void cSystemPage3::PlaySound(int row) {
  std::string path;
  for (cStringGroup& g : m_Bound.m_Strings)
    if (g.m_Data.wID == kSys3Sounds[row].wEdit) g.m_Ctrl.GetText(&path);
  if (path.empty()) return;
  if (!MciPlayFile(m_hWnd, &g_MciPlayer, 0, path.c_str(), 0)) ErrorBox("読み込み失敗！");
}

// Answers 1 for a click it has dealt with and 0 for other commands. The tables turn the ID into a
// row: 1359 is the browse button of row 1, 1357 the play button of row 0.
int cSystemPage3::OnPageCommand(WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED) return 0;
  const WORD id = LOWORD(wParam);
  for (int i = 0; i < kSystemSoundCount; ++i) {
    if (id == kSys3Sounds[i].wBrowse) {
      BrowseSound(i);
      return 1;
    }
    if (id == kSys3Sounds[i].wPlay) {
      PlaySound(i);
      return 1;
    }
  }
  for (const cMusicRow& row : kSys3Music) {
    if (id != row.wPlay) continue;
    // Searched by ID, since m_Combos also holds the bitmap format. The preview takes the current
    // choice, stored or not.
    for (auto& g : m_Bound.m_Combos)
      if (g.m_Data.wID == row.wCombo) PlayMusicPreview(g.m_Ctrl.GetCurData());
    return 1;
  }
  return 0;
}

cSystemPage4::cSystemPage4(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[3], 4, sheet, parent, windowList, kSys4Rules, std::size(kSys4Rules)) {
  cSystemData& d = Data();
  for (int i = 0; i < kStatusItemCount; ++i) {
    const cStatusRow& row = kSys4Status[i];
    cStatusItem& item = d.m_StatusItems.At(i);
    m_Bound.AddCheck(row.wShow, &item.m_Show);
    m_Bound.AddCheck(row.wSymbol, &item.m_ShowSymbol);
    m_Bound.AddString(row.wText, &item.m_Label, kStatusTextMax, kNameWidth);
    // An ID of 0 means that the item lacks the control: HP has number box 1369 but no digits edit,
    // the score has digits edit 1363 but no number box.
    if (row.wNumber) m_Bound.AddCheck(row.wNumber, &item.m_ShowNumber);
    if (row.wDigits) m_Bound.AddEdit(row.wDigits, &item.m_Digits, 1, row.nDigitsMax, row.wDigitsSpin);
  }
  m_UnitRows = ComboRows(ThresholdUnitNames);
  for (const cThresholdRow& row : kSys4Thresholds) {
    cStatusItem& item = d.m_StatusItems.At(row.nItem);
    m_Bound.AddEdit(row.wEdit, &item.m_BarLimit, 0, 999999, row.wSpin);
    m_Bound.AddCombo(row.wUnit, &item.m_BarUnit, &m_UnitRows, 0);
  }
  AddMenu(m_Bound, kSys4TitleMenu, d.m_TitleMenu);
  AddMenu(m_Bound, kSys4MapMenu, d.m_MapMenu);
  AddMenu(m_Bound, kSys4OptionMenu, d.m_OptionMenu);
  m_Bound.AddCheck(kSys4TitleImage.wID, &(d.*kSys4TitleImage.lpField));
  for (int i = 0; i < kRankKindCount; ++i)
    m_Bound.AddString(kSys4RankKindNames[i], &d.m_RankKindNames.At(i), kRankKindNameMax, kNameWidth);
}

cSystemPage5::cSystemPage5(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[4], 5, sheet, parent, windowList) {
  // Each term has its own limit: term 16 takes 24 characters, term 0 only 8.
  for (int i = 0; i < kTermCount; ++i)
    m_Bound.AddString(kSys5Terms[i].wID, &Data().m_Terms.At(i), kSys5Terms[i].nMax, kNameWidth);
}

// Each key's default edit binds what the key holds: a number or a text.
cSystemPage6::cSystemPage6(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[5], 6, sheet, parent, windowList) {
  for (int i = 0; i < kIniKeyCount; ++i) {
    const cIniKeyRow& row = kSys6Keys[i];
    cSysIniKey& key = Data().m_IniKeys.At(i);
    m_Bound.AddString(row.wName, &key.m_Key, kIniKeyNameMax, kNameWidth);
    // Only kind 1 is a text, counted in bytes up to 260; any other kind is a number from 0 to 99.
    // OnAfterInit repeats this test, and the two must agree.
    if (key.m_Kind == 1)
      m_Bound.AddString(row.wDefault, &key.m_TextDefault, kIniTextDefaultMax, kPathWidth);
    else
      m_Bound.AddEdit(row.wDefault, &key.m_IntDefault, 0, kIniIntDefaultMax, row.wSpin);
  }
  AddCombo(m_Bound, kSys6Depths[0], m_D3DRows);
  AddCombo(m_Bound, kSys6Depths[1], m_DDRows);
}

void cSystemPage6::OnAfterInit() {
  for (int i = 0; i < kIniKeyCount; ++i) {
    if (Data().m_IniKeys.At(i).m_Kind != 1) continue;
    const cIniKeyRow& row = kSys6Keys[i];
    // ES_NUMBER lets only digits be typed, so letters of a text default could not be entered with
    // it.
    for (cStringGroup& g : m_Bound.m_Strings)
      if (g.m_Data.wID == row.wDefault) g.m_Ctrl.RemoveStyle(ES_NUMBER);
    if (row.wSpin)
      if (HWND spin = GetDlgItem(m_hWnd, row.wSpin)) ShowWindow(spin, SW_HIDE);
  }
}

cSystemPage7::cSystemPage7(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[6], 7, sheet, parent, windowList) {
  for (int i = 0; i < kCompatPage7Count; ++i) m_Bound.AddCheck(kSys7Compat[i], &(Data().*CompatSwitches[i].lpMember));
}

cSystemPage8::cSystemPage8(cSystemSettingsSheet* sheet, cWindow* parent, cWindowList* windowList)
    : cSystemPage(kPageTemplates[7], 8, sheet, parent, windowList) {
  for (int i = kCompatPage7Count; i < kCompatSwitchCount; ++i)
    m_Bound.AddCheck(kSys8Compat[i - kCompatPage7Count], &(Data().*CompatSwitches[i].lpMember));
}

// ---- sheet

cSystemSettingsSheet::cSystemSettingsSheet(cMainEditWindow* owner, cWindowList* windowList)
    : cPropSheet(1, owner, windowList) {
  if (owner) Register(&owner->m_pSystemSheet);
  // The pages bind to the elements of the record's lists.
  g_SystemData.FixListLengths();
}

// The sheet owns its pages, also those made before Create failed.
cSystemSettingsSheet::~cSystemSettingsSheet() {
  for (cSystemPage*& page : m_pPages) DeleteOwned(page);
}

int cSystemSettingsSheet::Create() {
  cWindow* parent = m_lpParent;
  cWindowList* list = m_lpWindowList;
  m_pPages[0] = new (std::nothrow) cSystemPage1(this, parent, list);
  m_pPages[1] = new (std::nothrow) cSystemPage2(this, parent, list);
  m_pPages[2] = new (std::nothrow) cSystemPage3(this, parent, list);
  m_pPages[3] = new (std::nothrow) cSystemPage4(this, parent, list);
  m_pPages[4] = new (std::nothrow) cSystemPage5(this, parent, list);
  m_pPages[5] = new (std::nothrow) cSystemPage6(this, parent, list);
  m_pPages[6] = new (std::nothrow) cSystemPage7(this, parent, list);
  m_pPages[7] = new (std::nothrow) cSystemPage8(this, parent, list);
  // All eight are tried before the check, so when one is missing the others exist already and stay
  // in m_pPages for the destructor.
  for (cSystemPage* page : m_pPages) {
    if (!page) {
      OutOfMemory();
      return 0;
    }
    AddPage(page);
  }
  cPropSheet::Create("システムの設定");
  return m_hWnd ? 1 : 0;
}

// Both passes end before the save, so the file gets the values of all pages at once. Needs a
// Create that answered 1, as no page is tested for null.
int cSystemSettingsSheet::Apply() {
  for (int pass = 0; pass < 2; ++pass)
    for (cSystemPage* page : m_pPages) page->Store();
  return SaveSystemData();
}

// Several pages may report the same apply, and the first open one of 1, 2, 7 and 8 is the only one
// that acts. With page 1 open, calls from pages 2 and 7 return without storing, so the file is
// written once.
void cSystemSettingsSheet::OnPageApply(cSystemPage* page) {
  for (const cSystemPage* p : m_pPages) {
    const int n = p->GetNumber();
    if ((n != 1 && n != 2 && n != 7 && n != 8) || !p->IsInitialised()) continue;
    if (p == page && !Apply()) page->KeepSheetOpen();
    // Leaves the loop at the first candidate even when it is another page; going on would let a
    // second page apply again.
    return;
  }
}

void cSystemSettingsSheet::OnPageDestroyed(const cSystemPage* page) {
  if (page != m_pPages[0]) return;
  StopMusicPreview();
  // Not while the main window itself goes: it closes its sheets then.
  if (g_pMainEditWindow) g_pMainEditWindow->OnSystemClosed();
}
