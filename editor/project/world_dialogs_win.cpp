/*
 * Runs the event dialog and the settings dialog by binding their controls to data and reacting to
 * their commands. The event dialog's page controls share one buffer, m_Page, which StorePage fills
 * from them and the page list turns into rows; the target event is written only when OK commits
 * the copy. The settings dialog binds most controls straight to WorldMap but keeps the size in
 * members of its own until OK. In both, OnInitDialog has to register and fill the controls before
 * it marks the dialog as initialised, because the previews draw nothing until then.
 */
#include "editor/project/world_dialogs.h"

#include <algorithm>

#include "datamodel/cond.h"
#include "datamodel/globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/main/var_rename_win.h"
#include "editor/project/world_dialog_rules.h"
#include "editor/project/world_map_rules.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_commands.h"

namespace {
constexpr WORD kDlgEvent = 161;
constexpr WORD kDlgSettings = 153;
// These are the dialogs' own button ids, not the system's IDOK and IDCANCEL, so the handlers test
// for IDCANCEL separately.
constexpr WORD kIdOk = 1000, kIdCancel = 1001;

// The event dialog's controls.
enum {
  IDC_EV_NAME = 1002,
  IDC_EV_PAGES = 1254,
  IDC_EV_INSERT = 1066,
  IDC_EV_DELETE = 1067,
  IDC_EV_COND_WORLD = 1242,
  IDC_EV_COND_VAR = 1249,
  IDC_EV_COND_RENAME = 1250,
  IDC_EV_COND_VALUE = 1251,
  IDC_EV_COND_COMPARE = 1253,
  IDC_EV_COND_SCORE = 1256,
  IDC_EV_TYPE = 1033,
  IDC_EV_GRAPHIC = 1032,
  IDC_EV_PREVIEW = 1070,
  IDC_EV_WORLD_NAME = 1255,
  IDC_EV_START_STAGE = 1247,
  IDC_EV_BROWSE = 1248,
  IDC_EV_VARIATION = 1038,
  IDC_EV_VAR_VAR = 1258,
  IDC_EV_VAR_RENAME = 1259,
  IDC_EV_VAR_VALUE = 1260,
  IDC_EV_WORLD_NO = 1245,
  IDC_EV_PASS = 1036,
  IDC_EV_REPLAY = 1037,
  IDC_EV_GAME_CLEAR = 1244,
};

// The settings dialog's controls.
enum {
  // Numbers such as 1255, 1256 and 1259 also stand for other controls in the event dialog. Each
  // dialog looks up ids among its own controls, so the two sets may overlap.
  IDC_SET_WIDTH = 11210,
  IDC_SET_HEIGHT = 11211,
  IDC_SET_START_X = 1213,
  IDC_SET_START_Y = 1215,
  IDC_SET_COLOUR = 1257,
  IDC_SET_PREVIEW = 1259,
  IDC_SET_USE_IMAGE = 1035,
  IDC_SET_PATH = 1255,
  IDC_SET_BROWSE = 1256,
};

std::vector<cString> Lines(const char* const* table) {
  std::vector<cString> lines;
  // The table has no count: it ends at a null pointer or an empty string, so a table passed here
  // needs one of them after its last line.
  for (int i = 0; table[i] && table[i][0]; ++i) lines.push_back(table[i]);
  return lines;
}

// The picture's surface onto its window.
void ShowSurface(cPictureCtrl& p) {
  if (!p.m_WindowBitmap.GetDC() || !p.m_Surface.GetDC()) return;
  BitBlt(p.m_WindowBitmap.GetDC(), 0, 0, p.m_Surface.m_nWidth, p.m_Surface.m_nHeight, p.m_Surface.GetDC(), 0, 0,
         SRCCOPY);
}

// A file chosen in a folder, made relative to the project folder; 0 when
// cancelled or when it has no relative form.
int ChooseRelative(HWND owner, std::string* path, const char* folder, const char* title, const char* filter,
                   const char* extension) {
  // Callers may use the path only after a nonzero result, when the choice was made and the path is
  // relative to the project.
  if (!EditorPorts().ChooseOpenFile(owner, path, folder, title, filter, extension)) return 0;
  return EditorPorts().MakeRelative(path);
}

template <class G>
void SetValueCtrl(G& groups, WORD id, int32_t value) {
  // An id that the group doesn't hold is passed over without effect.
  if (auto* c = FindCtrl(groups, id)) c->SetValue(value);
}
}  // namespace

// ---- event dialog

