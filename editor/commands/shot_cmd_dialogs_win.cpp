// Kinds 11 to 13: the shot, the sword and the block summon, which keep their
// parameters in the command's shot record. Their rules are in shot_rules.h;
// these classes bind the controls, apply the rules, relabel the parameter
// edits of the formation and the movement type, and draw the shot preview.
#include <algorithm>
#include <vector>

#include "datamodel/database.h"
#include "datamodel/flow.h"
#include "datamodel/globals.h"
#include "datamodel/move.h"
#include "datamodel/option_lists.h"
#include "datamodel/shot.h"
#include "editor/commands/cmd_ctrl_states_win.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/shot_rules.h"
#include "editor/commands/show_cmd_rules.h"
#include "editor/main/editor_globals.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/objects/graphic_picker.h"
#include "editor/objects/graphic_picker_win.h"
#include "editor/toolkit/combo_rules.h"

namespace {

// While a common palette entry is edited, nothing may refer to a stage palette.
int EditingCommonEntry() { return g_nEditMode == 2; }

// Item palettes count 0 as none, 1 as common and 2 as the stage's. Null means there are no entries
// to list.
const cCheckedVector<cEdItem>* PaletteItems(int palette) {
  if (palette == 1) return &CommonPalette.m_Items;
  if (palette == 2) return Stage.Lists().lpItems;
  return nullptr;
}
// Block palettes have no row for none, so the numbers are one lower than for items: 0 is common
// and 1 the stage's. The two functions must not be swapped, as 1 means a different palette in
// each.
const cCheckedVector<cEdBlock>* PaletteBlocks(int palette) {
  if (palette == 0) return &CommonPalette.m_Blocks;
  if (palette == 1) return Stage.Lists().lpBlocks;
  return nullptr;
}

// What the three kinds share: the option rows, the rules' inputs, the
// item (or block) entry list of the chosen palette, the parameter rows.
class cShotFamilyDialog : public cCommandDialog {
 public:
  cShotFamilyDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    // The defaults have to be in place before the derived constructors run, because those bind the
    // record's fields and already read the stored palette to build the entry rows.
    if (IsInsert()) SetNewShotCommand(m_Command);
  }

  // The enabling is worked out afresh from the values of all the controls the rules read, then the
  // entry list is brought in line with the chosen palette. The palette control differs between the
  // block summon and the other two kinds.
  void OnCtrlChanged() override {
    const SHOTCTRLVALUES v = ReadValues();
    ApplyCtrlStates(*this, ShotCtrlStates(v));
    if (Kind() == CMD_BLOCK_SUMMON)
      FillEntries(Item(IDC_SUMMON_PALETTE));
    else
      FillEntries(Item(IDC_SHOT_ITEM_PALETTE));
  }

