/*
 * Runs the tabs for special character bitmaps and sword types, and the dialog for one sword
 * position. Both pages bind their controls to m_CurData and send browse clicks to ChooseFile,
 * where a result of zero ends the command. The sword page leaves its other commands to
 * m_Positions, whose dialog edits a position of the current record. Writing back the special
 * bitmaps also rebuilds the images the editor draws from.
 */
#include "editor/project/sword_pages_win.h"

#include "datamodel/database.h"
#include "datamodel/option_lists.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/toolkit/combo_rules.h"
#include "foundation/msgbox.h"

namespace {
constexpr WORD kIdGiant = 14391, kIdGiantSize = 1266;
// The header's UpdateEnables passes the left path's id as the plain number 1208, so a change here
// must be made there too. It also means the sword type's name follows the left file.
constexpr WORD kIdLeftPath = 1208, kIdLeftBrowse = 1209, kIdRightPath = 1210, kIdRightBrowse = 1211;
constexpr WORD kIdPositions = 1215, kIdInsert = 1214, kIdEdit = 1212, kIdDelete = 1213;
constexpr WORD kDlgSwordPosition = 223;
constexpr char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
}  // namespace

// ---- special character bitmaps

cBmpCharaExcPage::cBmpCharaExcPage(cWindow* parent, cWindowList* windowList)
    : cDbPage<cDbBmpCharaExc>(DBTAB_CHARAEXC, parent, windowList, Database.m_BmpCharaExc) {
  m_SizeRows = ComboRows(GiantSizeNames);
  AddName(&m_CurData.m_Name);
  AddCheck(IDC_DB_SAME_AS_FILE, &m_CurData.m_bSameAsFile);
  AddPath(IDC_DB_PATH, &m_CurData.m_File);
  AddButton(IDC_DB_BROWSE);
  AddCheck(kIdGiant, &m_CurData.m_bGiant);
  AddIntCombo(kIdGiantSize, &m_CurData.m_GiantSize, &m_SizeRows, kGiantSizeOffset);
  AddTableButtons();
}

void cBmpCharaExcPage::UpdateEnables() {
  ApplyNameFromFile(IDC_DB_PATH);
  cCheckCtrl<int32_t>* giant = CheckCtrl(kIdGiant);
  // The size can be chosen only while the giant box is checked; a missing check control counts as
  // unchecked.
  EnableCtrl(m_IntCombos, kIdGiantSize, giant && giant->GetCheck() ? 1 : 0);
}

int cBmpCharaExcPage::OnPageCommand(WPARAM wParam) {
  if (LOWORD(wParam) != IDC_DB_BROWSE || HIWORD(wParam) != BN_CLICKED) return DBCMD_GO_ON;
  return ChooseFile(IDC_DB_PATH, "bmp\\chara_sp\\", "専用bmpの選択", kBitmapFilter, "bmp") ? DBCMD_GO_ON : DBCMD_END;
}

void cBmpCharaExcPage::WriteBack() {
  // The table has to be written first, since the bitmaps are made from Database.m_BmpCharaExc and
  // not from the page. A failure to make them is only reported and does not undo the table.
  cDbPage<cDbBmpCharaExc>::WriteBack();
  if (!LoadCharaExcBitmaps(g_CharaExcBitmaps, Database.m_BmpCharaExc))
    ErrorBox("キャラの専用bmpの生成に失敗しました！");
}

// ---- sword types

cSwordTypePage::cSwordTypePage(cWindow* parent, cWindowList* windowList)
    : cDbPage<cDbSwordType>(DBTAB_SWORDTYPE, parent, windowList, Database.m_SwordType) {
  AddName(&m_CurData.m_Name);
  AddCheck(IDC_DB_SAME_AS_FILE, &m_CurData.m_bSameAsFile);
  AddPath(kIdLeftPath, &m_CurData.m_FileLeft);
  AddButton(kIdLeftBrowse);
  AddPath(kIdRightPath, &m_CurData.m_FileRight);
  AddButton(kIdRightBrowse);
  AddButton(kIdInsert);
  AddButton(kIdEdit);
  AddButton(kIdDelete);
  AddTableButtons();
  // The list works on the positions in the buffer, so it follows whichever record is current.
  m_Positions.Set({kIdPositions, kIdInsert, kIdEdit, kIdDelete, kDlgSwordPosition}, &m_CurData.m_Positions,
                  &SwordPositionRowText);
}

int cSwordTypePage::OnPageCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  if ((id == kIdLeftBrowse || id == kIdRightBrowse) && HIWORD(wParam) == BN_CLICKED) {
    const WORD path = id == kIdLeftBrowse ? kIdLeftPath : kIdRightPath;
    return ChooseFile(path, "bmp\\sword\\", "ビットマップの選択", kBitmapFilter, "bmp") ? DBCMD_GO_ON : DBCMD_END;
  }
  // Reached by everything but the two browse clicks, and the command goes on whatever the list did
  // with it.
  m_Positions.OnCommand(*this, wParam);
  return DBCMD_GO_ON;
}

// ---- the position dialog

cSwordPositionDialog::cSwordPositionDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList,
                                           cCtrl* anchor, int centre)
    : cDbItemDialog(templateId, parent, createKind, windowList, anchor, centre) {
  // The controls below are given the addresses of this position's fields, so it must not move
  // while the dialog is open.
  cDbSwordPosition& p = CurrentPart(parent, &cSwordTypePage::Positions, &cDbSwordType::m_Positions);
  m_DirectionRows = ComboRows(SwordDirectionNames);
  m_Direction.m_Data.Set(1128, &p.m_Direction, &m_DirectionRows, 0);
  m_FlipX.m_Data.Set(1053, &p.m_bFlipX);
  m_FlipY.m_Data.Set(1055, &p.m_bFlipY);
  // Each row gives an edit id, its field, the allowed range and the id of its spin control. Sizes
  // reach 640 by 480, while source corners stop at 639 and 479, the last pixel of such an area.
  const struct {
    WORD id;
    int32_t* value;
    int32_t min, max;
    WORD spin;
  } values[] = {
      {1040, &p.m_ShiftX, -320, 320, 1045},  {1048, &p.m_ShiftY, -240, 240, 1049},
      {11210, &p.m_Width, 0, 640, 11212},    {11211, &p.m_Height, 0, 480, 11166},
      {1216, &p.m_SrcX, 0, 639, 1217},       {1218, &p.m_SrcY, 0, 479, 1219},
      {1113, &p.m_Time, 0, 999, 1114},
  };
  for (const auto& v : values) {
    cEditValGroup<int32_t> g;
    g.m_Data.Set(v.id, v.value, v.min, v.max, v.spin, 1);
    m_Values.push_back(g);
  }
}

void cSwordPositionDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDbItemDialog::OnInitDialog(wParam, lParam);
  RegisterCtrl(m_Direction);
  // The constructor has already added all the groups, so m_Values no longer grows and they stay at
  // their addresses.
  RegisterCtrls(m_Values);
  RegisterCtrl(m_FlipX);
  RegisterCtrl(m_FlipY);
  // Filling comes after all the controls are registered, and the dialog counts as initialised only
  // once they show their values.
  DataToCtrls();
  SetInitialised(1);
}