cWorldEventDialog::cWorldEventDialog(cWindow* parent, cWindowList* windowList, cWorldEvent* target)
    : cDialog(kDlgEvent, parent, 1, windowList), m_lpTarget(target) {
  // All editing works on this copy, which is why cancel has nothing to undo in the target.
  if (target) m_Event = *target;
  m_TypeLines = Lines(WorldEventTypeNames);
  m_ClearLines = Lines(GameClearNames);
  m_CompareLines = Lines(CompareNames);
  // The line vectors are members and are filled here, because OnInitDialog hands their addresses
  // to the combos.
  FillGraphicList();
  FillVariableLists();
}

void cWorldEventDialog::FillGraphicList() {
  // The number of graphics follows the height of the sheet: 96 pixels give the lines "1", "2" and
  // "3", and a height under 32 gives none.
  MakeWorldGraphicLines(m_GraphicLines, g_ToolBitmaps[TOOLBMP_WORLD_EVENT].m_nHeight);
}

void cWorldEventDialog::FillVariableLists() { MakeWorldVariableLines(m_CondLines, m_VarLines, CommonVarNames); }

void cWorldEventDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  m_Name.m_Data.Set(IDC_EV_NAME, &m_Event.m_EvName, kWorldNameBytes, 0);
  RegisterCtrl(m_Name);
  // The list works with m_Page as its current entry, and the page controls registered below bind
  // to fields of that same object. Whatever changes m_Page must therefore bring both the row and
  // the controls up to date.
  m_Pages.m_Data.Set(IDC_EV_PAGES, &m_Event.m_Pages, &m_WorkPages, &m_Page, 1, WorldPageRowText, 0, 1, kWorldPageMax,
                     0, 1, 0);
  RegisterCtrl(m_Pages);
  GetPages().SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);

  // Each row pairs an edit with its spin control, the bound field and the permitted range.
  const struct {
    WORD id, spin;
    int32_t* value;
    int32_t min, max;
  } values[] = {
      {IDC_EV_COND_WORLD, 1243, &m_Page.m_CondWorld, 0, kWorldNoMax},
      {IDC_EV_COND_VALUE, 1252, &m_Page.m_CondValue, kWorldValueMin, kWorldValueMax},
      {IDC_EV_COND_SCORE, 1257, &m_Page.m_CondScore, kWorldValueMin, kWorldValueMax},
      {IDC_EV_VAR_VALUE, 1261, &m_Page.m_VariationValue, kWorldValueMin, kWorldValueMax},
      {IDC_EV_WORLD_NO, 1246, &m_Page.m_WorldNo, 0, kWorldNoMax},
  };
  // The group needs its full size first, since the loop reaches its entries by index.
  m_Values.resize(std::size(values));
  for (size_t i = 0; i < std::size(values); ++i)
    m_Values.At(static_cast<int>(i)).m_Data.Set(values[i].id, values[i].value, values[i].min, values[i].max,
                                                values[i].spin, 1);
  RegisterCtrls(m_Values);

  // The offset is the difference between a line's position and the stored value. For the condition
  // variable it is 0, so the first line, "変数条件なし", stores 0, the value that WorldPageEnables reads
  // as no condition.
  const struct {
    WORD id;
    int32_t* value;
    const std::vector<cString>* lines;
    int offset;
  } combos[] = {
      {IDC_EV_COND_VAR, &m_Page.m_CondVar, &m_CondLines, 0},
      {IDC_EV_COND_COMPARE, &m_Page.m_CondCompare, &m_CompareLines, 0},
      {IDC_EV_TYPE, &m_Page.m_EntryType, &m_TypeLines, 0},
      {IDC_EV_GRAPHIC, &m_Page.m_EntryGraphic, &m_GraphicLines, 0},
      // Line p of the variation's variables is variable p + 1.
      {IDC_EV_VAR_VAR, &m_Page.m_VariationVar, &m_VarLines, 1},
      {IDC_EV_GAME_CLEAR, &m_Page.m_GameClear, &m_ClearLines, 0},
  };
  m_Combos.resize(std::size(combos));
  for (size_t i = 0; i < std::size(combos); ++i)
    m_Combos.At(static_cast<int>(i)).m_Data.Set(combos[i].id, combos[i].value, combos[i].lines, combos[i].offset);
  RegisterCtrls(m_Combos);

  m_Checks.resize(3);
  m_Checks.At(0).m_Data.Set(IDC_EV_VARIATION, &m_Page.m_Variation);
  m_Checks.At(1).m_Data.Set(IDC_EV_PASS, &m_Page.m_PassWithoutClear);
  m_Checks.At(2).m_Data.Set(IDC_EV_REPLAY, &m_Page.m_ReplayAfterClear);
  RegisterCtrls(m_Checks);

  m_Texts.resize(2);
  m_Texts.At(0).m_Data.Set(IDC_EV_WORLD_NAME, &m_Page.m_WorldName, kWorldNameBytes, 0);
  // The stage path is shown in a text control of its own and is also set by ChooseStartStage.
  m_Texts.At(1).m_Data.Set(IDC_EV_START_STAGE, &m_Page.m_StartStage, kWorldPathBytes, 0);
  RegisterCtrls(m_Texts);

  const WORD buttons[] = {IDC_EV_INSERT, IDC_EV_DELETE, IDC_EV_COND_RENAME, IDC_EV_VAR_RENAME, IDC_EV_BROWSE,
                          kIdOk,         kIdCancel};
  m_Buttons.resize(std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) m_Buttons.At(static_cast<int>(i)).m_Data.Set(buttons[i]);
  RegisterCtrls(m_Buttons);

  m_Preview.m_Data.Set(IDC_EV_PREVIEW, kWorldCell, kWorldCell);
  RegisterCtrl(m_Preview);

  // The first page is selected before the controls are filled, so that they show its fields.
  // DrawPreview returns at once while the dialog is not initialised, so it has to come after
  // SetInitialised.
  GetPages().SelectOnly(0, 1);
  DataToCtrls();
  UpdateEnables();
  SetInitialised(1);
  DrawPreview();
}