 protected:
  // Power, impact, effect, attack and its flow group, the item left behind.
  void AddHitCtrls() {
    cEdShot& s = Shot();
    AddEdit<int32_t>(1065, &s.m_Power, -999999, 999999, 1066, 1);
    AddEdit<int8_t>(1067, &s.m_Impact, -20, 20, 1068, 1);
    // Entry 0 is shown as "なし", and the others get two digits, so entry 3 starts with "03". An
    // empty table gives no rows at all, not even "なし".
    MakeNameList(m_EffectRows, Database.m_Effect, "なし", 0, 2, 0);
    AddCombo<int16_t>(1230, &s.m_Effect, &m_EffectRows, 0);
    AddCheck(IDC_SHOT_ATTACK, &s.m_Attack);
    AddCombo<int8_t>(IDC_SHOT_FLOW_GROUP, &s.m_ValidFlowId, SharedComboRows(ValidFlowIdNames), 0);
    // While a common entry is edited the shorter list is offered; RegisterKindCtrls brings a
    // stored value beyond it back into range.
    AddCombo<int8_t>(IDC_SHOT_ITEM_PALETTE, &s.m_ItemPalette,
                     SharedComboRows(EditingCommonEntry() ? ItemSourceNamesCommon : ItemSourceNames3), 0);
    AddEntryCombo(IDC_SHOT_ITEM, &s.m_Item, s.m_ItemPalette);
  }
  // The entry combobox, filled from the palette stored with the command.
  void AddEntryCombo(WORD id, int16_t* value, int palette) {
    // The rows are built before the combobox is added, from the stored palette. Offset 1 makes row
    // 0 entry 1, since entry 0 is never offered.
    AddEntryRows(palette);
    AddCombo<int16_t>(id, value, &m_EntryRows, 1);
  }
  // Faction, enlargement, transparency and Z of the shot and the sword.
  void AddLookCtrls() {
    cEdShot& s = Shot();
    AddEdit<int8_t>(IDC_SHOT_FACTION, &s.m_Faction, 0, 7, 1262, 1);
    AddCheck(IDC_SHOT_SAME_FACTION, &s.m_SameFaction);
    // The offset of 1 means the first size name is stored as 1, not 0.
    AddCombo<int8_t>(1266, &s.m_Giant, SharedComboRows(GiantNames), 1);
    AddCheck(1147, &s.m_Transparent);
    AddEdit<int8_t>(1256, &s.m_Z, 0, 7, 1257, 1);
  }
  void AddSoundCtrls() {
    AddAnimeCombo();
    AddSoundCombo();
    AddCheck(1435, &m_Command.m_NoSoundOffScreen);
  }
  // The formation, its parameters (labelled by the formation) and its aim.
  void AddFormationCtrls() {
    cEdShot& s = Shot();
    AddCombo<int8_t>(IDC_SHOT_FORMATION, &s.m_Formation, SharedComboRows(FormationNames), 0);
    AddEdit<int8_t>(IDC_SHOT_COUNT, &s.m_Count, 1, 127, 1071, 1);
    // The lists run in parallel: edit 1041 has spin 1051 and label 1151, and so on.
    // UpdateFormation must name the same edits and labels.
    AddParamEdits(s.m_FormationParams, {1041, 1042, 1043}, {1051, 1052, 1056}, {1151, 1152, 1153});
    AddCombo<int8_t>(1128, &s.m_Direction, SharedComboRows(DirectionNames), 0);
    AddCombo<int8_t>(IDC_SHOT_AIM_ORIGIN, &s.m_AimOrigin, SharedComboRows(AimOriginNames), 0);
    AddCombo<int8_t>(IDC_SHOT_AIM_TARGET, &s.m_AimTarget, SharedComboRows(TargetNumberNames), 0);
    AddEdit<int16_t>(1040, &s.m_OffsetX, -640, 640, 1045, 1);
    AddCheck(1053, &s.m_MirrorOffsetX);
    AddEdit<int16_t>(1048, &s.m_OffsetY, -640, 640, 1049, 1);
    AddCheck(1055, &s.m_MirrorOffsetY);
  }
  void AddParamEdits(int16_t* values, std::initializer_list<WORD> ids, std::initializer_list<WORD> spins,
                     std::initializer_list<WORD> labels) {
    // The range 0 to 999 is provisional; UpdateParams replaces it with the one of the chosen row.
    // The spin list needs as many ids as the edit list, and the values array as many elements.
    for (size_t i = 0; i < ids.size(); ++i) AddEdit<int16_t>(ids.begin()[i], &values[i], 0, 999, spins.begin()[i], 1);
    // The labels are registered as statics so that UpdateParams can find them and change their
    // text.
    for (WORD id : labels) AddStatic(id);
  }

  // Labels, enables and bounds three parameter edits for row `row`; a row
  // other than the one shown before loads its defaults.
  void UpdateParams(const EffectParamDesc (*table)[3], int rows, int row, int* shown, const WORD (&ids)[3],
                    const WORD (&labels)[3]) {
    for (int i = 0; i < 3; ++i) {
      // The state depends on the row shown before as well as the new one, so *shown must stay
      // unchanged until all three edits are done.
      const PARAMEDITSTATE p = ParamEditState(table, rows, row, i, *shown);
      if (cStaticCtrl* label = FindCtrl(m_Statics, labels[i])) label->SetText(p.label.c_str());
      cEditValCtrl<int16_t>* edit = FindCtrl(m_Edit16, ids[i]);
      // A missing edit skips only its own range, value and enabling; the remaining parameters are
      // still updated.
      if (!edit) continue;
      edit->SetRange(p.nMin, p.nMax);
      // On a reset the row's default replaces the value. Otherwise the value is kept and moved
      // into the range: with limits 0 to 100, 250 becomes 100. The limits must be in order, as
      // std::clamp requires.
      edit->SetValue(p.bReset ? p.nDefault : std::clamp<int16_t>(edit->GetValue(), p.nMin, p.nMax));
      edit->Enable(p.bEnabled);
    }
    *shown = row;
  }
  void UpdateFormation() {
    UpdateParams(FormationParamTable, kFormationCount, Item(IDC_SHOT_FORMATION), &m_nShownFormation,
                 {1041, 1042, 1043}, {1151, 1152, 1153});
  }

