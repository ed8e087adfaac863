// The dialogs of command kinds 14 to 21: キャラ召喚 (256), アイテム召喚 (257),
// フローの操作 (225), ステージクリア (245), ゲームウエイト (244), メッセージ
// (239), ワープ (264) and ターゲットの設定 (265). Their enabling rules are
// kinds14_21_rules.h; here the controls are bound and the answers applied.
#include <windows.h>

#include <string>
#include <vector>

#include "datamodel/flow.h"
#include "datamodel/globals.h"
#include "datamodel/move.h"
#include "datamodel/option_lists.h"
#include "datamodel/shot.h"
#include "datamodel/var_names.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/kinds14_21_rules.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/show_cmd_rules.h"
#include "editor/main/editor_globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/frame_window.h"
#include "editor/objects/cond_dialogs_win.h"
#include "editor/objects/cond_line.h"
#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/command_ids.h"
#include "editor/toolkit/list_commands.h"
#include "editor/toolkit/list_ctrl.h"

namespace {

// What these kinds add to the parameter dialogs: comboboxes of 8 and 16 bits
// clamped too, lists given as string tables, and enabling and reading any
// control by id.
class cKindParamDialog : public cParamCmdDialog {
 protected:
  using cParamCmdDialog::cParamCmdDialog;

  // A stored choice past the end of its list (a stage palette where only the
  // common one is offered) shows, and at OK stores, the nearest row; then
  // the rules follow what is shown. The parameter dialogs clamp their 32-bit
  // values before they are shown; here the 8 and 16-bit comboboxes are
  // clamped too, by the rows they hold after the first rules pass refilled
  // them (the summon entries follow the palette).
  void OnInitKind() override {
    ClampCombos(m_Combo8);
    ClampCombos(m_Combo16);
    ClampCombos(m_Combo32);
    OnCtrlChanged();
  }
  template <class G>
  static void ClampCombos(G& groups) {
    // Entries without a window, a bound value or rows are passed over, and so are those with a row
    // selected: CB_GETCURSEL gives -1 when the stored value matches no row. For example, a stored
    // palette of 1 in a list offering just row 0 selects 0. The write goes to the control, so a
    // cancelled dialog leaves the command as it was.
    for (auto& g : groups) {
      auto& combo = g.m_Ctrl;
      const int count = static_cast<int>(SendMessageA(combo.GetHwnd(), CB_GETCOUNT, 0, 0));
      if (!combo.GetHwnd() || !combo.m_pValue || count <= 0) continue;
      if (SendMessageA(combo.GetHwnd(), CB_GETCURSEL, 0, 0) >= 0) continue;
      const int nearest = ClampToRows(static_cast<int>(*combo.m_pValue), combo.m_nOffset, count);
      // decltype does not run GetCurData; it just names the value type, so the same line serves 8,
      // 16 and 32-bit comboboxes.
      combo.SetCurSelByData(static_cast<decltype(combo.GetCurData())>(nearest));
    }
  }