void cWorldEventDialog::EnableIds(const WORD* ids, int count, int enable) {
  for (int i = 0; i < count; ++i) {
    // Each id is searched for among all registered controls, whichever group holds them, so one
    // call can mix edits, texts, checks, combos and buttons.
    for (int c = 0; c < GetCtrlCount(); ++c)
      if (GetCtrl(c)->GetId() == ids[i]) GetCtrl(c)->Enable(enable);
  }
}

// Works from m_Page and not from the controls, so a changed control must be stored before this
// runs.
void cWorldEventDialog::UpdateEnables() {
  // Roads and walls have no world number; the page and its row say so too.
  if (NormalizeWorldPage(m_Page)) {
    // NormalizeWorldPage has changed only m_Page. A page with number 12 that becomes a road now
    // holds 0, while the edit and the row would still show 12 without these two updates.
    SetValueCtrl(m_Values, IDC_EV_WORLD_NO, 0);
    GetPages().UpdateCurrent();
  }
  const cWorldPageEnables e = WorldPageEnables(m_Page);
  const WORD condition[] = {IDC_EV_COND_VALUE, IDC_EV_COND_COMPARE};
  const WORD world[] = {IDC_EV_WORLD_NO, IDC_EV_WORLD_NAME, IDC_EV_START_STAGE, IDC_EV_BROWSE, IDC_EV_VARIATION};
  const WORD variation[] = {IDC_EV_VAR_VAR, IDC_EV_VAR_RENAME, IDC_EV_VAR_VALUE};
  const WORD clear[] = {IDC_EV_PASS, IDC_EV_REPLAY, IDC_EV_GAME_CLEAR};
  // The condition's value and comparison depend on the condition variable alone, so they stay
  // usable on roads and walls, where the other three groups are off.
  EnableIds(condition, static_cast<int>(std::size(condition)), e.bCondValue);
  EnableIds(world, static_cast<int>(std::size(world)), e.bWorldFields);
  EnableIds(variation, static_cast<int>(std::size(variation)), e.bVariation);
  EnableIds(clear, static_cast<int>(std::size(clear)), e.bClearFields);
}

void cWorldEventDialog::DrawPreview() {
  cPictureCtrl& p = GetPreview();
  if (!IsInitialised() || !p.m_Surface.GetDC()) return;
  // The number as the edit shows it, before it is stored.
  int32_t worldNo = m_Page.m_WorldNo;
  if (auto* edit = FindCtrl(m_Values, IDC_EV_WORLD_NO)) worldNo = edit->GetValue();
  // The clamp keeps the palette index within 0 to 255, whatever colour the map holds.
  p.m_Surface.Fill(g_GdiPalette[std::clamp(WorldMap.m_BgColor, 0, 255)]);
  // The source cell's column comes from the number and its row from the graphic: number 3 with
  // graphic 2 reads from (0, 64), number 0 with graphic 2 from (32, 64).
  p.m_Surface.Blt(0, 0, kWorldCell, kWorldCell, g_ToolBitmaps[TOOLBMP_WORLD_EVENT], WorldEventColumn(worldNo) * kWorldCell,
                  m_Page.m_EntryGraphic * kWorldCell, 0);
  ShowSurface(p);
}