  // The entries of the palette (items; blocks in the block summon) into the
  // entry combobox, which keeps its value; none for "なし".
  void AddEntryRows(int palette) {
    // The palette is noted even when it has no entries, so that FillEntries does not rebuild an
    // empty list after every change.
    m_nEntryPalette = palette;
    m_EntryRows.clear();
    // The kind has to be tested first, because the same palette number means different things for
    // blocks and for items.
    if (Kind() == CMD_BLOCK_SUMMON) {
      if (const auto* blocks = PaletteBlocks(palette)) MakeBlockNameList(m_EntryRows, *blocks);
    } else if (const auto* items = PaletteItems(palette)) {
      MakeItemNameList(m_EntryRows, *items);
    }
  }
  void FillEntries(int palette) {
    // OnCtrlChanged calls this after changes of unrelated controls too; without a new palette the
    // rows stay as they are.
    if (palette == m_nEntryPalette) return;
    AddEntryRows(palette);
    const WORD id = Kind() == CMD_BLOCK_SUMMON ? IDC_SUMMON_ENTRY : IDC_SHOT_ITEM;
    // The rows were replaced inside the same vector, so the combobox is given it again to refresh
    // its list.
    if (cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, id)) combo->SetStringVector(&m_EntryRows);
  }

  // The formation whose parameters are shown, or -1 before the first UpdateFormation. UpdateParams
  // compares against it and then sets it.
  int m_nShownFormation = -1;

  // A stored palette the combobox does not offer (a stage palette while a
  // common palette entry is edited) shows, and at OK stores, the nearest
  // row, the common palette, as in the summons; the entry list follows it.
  void RegisterKindCtrls() override {
    const WORD id = Kind() == CMD_BLOCK_SUMMON ? IDC_SUMMON_PALETTE : IDC_SHOT_ITEM_PALETTE;
    cComboCtrl<int8_t>* palette = FindCtrl(m_Combo8, id);
    if (!palette || !palette->m_pValue) return;
    // The rows are counted in the window itself, so the combobox must already be created and
    // filled. With two rows and offset 0, a stored item palette 2 becomes 1, which PaletteItems
    // maps to the common palette.
    const int rows = static_cast<int>(SendMessageA(palette->GetHwnd(), CB_GETCOUNT, 0, 0));
    *palette->m_pValue = static_cast<int8_t>(ClampToRows(*palette->m_pValue, palette->m_nOffset, rows));
  }

 private:
  // Each group is read only for the kinds whose constructor adds those controls. Fields not read
  // keep the defaults of SHOTCTRLVALUES, so a control added to another kind also needs its
  // condition widened here.
  SHOTCTRLVALUES ReadValues() {
    SHOTCTRLVALUES v;
    v.nKind = Kind();
    if (v.nKind == CMD_SHOT || v.nKind == CMD_BLOCK_SUMMON) {
      v.nFormation = Item(IDC_SHOT_FORMATION);
      v.nAimOrigin = Item(IDC_SHOT_AIM_ORIGIN);
    }
    // These controls come from AddLookCtrls and AddHitCtrls, which the block summon does not call.
    if (v.nKind == CMD_SHOT || v.nKind == CMD_SWORD) {
      v.bSameFaction = Item(IDC_SHOT_SAME_FACTION);
      v.bAttack = Item(IDC_SHOT_ATTACK);
      v.nItemPalette = Item(IDC_SHOT_ITEM_PALETTE);
    }
    // The aiming, acceleration, range, lifetime and vanishing switches and the movement type exist
    // only in the shot's dialog. The sword reuses the movement type's field for its sword type, so
    // it is not read as a movement here.
    if (v.nKind == CMD_SHOT) {
      v.bAimAtTarget = Item(IDC_SHOT_AIM_AT_TARGET);
      v.bUseAccel = Item(IDC_SHOT_USE_ACCEL);
      v.bUseRange = Item(IDC_SHOT_USE_RANGE);
      v.bUseLife = Item(IDC_SHOT_USE_LIFE);
      v.bVanish = Item(IDC_SHOT_VANISH);
      v.nMoveType = Item(IDC_SHOT_MOVE_TYPE);
    }
    if (v.nKind == CMD_BLOCK_SUMMON) v.nSummonType = Item(IDC_SUMMON_TYPE);
    return v;
  }

  // The comboboxes are given the addresses of these two vectors, so both are members rather than
  // locals of the functions that fill them.
  std::vector<cString> m_EffectRows;
  std::vector<cString> m_EntryRows;
  // The palette whose entries m_EntryRows holds.
  int m_nEntryPalette = -1;
};