  // The value a combobox of a record's byte shows.
  int Choice8(WORD id) {
    // A control the dialog does not have reads as 0, the same as its first choice.
    cComboCtrl<int8_t>* c = FindCtrl(m_Combo8, id);
    return c ? c->GetCurData() : 0;
  }
};

// ---- Kinds 14 and 15: summons

enum : WORD {
  IDC_SUMMON_PALETTE = 1379,
  IDC_SUMMON_ENTRY = 1385,
  IDC_SUMMON_LIFE_ON = 1393,
  IDC_SUMMON_LIFE = 1394,
  IDC_SUMMON_FACTION_MODE = 1129,
  IDC_SUMMON_FACTION = 1261,
  IDC_SUMMON_ATTACK = 1160,
  IDC_SUMMON_FLOW_GROUP = 1231,
  IDC_FORMATION = 12641,
  // The first of three consecutive ids: the edits are 1041 to 1043 and their labels, from 1151,
  // are 1151 to 1153. The loops add 0 to 2 to these bases, so the ids must stay consecutive.
  IDC_FORMATION_PARAM1 = 1041,
  IDC_FORMATION_LABEL1 = 1151,
  IDC_FORMATION_TARGET = 1136,
  IDC_FORMATION_SLOT = 1484,
};
constexpr int kEditModeCommonPalette = 2;
// The spin ids are not consecutive, so they are listed instead of computed.
constexpr WORD kFormationSpins[3] = {1051, 1052, 1056};

// The controls both summons have; the character summon adds its own.
class cSummonCmdDialog : public cKindParamDialog {
 public:
  // The controls are bound straight to fields of the command's shot record, so this constructor
  // fixes the order: make the record, fill in its starting values, then bind. The item flag comes
  // as an argument because a virtual call from here would not reach the derived class.
  cSummonCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl, int item)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl), m_bItem(item) {
    if (IsInsert()) {
      // The record has to exist before Shot() is used below, since the controls keep pointers to
      // its fields.
      m_Command.NewEdShot();
      m_Command.m_Time = 1;
      // A summon holds its flow for its time, unlike the parameter kinds.
      m_Command.m_Parallel = 0;
      m_Command.m_Anime = 1;
      m_Command.m_Sound = 1;
      cEdShot& s = Shot();
      s.m_SummonEntry = 1;
      s.m_NoScore = 1;
      if (item) s.m_MirrorOffsetX = 1;
      s.m_UseRange = 1;
      // 100 tenths of a second: a new summon lives for 10 seconds, with the life switch on.
      s.m_Range = 100;
    }
    cEdShot& s = Shot();
    AddTimeBlock();
    // A common palette entry cannot refer to a stage's palette.
    const char* const* palettes = g_nEditMode == kEditModeCommonPalette ? SummonCommonPaletteNames : SummonPaletteNames;
    AddCombo<int8_t>(IDC_SUMMON_PALETTE, &s.m_SummonPalette, SharedComboRows(palettes), 0);
    // The names are filled before the entry combobox is added, so that it starts with the rows of
    // the stored palette. This also sets m_nFilledPalette, so OnCtrlChanged refills the list just
    // when the shown palette turns out to be another one.
    FillEntryNames(s.m_SummonPalette);
    AddCombo<int16_t>(IDC_SUMMON_ENTRY, &s.m_SummonEntry, &m_EntryNames, 1);
    // A summon's life (1/10 s) is kept in the shot record's range fields,
    // where the game and アレンジ read it; the shot's own life fields are not
    // a summon's.
    AddCheck(IDC_SUMMON_LIFE_ON, &s.m_UseRange);
    AddEdit<int16_t>(IDC_SUMMON_LIFE, &s.m_Range, 1, 9999, 1395, 1);
    AddCombo<int8_t>(IDC_FORMATION, &s.m_Formation, SharedComboRows(FormationNames), 0);
    // 0 to 999 is a first range; UpdateFormation narrows or widens it to the row of the shown
    // formation for the parameters that formation uses.
    for (int i = 0; i < 3; ++i) {
      AddEdit<int16_t>(static_cast<WORD>(IDC_FORMATION_PARAM1 + i), &s.m_FormationParams[i], 0, 999, kFormationSpins[i],
                       1);
      AddStatic(static_cast<WORD>(IDC_FORMATION_LABEL1 + i));
    }
    // 127 is the largest value the int8_t field can hold.
    AddEdit<int8_t>(1069, &s.m_Count, 1, 127, 1071, 1);
    AddCombo<int8_t>(1128, &s.m_Direction, SharedComboRows(DirectionNames), 0);
    AddCombo<int8_t>(IDC_FORMATION_TARGET, &s.m_AimOrigin, SharedComboRows(AimOriginNames), 0);
    AddCombo<int8_t>(IDC_FORMATION_SLOT, &s.m_AimTarget, SharedComboRows(TargetNumberNames), 0);
    AddEdit<int16_t>(1040, &s.m_OffsetX, -640, 640, 1045, 1);
    AddCheck(1053, &s.m_MirrorOffsetX);
    AddEdit<int16_t>(1048, &s.m_OffsetY, -640, 640, 1049, 1);
    AddCheck(1055, &s.m_MirrorOffsetY);
    AddAnimeCombo();
    AddSoundCombo();
    AddCheck(1435, &m_Command.m_NoSoundOffScreen);
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    // Just a real choice by the author counts as a change of formation. Without the IsInitialised
    // test, a notification during set-up could replace the stored parameters with defaults.
    if (LOWORD(wParam) == IDC_FORMATION && HIWORD(wParam) == CBN_SELCHANGE && IsInitialised()) UpdateFormation();
    RunCtrlChanged(wParam);
  }

  void OnCtrlChanged() override {
    const int palette = Choice8(IDC_SUMMON_PALETTE);
    // This method follows changes of other controls too, so the list is rebuilt only when the
    // palette differs from the one last filled. The combobox has to be given the vector again
    // after its rows have been replaced.
    if (palette != m_nFilledPalette) {
      FillEntryNames(palette);
      if (cComboCtrl<int16_t>* entry = FindCtrl(m_Combo16, IDC_SUMMON_ENTRY)) entry->SetStringVector(&m_EntryNames);
    }
    const cSummonEnables e = SummonEnables(ReadChoice());
    EnableIds({IDC_SUMMON_LIFE}, e.bLife);
    // The faction and flow group controls are added by the character summon alone, so the item
    // summon leaves them out.
    if (!m_bItem) {
      EnableIds({IDC_SUMMON_FACTION}, e.bFactionNumber);
      EnableIds({IDC_SUMMON_FLOW_GROUP}, e.bFlowGroup);
    }
    EnableIds({IDC_FORMATION_TARGET}, e.bFormationTarget);
    EnableIds({IDC_FORMATION_SLOT}, e.bTargetSlot);
  }

  // The formation's parameter labels, ranges and, when the author changed
  // the formation, defaults.
  void UpdateFormation() {
    const int formation = Choice8(IDC_FORMATION);
    // The target and slot switches are OnCtrlChanged's, which follows every
    // call of this.
    const cSummonEnables e = SummonEnables(ReadChoice());
    // m_nLaidOut is -1 on the first call, which keeps the stored parameters; once the author picks
    // another formation, the old and new numbers differ and the table's defaults are taken.
    const int reset = FormationResetsParams(m_nLaidOut, formation);
    for (int i = 0; i < 3; ++i) {
      const EffectParamDesc& p = FormationParam(formation, i);
      if (cStaticCtrl* label = FindCtrl(m_Statics, static_cast<WORD>(IDC_FORMATION_LABEL1 + i)))
        label->SetText(p.label.c_str());
      cEditValCtrl<int16_t>* edit = FindCtrl(m_Edit16, static_cast<WORD>(IDC_FORMATION_PARAM1 + i));
      if (!edit) continue;
      edit->Enable(e.abParam[i]);
      // A parameter the formation lacks keeps what it holds until the author
      // changes the formation; then it takes the table's default like the
      // others, within the new row's range (not the previous one's).
      if (!e.abParam[i] && !reset) continue;
      // The range is set first because Clamp works within it: a kept 500 becomes 360 if the new
      // row allows 0 to 360.
      edit->SetRange(p.min, p.max);
      edit->SetValue(reset ? p.def : edit->Clamp(edit->GetValue()));
    }
    // Remembered last, so that the next call compares the author's new choice with this one.
    m_nLaidOut = formation;
  }

 protected:
  void OnInitKind() override {
    // The base clamps the formation combobox first; laying out before that could use a formation
    // the list does not show.
    cKindParamDialog::OnInitKind();
    UpdateFormation();
  }

  cSummonChoice ReadChoice() {
    cSummonChoice c;
    c.bItem = m_bItem;
    c.bLifeOn = IsChecked(IDC_SUMMON_LIFE_ON);
    // For an item these two fields keep what cSummonChoice starts them with, because the controls
    // behind them do not exist.
    if (!m_bItem) {
      c.nFactionMode = Choice8(IDC_SUMMON_FACTION_MODE);
      c.bAttack = IsChecked(IDC_SUMMON_ATTACK);
    }
    c.nFormation = Choice8(IDC_FORMATION);
    c.nFormationTarget = Choice8(IDC_FORMATION_TARGET);
    return c;
  }

  // Palette 1 lists the stage's entries and any other value the common ones, from the items or the
  // characters according to m_bItem.
  void FillEntryNames(int palette) {
    m_nFilledPalette = palette;
    if (m_bItem)
      MakeItemNameList(m_EntryNames, palette == 1 ? Stage.m_PalItems : CommonPalette.m_Items);
    else
      MakeCharaNameList(m_EntryNames, palette == 1 ? Stage.m_PalCharas : CommonPalette.m_Charas);
  }

  int m_bItem = 0;
  // The formation last laid out, -1 before the first: the stored values of a
  // command stay as they are when it opens.
  int m_nLaidOut = -1;
  // The palette whose entries the entry combobox lists.
  int m_nFilledPalette = -1;
  // The entry combobox is given this vector's address, so it has to live as long as the dialog and
  // keep its place.
  std::vector<cString> m_EntryNames;
};