void cWorldEventDialog::StorePage() {
  // The list is left out because it is what receives the result: the other controls are read into
  // their fields first, then UpdateCurrent renews the current row from m_Page.
  for (int i = 0; i < GetCtrlCount(); ++i)
    if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
  GetPages().UpdateCurrent();
}

void cWorldEventDialog::RenameVariable(int condition) {
  // The variable's number comes from m_Page, so the button acts on the choice last stored there.
  const int var = condition ? m_Page.m_CondVar : m_Page.m_VariationVar;
  // At most 12 bytes here: the full-width switch stays off.
  if (!RenameVarName(this, m_lpWindowList, 0, var,
                     FindCtrl(m_Buttons, condition ? IDC_EV_COND_RENAME : IDC_EV_VAR_RENAME), 0))
    return;
  // Both combos show the common variables' names, so a rename from either button rebuilds both
  // line vectors and hands both to their combos again.
  FillVariableLists();
  FindCtrl(m_Combos, IDC_EV_COND_VAR)->SetStringVector(&m_CondLines);
  FindCtrl(m_Combos, IDC_EV_VAR_VAR)->SetStringVector(&m_VarLines);
}

void cWorldEventDialog::ChooseStartStage() {
  std::string path;
  if (!ChooseRelative(m_hWnd, &path, "data\\mapq", "ステージファイルの選択", "StageFile ( *.mapq_* )\0*.mapq_???\0\0",
                      nullptr))
    return;
  // SetText changes only the control; StorePage then carries the path into m_Page and the list.
  FindCtrl(m_Texts, IDC_EV_START_STAGE)->SetText(path);
  StorePage();
}

void cWorldEventDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  cListCtrl<cWorldEventEntry>& pages = GetPages();
  if (id == kIdOk) {
    // The order matters: the current page must be stored before CtrlsToData and the commit, or its
    // last edits could miss the event that is copied to the target.
    StorePage();
    CtrlsToData();
    CommitWorldEvent(m_Event, m_lpTarget);
    Close(1);
    return;
  }
  if (id == kIdCancel || id == IDCANCEL) {
    Close(0);
    return;
  }
  if (id == IDC_EV_PAGES && code == LBN_SELCHANGE) {
    // The controls still show the page that was left, so they are refreshed from the new one and
    // not stored; StorePage here would put the old page's values into the new page.
    pages.OnSelChange();
    RefreshOtherCtrls(wParam, &pages);
  } else if (id == IDC_EV_INSERT && code == BN_CLICKED) {
    pages.Insert();
    RefreshOtherCtrls(wParam, &pages);
  } else if (id == IDC_EV_DELETE && code == BN_CLICKED) {
    pages.Delete(-1, 0);
    RefreshOtherCtrls(wParam, &pages);
  } else if ((id == IDC_EV_COND_RENAME || id == IDC_EV_VAR_RENAME) && code == BN_CLICKED) {
    RenameVariable(id == IDC_EV_COND_RENAME);
  } else if (id == IDC_EV_BROWSE && code == BN_CLICKED) {
    ChooseStartStage();
  } else if (pages.OnAccelCommand(wParam) || pages.OnPopupCommand(wParam)) {
    // The list's accelerator and popup commands are tried only after the ids above. They can
    // change the current page just as the buttons do, so the other controls need the same refresh.
    RefreshOtherCtrls(wParam, &pages);
  } else if (GetChangedCtrlId(wParam)) {
    // Edits are stored as they happen, so the page is already up to date when another row is
    // selected.
    StorePage();
  }
  // A change of the world number alone keeps the enables as they are.
  if (id != IDC_EV_WORLD_NO) UpdateEnables();
  // The type is included because UpdateEnables may just have set the number to 0, which moves the
  // picture to the second column. For that reason the drawing follows the enables.
  if (id == IDC_EV_WORLD_NO || id == IDC_EV_GRAPHIC || id == IDC_EV_PAGES || id == IDC_EV_TYPE) DrawPreview();
  RedrawList();
}

int cWorldEventDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  // The list's popup is tracked after the default handling, and only while the window exists and
  // OnInitDialog has bound the list.
  if (m_hWnd && IsInitialised()) TrackListPopup(*this, GetPages());
  return handled;
}

// ---- settings dialog