// Kind 11, "ショット" (dialog 209).
class cShotCmdDialog : public cShotFamilyDialog {
 public:
  // The owner control is also kept here because the graphic picker is opened with it later.
  cShotCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cShotFamilyDialog(dialogId, parent, context, windowList, ownerCtrl), m_lpOwnerCtrl(ownerCtrl) {
    cEdShot& s = Shot();
    AddTimeBlock();
    // Cells are numbered from 1, and the last cell of the shot sheet is the upper limit.
    AddEdit<int16_t>(IDC_SHOT_GRAPHIC, &s.m_Graphic, 1, kShotSheetCells, 1037, 1);
    AddButton(IDC_SHOT_PICK);
    AddPicture(IDC_SHOT_PREVIEW, 16, 16);
    AddLookCtrls();
    AddFormationCtrls();
    AddEdit<int8_t>(1259, &s.m_ClonesPerShot, 0, 20, 1260, 1);
    AddCheck(IDC_SHOT_AIM_AT_TARGET, &s.m_AimAtTarget);
    AddEdit<int16_t>(1130, &s.m_AngleOffset, -7200, 7200, 1132, 1);
    AddEdit<int16_t>(1133, &s.m_AngleOffsetPerClone, -7200, 7200, 1134, 1);
    AddCheck(1158, &s.m_MirrorRotation);
    AddEdit<int16_t>(11135, &s.m_SpreadAngle, 0, 180, 11136, 1);
    AddCheck(IDC_SHOT_OFFSET_BY_ANGLE, &s.m_OffsetByAngle);
    AddEdit<int16_t>(1046, &s.m_OffsetXPerClone, -640, 640, 1047, 1);
    AddEdit<int16_t>(1050, &s.m_OffsetYPerClone, -640, 640, 1054, 1);
    AddSoundCtrls();
    AddCombo<int8_t>(IDC_SHOT_MOVE_TYPE, &s.m_MoveType, SharedComboRows(MoveTypeNames), 0);
    // The movement type has three parameters of its own, set up like the formation's.
    // UpdateMoveType must name the same edits and labels.
    AddParamEdits(s.m_MoveParams, {1044, 1058, 1060}, {1057, 1059, 1061}, {1154, 1155, 1156});
    AddCombo<int8_t>(IDC_SHOT_MOVE_TARGET, &s.m_MoveTarget, SharedComboRows(TargetNumberNames), 0);
    AddCheck(1064, &s.m_SyncScroll);
    AddEdit<int16_t>(1118, &s.m_Speed, -200, 200, 1119, 1);
    AddEdit<int16_t>(1120, &s.m_SpeedPerClone, -200, 200, 1121, 1);
    // This switch, like those for range, lifetime and vanishing below, is read back by ReadValues
    // as an input to the enabling rules.
    AddCheck(IDC_SHOT_USE_ACCEL, &s.m_UseAccel);
    AddEdit<int16_t>(IDC_SHOT_ACCEL, &s.m_Accel, -200, 200, 1127, 1);
    AddEdit<int16_t>(IDC_SHOT_ACCEL_CLONE, &s.m_AccelPerClone, -200, 200, 1135, 1);
    AddCheck(IDC_SHOT_USE_RANGE, &s.m_UseRange);
    AddEdit<int16_t>(IDC_SHOT_RANGE, &s.m_Range, 0, 64, 1123, 1);
    AddEdit<int16_t>(IDC_SHOT_RANGE_CLONE, &s.m_RangePerClone, -40, 40, 11270, 1);
    AddCheck(IDC_SHOT_KEEP_AT_END, &s.m_KeepAtEnd);
    AddCheck(IDC_SHOT_USE_LIFE, &s.m_UseLife);
    AddEdit<int16_t>(IDC_SHOT_LIFE, &s.m_Life, 1, 999, 1395, 1);
    AddEdit<int16_t>(IDC_SHOT_LIFE_CLONE, &s.m_LifePerClone, -99, 99, 11271, 1);
    AddCheck(IDC_SHOT_VANISH, &s.m_VanishOnShot);
    AddEdit<int8_t>(IDC_SHOT_VANISH_VALUE, &s.m_VanishValue, 1, 9, 1125, 1);
    AddCheck(1149, &s.m_PierceBlock);
    AddCheck(1150, &s.m_PierceChara);
    AddCheck(1159, &s.m_PierceBlockChara);
    AddHitCtrls();
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Messages the base class has dealt with must not be processed a second time.
    if (OnFamilyCommand(wParam, lParam)) return;
    const WORD id = LOWORD(wParam);
    // A new formation relabels its parameters before RunCtrlChanged applies the general rules.
    // Selections reported before initialisation are ignored, since OnInitKind does the first
    // update.
    if (IsInitialised() && HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SHOT_FORMATION) UpdateFormation();
    if (IsInitialised() && HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SHOT_MOVE_TYPE) UpdateMoveType();
    if (id == IDC_SHOT_PICK && HIWORD(wParam) == BN_CLICKED) PickGraphic();
    RunCtrlChanged(wParam);
  }