// The base constructor has already made and bound the shot record; these controls are bound to
// further fields of that same record and are in place before OnInitKind runs.
class cCharaSummonCmdDialog : public cSummonCmdDialog {
 public:
  cCharaSummonCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                        cCtrl* ownerCtrl)
      : cSummonCmdDialog(dialogId, parent, context, windowList, ownerCtrl, 0) {
    cEdShot& s = Shot();
    AddCombo<int8_t>(IDC_SUMMON_FACTION_MODE, &s.m_FactionMode, SharedComboRows(FactionModeNames), 0);
    AddEdit<int8_t>(IDC_SUMMON_FACTION, &s.m_Faction, 0, 8, 1262, 1);
    AddCheck(1382, &s.m_ReverseFacing);
    AddCheck(IDC_SUMMON_ATTACK, &s.m_Attack);
    AddCombo<int8_t>(IDC_SUMMON_FLOW_GROUP, &s.m_ValidFlowId, SharedComboRows(ValidFlowIdNames), 0);
    AddCheck(1381, &s.m_NoScore);
  }
};

class cItemSummonCmdDialog : public cSummonCmdDialog {
 public:
  cItemSummonCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl)
      : cSummonCmdDialog(dialogId, parent, context, windowList, ownerCtrl, 1) {}
};

// ---- Kind 16: flow operation

enum : WORD {
  IDC_FLOWOP_COND_ON = 1482,
  IDC_FLOWOP_CONDS = 1044,
  IDC_FLOWOP_INSERT = 1041,
  IDC_FLOWOP_EDIT = 1042,
  IDC_FLOWOP_DELETE = 1043,
  IDC_FLOWOP_COMBINE = 1255,
  IDC_FLOWOP_OWNER = 11174,
  IDC_FLOWOP_SCOPE = 11175,
  IDC_FLOWOP_OP = 1178,
  IDC_FLOWOP_ID = 1096,
};
constexpr int kFlowOpMaxConds = 99;
// A character's flows admit distance conditions.
constexpr int kFlowAllowsDistance = 1;