cWorldMapSettingsDialog::cWorldMapSettingsDialog(cWindow* parent, cWindowList* windowList)
    : cDialog(kDlgSettings, parent, 1, windowList), m_nWidth(WorldMap.m_Width), m_nHeight(WorldMap.m_Height) {}

// Width and height go into m_nWidth and m_nHeight, because the map's size may change only through
// SetSize, which deals with the cells too. The other fields bind directly to WorldMap.
void cWorldMapSettingsDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  const struct {
    WORD id, spin;
    int32_t* value;
    int32_t min, max;
  } values[] = {
      {IDC_SET_WIDTH, 11212, &m_nWidth, kWorldMinWidth, kWorldMaxWidth},
      {IDC_SET_HEIGHT, 11166, &m_nHeight, kWorldMinHeight, kWorldMaxHeight},
      {IDC_SET_START_X, 1214, &WorldMap.m_StartX, 0, kWorldMaxWidth - 1},
      {IDC_SET_START_Y, 1216, &WorldMap.m_StartY, 0, kWorldMaxHeight - 1},
      {IDC_SET_COLOUR, 1258, &WorldMap.m_BgColor, kWorldBgColorMin, kWorldBgColorMax},
  };
  m_Values.resize(std::size(values));
  for (size_t i = 0; i < std::size(values); ++i)
    m_Values.At(static_cast<int>(i)).m_Data.Set(values[i].id, values[i].value, values[i].min, values[i].max,
                                                values[i].spin, 1);
  RegisterCtrls(m_Values);
  m_Checks.resize(1);
  m_Checks.At(0).m_Data.Set(IDC_SET_USE_IMAGE, &WorldMap.m_UseBgImage);
  RegisterCtrls(m_Checks);
  m_Path.m_Data.Set(IDC_SET_PATH, &WorldMap.m_BgImage, kWorldPathBytes, 0);
  RegisterCtrl(m_Path);
  const WORD buttons[] = {IDC_SET_BROWSE, kIdOk, kIdCancel};
  m_Buttons.resize(std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) m_Buttons.At(static_cast<int>(i)).m_Data.Set(buttons[i]);
  RegisterCtrls(m_Buttons);
  m_Preview.m_Data.Set(IDC_SET_PREVIEW, kWorldCell, kWorldCell);
  RegisterCtrl(m_Preview);
  DataToCtrls();
  SetInitialised(1);
  DrawColourPreview();
}

void cWorldMapSettingsDialog::DrawColourPreview() {
  cPictureCtrl& p = GetPreview();
  if (!IsInitialised() || !p.m_Surface.GetDC()) return;
  int32_t colour = WorldMap.m_BgColor;
  // Shows the number in the edit before OK stores it, so the colour can be judged while typing.
  if (auto* edit = FindCtrl(m_Values, IDC_SET_COLOUR)) colour = edit->GetValue();
  // A number may pass through values outside the range while it is typed: on the way to 120, the 1
  // and the 12 are both drawn as colour 16.
  p.m_Surface.Fill(g_GdiPalette[std::clamp(colour, kWorldBgColorMin, kWorldBgColorMax)]);
  ShowSurface(p);
}

void cWorldMapSettingsDialog::ChooseBackground() {
  std::string path;
  if (!ChooseRelative(m_hWnd, &path, "bmp\\", "背景画像の選択", "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp")) return;
  // The path goes only into the control here; WorldMap receives it with the other fields when OK
  // calls CtrlsToData.
  m_Path.m_Ctrl.SetText(path);
}

void cWorldMapSettingsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kIdOk:
      // CtrlsToData must come first: it fills the two size members and m_BgImage, and
      // ApplyWorldMapSettings decides from m_BgImage whether the picture is read again. With an
      // empty path the reload is skipped, but the new size is still applied to the view.
      CtrlsToData();
      if (ApplyWorldMapSettings(WorldMap, m_nWidth, m_nHeight)) WorldView().ReloadBackground();
      WorldView().ApplyMapSize();
      Close(1);
      return;
    case kIdCancel:
    case IDCANCEL:
      Close(0);
      return;
    case IDC_SET_BROWSE:
      if (code == BN_CLICKED) ChooseBackground();
      return;
    case IDC_SET_COLOUR:
      // An edit sends EN_UPDATE before it shows the changed text and EN_CHANGE after, and the
      // preview follows both.
      if (code == EN_CHANGE || code == EN_UPDATE) DrawColourPreview();
      return;
    default:
      return;
  }
}

int cWorldMapSettingsDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWndProc(hwnd, message, wParam, lParam);
}