  void OnPaint() override {
    // A paint can arrive before the controls are ready, so nothing is drawn until initialisation
    // is complete.
    if (!m_hWnd || !IsInitialised()) return;
    cEditValCtrl<int16_t>* number = FindCtrl(m_Edit16, IDC_SHOT_GRAPHIC);
    cPictureCtrl* picture = FindCtrl(m_Pictures, IDC_SHOT_PREVIEW);
    if (!number || !picture) return;
    cGdiBitmap& surface = picture->m_Surface;
    surface.Fill(RGB(0, 0, 0));
    int x = 0, y = 0;
    // ShotSheetCell turns the number into the cell's position on the sheet. When it finds none,
    // the copy is skipped and the preview stays black.
    if (ShotSheetCell(number->GetValue(), &x, &y)) surface.Blt(0, 0, 16, 16, g_ToolBitmaps[TOOLBMP_SHOT], x, y, 1);
    // The picture is composed off screen and copied in one step, so the cleared background is not
    // seen on its own.
    picture->m_WindowBitmap.Blt(0, 0, 16, 16, surface, 0, 0, 1);
  }

 protected:
  // The constructor gave the parameter edits only provisional ranges; these calls set the labels,
  // limits and enabling for the stored formation and movement type.
  void OnInitKind() override {
    UpdateFormation();
    UpdateMoveType();
  }

 private:
  // Uses its own record of the shown row, so choosing another formation does not reset the
  // movement parameters, and the reverse.
  void UpdateMoveType() {
    UpdateParams(MoveTypeParamTable, kMoveTypeCount, Item(IDC_SHOT_MOVE_TYPE), &m_nShownMoveType,
                 {1044, 1058, 1060}, {1154, 1155, 1156});
  }
  void PickGraphic() {
    cEditValCtrl<int16_t>* number = FindCtrl(m_Edit16, IDC_SHOT_GRAPHIC);
    if (!number) return;
    // The picker changes a local copy, and the edit takes the number only if the picker reports a
    // choice; cancelling leaves it alone.
    int16_t cell = number->GetValue();
    if (OpenGraphicPicker(&cell, PICKER_SHEET_SHOT, this, m_lpOwnerCtrl)) number->SetValue(cell);
  }

  cCtrl* m_lpOwnerCtrl = nullptr;
  // The movement type whose parameters are shown, or -1 before the first UpdateMoveType.
  int m_nShownMoveType = -1;
};