// Edits two things at once: a list of conditions in the command's condition list record, and the
// operation itself in parameter slots 0 to 3. The list is not one of the parameter dialog's
// control groups, so this class registers it, selects its first row, routes its commands and
// tracks its popup.
class cFlowOpCmdDialog : public cKindParamDialog {
 public:
  cFlowOpCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    if (IsInsert()) {
      // CondList() returns a reference that the check, list and combobox below point into, so a
      // new command needs its condition list first.
      m_Command.NewCondList();
    }
    cCondList& conds = CondList();
    AddCheck(IDC_FLOWOP_COND_ON, &conds.m_Enabled);
    m_CondList.m_Data.Set(IDC_FLOWOP_CONDS, &conds.m_Conds, &m_CondWork, nullptr, 1, CondListRowText, 0, 0,
                          kFlowOpMaxConds, 0, 1, 0);
    AddCombo<int8_t>(IDC_FLOWOP_COMBINE, &conds.m_Combine, SharedComboRows(CondCombineNames), 0);
    for (WORD id : {IDC_FLOWOP_INSERT, IDC_FLOWOP_EDIT, IDC_FLOWOP_DELETE}) AddButton(id);
    AddParamCombo(IDC_FLOWOP_OWNER, 3, FlowOpObjectNames);
    AddParamCombo(IDC_FLOWOP_SCOPE, 1, FlowOpScopeNames);
    AddParamCombo(IDC_FLOWOP_OP, 0, FlowOpNames);
    AddParamCombo(IDC_FLOWOP_ID, 2, FlowIdNames);
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    const WORD id = LOWORD(wParam), code = HIWORD(wParam);
    cListCtrl<cCond>& list = m_CondList.m_Ctrl;
    // Notifications of the list end in this branch, even those it does nothing with, and so do not
    // reach RunCtrlChanged.
    if (id == IDC_FLOWOP_CONDS) {
      if (code == LBN_SELCHANGE) list.OnSelChange();
      if (code == LBN_DBLCLK) EditCondRow(list, kFlowAllowsDistance);
    } else if (id == IDC_FLOWOP_INSERT && code == BN_CLICKED) {
      InsertCondRow(list, kFlowAllowsDistance);
    } else if (id == IDC_FLOWOP_EDIT && code == BN_CLICKED) {
      EditCondRow(list, kFlowAllowsDistance);
    } else if (id == IDC_FLOWOP_DELETE && code == BN_CLICKED) {
      // Insert, edit and delete act on the list alone; the enabling rules do not depend on its
      // rows, so RunCtrlChanged is left to the last branch.
      list.Delete(-1, 0);
    } else if (RunCondListCommand(list, wParam, kFlowAllowsDistance)) {
      list.Redraw();
    } else {
      RunCtrlChanged(wParam);
    }
    // Reached after every command the family did not take, so the list shows its selection again
    // whatever the branch above did to rows or focus.
    list.RestoreSelection();
  }

  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    const int handled = cCommandDialog::WndProc(hwnd, message, wParam, lParam);
    // The base handler runs first and may close the dialog, so the window is tested afterwards and
    // WM_CLOSE is left out. The popup is then tracked on a live list, and the base's answer is
    // returned unchanged.
    if (m_hWnd && IsInitialised() && message != WM_CLOSE) TrackListPopup(*this, m_CondList.m_Ctrl);
    return handled;
  }

  void OnCtrlChanged() override {
    const cFlowOpEnables e =
        FlowOpEnables(IsChecked(IDC_FLOWOP_COND_ON), ComboValue(IDC_FLOWOP_OWNER), ComboValue(IDC_FLOWOP_SCOPE));
    EnableIds({IDC_FLOWOP_CONDS, IDC_FLOWOP_COMBINE, IDC_FLOWOP_INSERT, IDC_FLOWOP_EDIT, IDC_FLOWOP_DELETE}, e.bConds);
    // A negative value leaves the scope as the author set it. A forced scope is written to the
    // combobox, so it is also what OK stores, even if the combobox is then disabled.
    if (e.nForceScope >= 0)
      if (cComboCtrl<int32_t>* scope = FindCtrl(m_Combo32, IDC_FLOWOP_SCOPE)) scope->SetCurSelByData(e.nForceScope);
    EnableIds({IDC_FLOWOP_SCOPE}, e.bScope);
    EnableIds({IDC_FLOWOP_ID}, e.bId);
  }

 protected:
  void RegisterKindCtrls() override {
    // The list is registered after the base's controls, and its command ids are set here so that
    // RunCondListCommand can serve it.
    cKindParamDialog::RegisterKindCtrls();
    RegisterCtrl(m_CondList);
    cListCtrl<cCond>& list = m_CondList.m_Ctrl;
    list.SetCommandIds(IDA_LIST1_INSERT, IDM_LIST1_INSERT, LIST_MODE_INSERT, 1);
  }
  void OnInitKind() override {
    cKindParamDialog::OnInitKind();
    // Comes after the base's pass, so the dialog opens with the first condition selected and edit
    // and delete have a row to act on.
    m_CondList.m_Ctrl.SelectOnly(0, 1);
  }

  cCheckedVector<cCond> m_CondWork;
  cListGroup<cCond> m_CondList;
};

// ---- Kind 17: stage clear

enum : WORD {
  IDC_CLEAR_MODE = 1313,
  IDC_CLEAR_NUMBER = 1314,
  IDC_CLEAR_PATH = 1247,
  IDC_CLEAR_BROWSE = 1248,
  IDC_CLEAR_FORCE_START = 1438,
  IDC_CLEAR_WORLD = 1437,
};
constexpr int kStagePathLength = 260;

// Slots 0 to 8 have one control each, in three groups that the rules switch separately: the stage
// by number or by path, the start position (6 to 8) and the world position (3 and 4). A group that
// is switched off stays bound to its slots, so its values are kept.
class cStageClearCmdDialog : public cKindParamDialog {
 public:
  cStageClearCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    if (IsInsert()) {
      // A new stage clear holds its flow. Slot 1, the stage number, starts at 1 because its edit
      // takes 1 to 99.
      m_Command.m_Parallel = 0;
      *Param(1) = 1;
      *Param(8) = 1;
    }
    AddParamCombo(IDC_CLEAR_MODE, 0, StageClearNames);
    AddParamEdit(IDC_CLEAR_NUMBER, 1, 1, 99, 1315);
    AddString(IDC_CLEAR_PATH, &m_Command.m_Text, kStagePathLength, 0);
    AddButton(IDC_CLEAR_BROWSE);
    AddParamCheck(IDC_CLEAR_FORCE_START, 5);
    AddParamEdit(1320, 6, 0, 999, 1321);
    AddParamEdit(1322, 7, 0, 999, 1323);
    AddParamCombo(1324, 8, ClearFacingNames);
    AddParamCheck(IDC_CLEAR_WORLD, 2);
    AddParamEdit(1316, 3, 0, 999, 1317);
    AddParamEdit(1318, 4, 0, 999, 1319);
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    // No return here: the rules run after the chooser as well, whether or not a stage was chosen.
    if (LOWORD(wParam) == IDC_CLEAR_BROWSE && HIWORD(wParam) == BN_CLICKED) ChooseStage();
    RunCtrlChanged(wParam);
  }

  void OnCtrlChanged() override {
    const cStageClearEnables e =
        StageClearEnables(ComboValue(IDC_CLEAR_MODE), IsChecked(IDC_CLEAR_FORCE_START), IsChecked(IDC_CLEAR_WORLD));
    EnableIds({IDC_CLEAR_NUMBER}, e.bNumber);
    EnableIds({IDC_CLEAR_PATH, IDC_CLEAR_BROWSE}, e.bPath);
    EnableIds({1320, 1322, 1324}, e.bStartPos);
    EnableIds({1316, 1318}, e.bWorldPos);
  }

 private:
  // A stage chosen in the file chooser, as a path relative to the project;
  // the text reaches the command at OK.
  void ChooseStage() {
    // The file dialog reads pairs of texts, each ended by a null, up to an empty one. The
    // literal's own closing null supplies that last terminator, so the \0 written at the end must
    // stay.
    static const char kFilter[] = "StageFile ( *.mapq_* )\0*.mapq_???\0";
    std::string path;
    // A cancelled chooser leaves the path text untouched.
    if (!ChooseProjectFile(m_hWnd, "data\\mapq", "ステージファイルの選択", kFilter, nullptr, &path)) return;
    if (cStringCtrl* text = FindCtrl(m_Strings, IDC_CLEAR_PATH)) text->SetText(path);
  }
};

// ---- Kind 18: game wait

class cGameWaitCmdDialog : public cKindParamDialog {
 public:
  cGameWaitCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                     cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // A new wait holds its flow, since its parallel flag is 0, and starts at 20, within the edit's
    // 0 to 999.
    if (IsInsert()) {
      m_Command.m_Parallel = 0;
      *Param(0) = 20;
    }
    AddParamEdit(IDC_CMD_TIME, 0, 0, 999, IDC_CMD_TIME_SPIN);
  }
};

// ---- Kind 19: message

enum : WORD {
  IDC_MSG_TEXT = 1002,
  IDC_MSG_SHOW_VARS = 1235,
  IDC_MSG_AUTO_UPDATE = 1236,
  IDC_MSG_INTERVAL = 1115,
  IDC_MSG_COMMON_VAR = 1046,
  IDC_MSG_RENAME_COMMON = 1378,
  IDC_MSG_STAGE_VAR = 1050,
  IDC_MSG_RENAME_STAGE = 1051,
  IDC_MSG_WINDOW = 1238,
  IDC_MSG_ERASE = 1237,
  IDC_MSG_USE_ID = 1457,
  IDC_MSG_ID = 1458,
  IDC_MSG_POS = 1232,
  IDC_MSG_X = 1206,
  IDC_MSG_Y = 1210,
  IDC_MSG_OFFSET_X = 1040,
  IDC_MSG_OFFSET_Y = 1048,
  IDC_MSG_FIT = 1234,
  IDC_MSG_FOLLOW = 1456,
  IDC_MSG_TIME_MODE = 1233,
  IDC_MSG_TIME = 1113,
  IDC_MSG_INSTANT = 1239,
  IDC_MSG_PAUSE = 1231,
};
// Named because two places rely on it: the pause check is bound to this slot and OnStored reads it
// back to set the parallel flag.
constexpr int kMessageParamPause = 8;
constexpr int kMessageLineLength = 39;
constexpr int kMessageLines = 29;