// Kind 12, "ソード" (dialog 224): the time is the sword type's, shown in a
// disabled edit and stored at OK.
class cSwordCmdDialog : public cShotFamilyDialog {
 public:
  cSwordCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                  cCtrl* ownerCtrl)
      : cShotFamilyDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdShot& s = Shot();
    AddCheck(IDC_CMD_PARALLEL, &m_Command.m_Parallel);
    // The edit is bound to the command's time although the user cannot type in it: UpdateTime
    // writes the sword type's time there, and OK stores it from the edit.
    AddEdit<int16_t>(IDC_CMD_TIME, &m_Command.m_Time, 1, kMaxSwordTime, IDC_CMD_TIME_SPIN, 1);
    // Sword types are listed from entry 0 with two digits and no row for none, so the row number
    // is the stored type.
    MakeNameList(m_SwordRows, Database.m_SwordType, nullptr, 0, 2, 0);
    // The sword type is kept in the record's movement type field, which the shot uses for its own
    // movement types.
    AddCombo<int8_t>(IDC_SWORD_TYPE, &s.m_MoveType, &m_SwordRows, 0);
    AddLookCtrls();
    AddHitCtrls();
    AddSoundCtrls();
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    // The time is refreshed only when another sword type is selected, and before the general rules
    // run.
    if (IsInitialised() && HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_SWORD_TYPE) UpdateTime();
    RunCtrlChanged(wParam);
  }

 protected:
  // Fills in the time at opening, so an edited command shows the current time of its sword type
  // even if the database has changed since it was stored.
  void OnInitKind() override { UpdateTime(); }

 private:
  void UpdateTime() {
    const int type = Item(IDC_SWORD_TYPE);
    cEditValCtrl<int16_t>* time = FindCtrl(m_Edit16, IDC_CMD_TIME);
    // The type indexes the database table, so a negative value or one past the end, as with an
    // empty table, leaves the time as it is.
    if (!time || type < 0 || type >= static_cast<int>(Database.m_SwordType.size())) return;
    time->SetValue(static_cast<int16_t>(SwordTypeTime(Database.m_SwordType.At(type))));
    // The edit is disabled after each update because the time follows from the type and is not a
    // free choice.
    time->Enable(0);
  }

  // Must outlive the constructor, as the combobox keeps using these rows.
  std::vector<cString> m_SwordRows;
};

// Kind 13, "ブロック召喚" (dialog 258).
class cBlockSummonCmdDialog : public cShotFamilyDialog {
 public:
  cBlockSummonCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                        cCtrl* ownerCtrl)
      : cShotFamilyDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdShot& s = Shot();
    AddTimeBlock();
    AddCombo<int8_t>(IDC_SUMMON_TYPE, &s.m_BlockSummonType, SharedComboRows(BlockSummonNames), 0);
    // Without the stage's palette on offer a common entry cannot refer to stage blocks. A stored
    // stage palette is moved to the nearest row in RegisterKindCtrls.
    AddCombo<int8_t>(IDC_SUMMON_PALETTE, &s.m_SummonPalette,
                     SharedComboRows(EditingCommonEntry() ? SummonCommonPaletteNames : SummonPaletteNames), 0);
    // The palette is passed as stored in the record, so the block list matches the command before
    // any control is shown.
    AddEntryCombo(IDC_SUMMON_ENTRY, &s.m_SummonEntry, s.m_SummonPalette);
    AddCheck(IDC_SUMMON_FAIL_HERO, &s.m_FailOnHero);
    AddCheck(IDC_SUMMON_FAIL_ENEMY, &s.m_FailOnEnemy);
    // Shares the formation block with the shot, so this dialog also needs UpdateFormation at
    // opening and on every new formation.
    AddFormationCtrls();
    AddSoundCtrls();
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    // Only the formation has changing parameter labels here; a new block palette is handled by
    // OnCtrlChanged through FillEntries.
    if (IsInitialised() && HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_SHOT_FORMATION)
      UpdateFormation();
    RunCtrlChanged(wParam);
  }

 protected:
  // Replaces the provisional labels and ranges of the formation parameters with those of the
  // stored formation.
  void OnInitKind() override { UpdateFormation(); }
};

// The initialisers register the three dialogs during static initialisation; the array only gathers
// the results, and its values are not read.
[[maybe_unused]] const int kRegistered[] = {
    RegisterCommandDialog(0, CMD_SHOT, &OpenCommandDialog<cShotCmdDialog>),
    RegisterCommandDialog(0, CMD_SWORD, &OpenCommandDialog<cSwordCmdDialog>),
    RegisterCommandDialog(0, CMD_BLOCK_SUMMON, &OpenCommandDialog<cBlockSummonCmdDialog>),
};

}  // namespace