class cMessageCmdDialog : public cKindParamDialog {
 public:
  cMessageCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // The zeroing covers slots 0 to 17 and has to come before the single values. Time (7) and
    // interval (16) need at least 1 for their edits; fit (5), pause (8) and window (14) start
    // checked.
    if (IsInsert()) {
      m_Command.m_Parallel = 0;
      m_Command.m_Text.clear();
      for (int i = 0; i < 18; ++i) *Param(i) = 0;
      *Param(5) = 1;
      *Param(7) = 30;
      *Param(8) = 1;
      *Param(14) = 1;
      *Param(16) = 1;
    }
    m_Strings.emplace_back();
    // The entry is added by hand because the text needs the multi-line form with its limits of 39
    // to a line and 29 lines, together at most 1131 without line breaks.
    m_Strings.back().m_Data.SetMultiLine(IDC_MSG_TEXT, &m_Command.m_Text, 1, kMessageLineLength, kMessageLines);
    AddParamCheck(IDC_MSG_SHOW_VARS, 9);
    AddParamCheck(IDC_MSG_AUTO_UPDATE, 11);
    AddParamEdit(IDC_MSG_INTERVAL, 16, 1, 9999, 1116);
    MakeVarNameList(m_CommonVarRows, CommonVarNames);
    MakeVarNameList(m_StageVarRows, Stage.m_VarNames);
    // Both variable comboboxes are bound to members of the dialog, not to the command: they pick
    // the variable to rename, and the choice is not stored with the message.
    AddCombo<int16_t>(IDC_MSG_COMMON_VAR, &m_nCommonVar, &m_CommonVarRows, 1);
    AddCombo<int16_t>(IDC_MSG_STAGE_VAR, &m_nStageVar, &m_StageVarRows, 1);
    AddButton(IDC_MSG_RENAME_COMMON);
    AddButton(IDC_MSG_RENAME_STAGE);
    AddParamCheck(IDC_MSG_WINDOW, 14);
    AddParamCheck(IDC_MSG_ERASE, 15);
    AddParamCheck(IDC_MSG_USE_ID, 12);
    AddParamEdit(IDC_MSG_ID, 13, 0, 999, 1459);
    AddParamCombo(IDC_MSG_POS, 0, MessagePosNames);
    AddParamEdit(IDC_MSG_X, 1, 0, 20, 1207);
    AddParamEdit(IDC_MSG_Y, 2, 0, 15, 1211);
    AddParamEdit(IDC_MSG_OFFSET_X, 3, -999, 999, 1045);
    AddParamEdit(IDC_MSG_OFFSET_Y, 4, -999, 999, 1049);
    AddParamCheck(IDC_MSG_FIT, 5);
    AddParamCheck(IDC_MSG_FOLLOW, 10);
    AddParamCombo(IDC_MSG_TIME_MODE, 6, MessageTimeNames);
    AddParamEdit(IDC_MSG_TIME, 7, 1, 9999, IDC_CMD_TIME_SPIN);
    AddParamCheck(IDC_MSG_INSTANT, 17);
    AddParamCheck(IDC_MSG_PAUSE, kMessageParamPause);
  }

  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MSG_RENAME_COMMON)
      Rename(IDC_MSG_COMMON_VAR, 0);
    else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_MSG_RENAME_STAGE)
      Rename(IDC_MSG_STAGE_VAR, 1);
    // Runs after a rename too, so both buttons pass through the same rules as any other control.
    RunCtrlChanged(wParam);
  }

  void OnCtrlChanged() override {
    // The shown state is gathered first and judged in one call, so the answers below agree with
    // one another even though pause and time are then overwritten.
    cMessageChoice c;
    c.bErase = IsChecked(IDC_MSG_ERASE);
    c.bShowVars = IsChecked(IDC_MSG_SHOW_VARS);
    c.bAutoUpdate = IsChecked(IDC_MSG_AUTO_UPDATE);
    c.nPos = ComboValue(IDC_MSG_POS);
    c.nTimeMode = ComboValue(IDC_MSG_TIME_MODE);
    c.bInstant = IsChecked(IDC_MSG_INSTANT);
    c.bUseId = IsChecked(IDC_MSG_USE_ID);
    const cMessageEnables e = MessageEnables(c);
    // Setting an edit's text raises a change notification just as typing does; the bracket marks
    // these writes as the program's own.
    BeginProgramWrite();
    // Negative answers mean "leave it alone", since 0 is a real value for the check.
    if (e.nSetPause >= 0) SetChecked(IDC_MSG_PAUSE, e.nSetPause);
    if (e.nSetTime >= 0)
      if (cEditValCtrl<int32_t>* time = FindCtrl(m_Edit32, IDC_MSG_TIME)) time->SetValue(e.nSetTime);
    EndProgramWrite();
    EnableIds({IDC_MSG_TEXT}, e.bText);
    EnableIds({IDC_MSG_SHOW_VARS}, e.bShowVars);
    EnableIds({IDC_MSG_AUTO_UPDATE}, e.bAutoUpdate);
    EnableIds({IDC_MSG_INTERVAL}, e.bInterval);
    EnableIds({IDC_MSG_WINDOW}, e.bWindow);
    EnableIds({IDC_MSG_POS}, e.bPos);
    EnableIds({IDC_MSG_X, IDC_MSG_Y}, e.bCoords);
    EnableIds({IDC_MSG_OFFSET_X, IDC_MSG_OFFSET_Y}, e.bOffsets);
    EnableIds({IDC_MSG_FIT}, e.bFit);
    EnableIds({IDC_MSG_FOLLOW}, e.bFollow);
    EnableIds({IDC_MSG_TIME_MODE}, e.bTimeMode);
    EnableIds({IDC_MSG_TIME}, e.bTime);
    EnableIds({IDC_MSG_INSTANT}, e.bInstant);
    EnableIds({IDC_MSG_PAUSE}, e.bPause);
    EnableIds({IDC_MSG_ID}, e.bId);
  }

 protected:
  // Reads the stored slot rather than the control, so it depends on the parameters having been
  // written back already.
  void OnStored() override { m_Command.m_Parallel = static_cast<int8_t>(MessageParallel(*Param(kMessageParamPause))); }

 private:
  // The name of the variable a combobox shows, through the string input.
  void Rename(WORD comboId, int scope) {
    cComboCtrl<int16_t>* combo = FindCtrl(m_Combo16, comboId);
    // Without a combobox, or when RenameVariable returns 0, the rows stay as they are.
    if (!combo || !RenameVariable(scope, combo->GetCurData(), combo)) return;
    std::vector<cString>& rows = scope == 0 ? m_CommonVarRows : m_StageVarRows;
    // The whole list is rebuilt from the renamed table and handed over again, because the combobox
    // shows texts made from the old names. Scope 0 is the common variables, 1 the stage's.
    MakeVarNameList(rows, scope == 0 ? CommonVarNames : Stage.m_VarNames);
    combo->SetStringVector(&rows);
  }

  int16_t m_nCommonVar = 1;
  int16_t m_nStageVar = 1;
  // The comboboxes are given the addresses of these vectors, so they have to last as long as the
  // dialog.
  std::vector<cString> m_CommonVarRows, m_StageVarRows;
};

// ---- Kind 20: warp

enum : WORD {
  IDC_WARP_MODE = 1127,
  IDC_WARP_COORD_TYPE = 1129,
  IDC_WARP_FLIP_X = 1144,
  IDC_WARP_FLIP_Y = 1145,
};

// A warp goes either by direction and distance or to coordinates, and both sets of fields sit in
// one move record. The rules just disable the set not in use; its fields stay bound and keep their
// values.
class cWarpCmdDialog : public cKindParamDialog {
 public:
  cWarpCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    if (IsInsert()) {
      // Made before Move() is called, since the controls below point into this record.
      m_Command.NewEdMove();
      m_Command.GetMove()->m_Distance = 2;
      m_Command.GetMove()->m_MirrorX = 0;
    }
    cEdMove& m = Move();
    AddCombo<int8_t>(IDC_WARP_MODE, &m.m_DirMode, SharedComboRows(WarpDirModeNames), 0);
    AddCombo<int8_t>(1128, &m.m_Direction, SharedComboRows(DirectionNames), 0);
    AddEdit<int16_t>(1122, &m.m_Distance, 0, 64, 1123, 1);
    AddEdit<int16_t>(11240, &m.m_DistancePerClone, -40, 40, 11270, 1);
    AddCombo<int8_t>(IDC_WARP_COORD_TYPE, &m.m_TargetMode, SharedComboRows(WarpCoordNames), 0);
    AddEdit<int16_t>(1135, &m.m_TargetXBl, -640, 640, 1136, 1);
    AddEdit<int16_t>(1137, &m.m_TargetXDot, -640, 640, 1138, 1);
    AddCheck(IDC_WARP_FLIP_X, &m.m_MirrorX);
    AddEdit<int16_t>(1388, &m.m_TargetYBl, -640, 640, 1389, 1);
    AddEdit<int16_t>(1390, &m.m_TargetYDot, -640, 640, 1391, 1);
    AddCheck(IDC_WARP_FLIP_Y, &m.m_MirrorY);
  }

  void OnCtrlChanged() override {
    const cWarpEnables e = WarpEnables(Choice8(IDC_WARP_MODE), Choice8(IDC_WARP_COORD_TYPE));
    EnableIds({1128, 1122, 11240}, e.bByDirection);
    EnableIds({IDC_WARP_COORD_TYPE, 1135, 1137, 1388, 1390}, e.bByCoords);
    // The flips are cleared in the controls and not merely disabled, because a disabled check
    // would keep its mark.
    if (e.bClearFlips) {
      SetChecked(IDC_WARP_FLIP_X, 0);
      SetChecked(IDC_WARP_FLIP_Y, 0);
    }
    EnableIds({IDC_WARP_FLIP_X, IDC_WARP_FLIP_Y}, e.bFlips);
  }
};

// ---- Kind 21: target

enum : WORD {
  // In the warp dialog 1390 and 1391 are a coordinate edit and its spin; the two are separate
  // windows, so the shared numbers do not clash.
  IDC_TARGET_CHOICE = 1390,
  IDC_TARGET_RANGE = 1391,
  IDC_TARGET_FACTION = 1261,
  IDC_TARGET_ALL_FACTIONS = 1397,
  IDC_TARGET_USE_ID = 1395,
  IDC_TARGET_ID = 1263,
  IDC_TARGET_USE_VAR = 1398,
};

// Slots 0 to 15 have one control each. The choice in slot 1 and three checks (all factions, use
// id, use variable) decide which of the other filters can be edited.
class cTargetCmdDialog : public cKindParamDialog {
 public:
  cTargetCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cKindParamDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // Slots 5 and 7 are the checks 1392 and 1396, which therefore start checked; slot 12 is the
    // variable combobox, started at 1.
    if (IsInsert()) {
      *Param(5) = 1;
      *Param(7) = 1;
      *Param(12) = 1;
    }
    AddParamCombo(1483, 0, TargetNumberNames);
    AddParamCombo(IDC_TARGET_CHOICE, 1, TargetChoiceNames);
    AddParamCombo(IDC_TARGET_RANGE, 4, TargetRangeNames);
    AddParamEdit(IDC_TARGET_FACTION, 2, 0, 7, 1262);
    AddParamCheck(IDC_TARGET_ALL_FACTIONS, 3);
    AddParamCheck(IDC_TARGET_USE_ID, 9);
    AddParamEdit(IDC_TARGET_ID, 10, 0, 99, 1264);
    AddParamCheck(IDC_TARGET_USE_VAR, 11);
    AddParamCombo(1429, 12, CharaVarNames, 1);
    AddParamEdit(1477, 13, -999999, 999999, 1478);
    AddParamCombo(1479, 14, CompareNames);
    // Slots 5 to 8 do not follow the order of the ids: 1396 belongs to slot 7 and 1394 to slot 8.
    AddParamCheck(1392, 5);
    AddParamCheck(1393, 6);
    AddParamCheck(1396, 7);
    AddParamCheck(1394, 8);
    AddParamCombo(1399, 15, NoTargetNames);
  }

  void OnCtrlChanged() override {
    const cTargetEnables e = TargetEnables(ComboValue(IDC_TARGET_CHOICE), IsChecked(IDC_TARGET_ALL_FACTIONS),
                                           IsChecked(IDC_TARGET_USE_ID), IsChecked(IDC_TARGET_USE_VAR));
    EnableIds({IDC_TARGET_RANGE}, e.bRange);
    // One flag opens the filter checks together, while the faction, id and variable condition have
    // flags of their own, because each also depends on its check.
    EnableIds({IDC_TARGET_ALL_FACTIONS, IDC_TARGET_USE_ID, IDC_TARGET_USE_VAR, 1392, 1393, 1396, 1394}, e.bFilters);
    EnableIds({IDC_TARGET_FACTION}, e.bFaction);
    EnableIds({IDC_TARGET_ID}, e.bCharaId);
    EnableIds({1429, 1477, 1479}, e.bVarCond);
  }
};

// One array initialiser registers the eight dialogs, in this order, while the program's statics
// are set up. The results are not read; a new kind in this group needs its line here to be
// openable.
[[maybe_unused]] const int kRegistered[] = {
    RegisterCommandDialog(0, CMD_CHARA_SUMMON, &OpenCommandDialog<cCharaSummonCmdDialog>),
    RegisterCommandDialog(0, CMD_ITEM_SUMMON, &OpenCommandDialog<cItemSummonCmdDialog>),
    RegisterCommandDialog(0, CMD_FLOW_OP, &OpenCommandDialog<cFlowOpCmdDialog>),
    RegisterCommandDialog(0, CMD_STAGE_CLEAR, &OpenCommandDialog<cStageClearCmdDialog>),
    RegisterCommandDialog(0, CMD_GAME_WAIT, &OpenCommandDialog<cGameWaitCmdDialog>),
    RegisterCommandDialog(0, CMD_MESSAGE, &OpenCommandDialog<cMessageCmdDialog>),
    RegisterCommandDialog(0, CMD_WARP, &OpenCommandDialog<cWarpCmdDialog>),
    RegisterCommandDialog(0, CMD_TARGET, &OpenCommandDialog<cTargetCmdDialog>),
};

}  // namespace
