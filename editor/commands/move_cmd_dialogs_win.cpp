// Kinds 2 to 10: the movement dialogs (straight, ground turn-back, circle,
// charge, homing, off-screen escape), the stop of movement, the change of
// facing and the jump. Their rules are in move_rules.h; these classes bind
// the controls and apply the rules.
#include <vector>

#include "datamodel/flow.h"
#include "datamodel/move.h"
#include "editor/commands/cmd_ctrl_states_win.h"
#include "editor/commands/command_dialog_win.h"
#include "editor/commands/move_rules.h"
#include "editor/toolkit/combo_rules.h"

namespace {

// What every movement dialog shares: the blocks of controls, reading the
// rules' inputs from the controls, applying the rules, the check at OK.
class cMoveCmdDialog : public cCommandDialog {
 public:
  cMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    if (IsInsert()) SetNewMoveCommand(m_Command);
  }

  void OnCtrlChanged() override {
    const MOVECTRLVALUES v = ReadValues();
    ApplyCtrlStates(*this, MoveCtrlStates(v));
    if (HasSpeedBlock(v.nKind) && v.nSetMode == MOVESET_SPEED_DISTANCE)
      if (cStaticCtrl* ratio = FindCtrl(m_Statics, IDC_MOVE_RATIO))
        ratio->SetText(MoveRatioText(MoveDistanceRatio(v.nDistance, v.nSpeed, v.nUnit)).c_str());
  }

 protected:
  int CheckOk() override {
    if (MoveOkAllowed(ReadValues())) return 1;
    ErrorBox(kMoveRatioError);
    return 0;
  }

  // The time, the setting type, speed and distance with the ratio's statics.
  void AddSpeedBlock() {
    cEdMove& m = Move();
    AddTimeBlock();
    AddCombo<int8_t>(IDC_MOVE_SET_MODE, &m.m_SetMode, SharedComboRows(MoveSetModeNames), 0);
    AddEdit<int16_t>(IDC_MOVE_SPEED, &m.m_Speed, -200, 200, 1119, 1);
    AddEdit<int16_t>(IDC_MOVE_SPEED_CLONE, &m.m_SpeedPerClone, -200, 200, 1121, 1);
    AddEdit<int16_t>(IDC_MOVE_DISTANCE, &m.m_Distance, 1, 64, 1123, 1);
    AddEdit<int16_t>(IDC_MOVE_DISTANCE_CLONE, &m.m_DistancePerClone, -40, 40, 11270, 1);
    AddCombo<int8_t>(IDC_MOVE_UNIT, &m.m_DistanceUnit, SharedComboRows(DistanceUnitNames), 0);
    AddStatic(IDC_MOVE_RATIO);
    AddStatic(IDC_MOVE_RATIO_NOTE);
    AddInertiaBlock();
  }
  void AddInertiaBlock() {
    cEdMove& m = Move();
    AddCheck(IDC_MOVE_INERTIA, &m.m_Inertia);
    AddEdit<int16_t>(IDC_MOVE_MAX_SPEED, &m.m_MaxSpeed, 0, 200, 1140, 1);
    AddEdit<double>(IDC_MOVE_TURN_FACTOR, &m.m_TurnFactor, 0.0, 9.9, 1142, 0.1);
  }
  void AddMoveAnimeBlock() {
    AddCheck(IDC_MOVE_NO_ANIME, &Move().m_NoMoveAnime);
    AddAnimeCombo();
  }
  // The target and its offsets, of the charge and the homing.
  void AddTargetOffsets() {
    cEdMove& m = Move();
    AddCombo<int8_t>(1483, &m.m_Target, SharedComboRows(TargetNumberNames), 0);
    AddTargetXY();
  }
  void AddTargetXY() {
    cEdMove& m = Move();
    AddEdit<int16_t>(IDC_MOVE_TARGET_X, &m.m_TargetXBl, -640, 640, 1136, 1);
    AddEdit<int16_t>(IDC_MOVE_TARGET_X_DOT, &m.m_TargetXDot, -640, 640, 1138, 1);
    AddCheck(IDC_MOVE_MIRROR_X, &m.m_MirrorX);
    AddEdit<int16_t>(IDC_MOVE_TARGET_Y, &m.m_TargetYBl, -640, 640, 1389, 1);
    AddEdit<int16_t>(IDC_MOVE_TARGET_Y_DOT, &m.m_TargetYDot, -640, 640, 1391, 1);
    AddCheck(IDC_MOVE_MIRROR_Y, &m.m_MirrorY);
  }
  void AddAngle() {
    cEdMove& m = Move();
    AddEdit<int16_t>(1130, &m.m_Angle, -7200, 7200, 1132, 1);
    AddEdit<int16_t>(1133, &m.m_AnglePerClone, -7200, 7200, 1134, 1);
    AddCheck(IDC_MOVE_MIRROR_ROTATION, &m.m_MirrorRotation);
  }

  // The switches that keep the character where it is on either axis and
  // keep its facing; the straight move's template numbers the first 1396.
  void AddHoldChecks(WORD noMoveXId = 1146) {
    cEdMove& m = Move();
    AddCheck(noMoveXId, &m.m_NoMoveX);
    AddCheck(1148, &m.m_NoMoveY);
    AddCheck(1399, &m.m_KeepFacing);
  }

  int EditValue(WORD id) {
    cEditValCtrl<int16_t>* edit = FindCtrl(m_Edit16, id);
    return edit ? edit->GetValue() : 0;
  }

 private:
  MOVECTRLVALUES ReadValues() {
    MOVECTRLVALUES v;
    v.nKind = Kind();
    if (HasSpeedBlock(v.nKind)) {
      v.nSetMode = Item(IDC_MOVE_SET_MODE);
      v.nSpeed = EditValue(IDC_MOVE_SPEED);
      v.nDistance = EditValue(IDC_MOVE_DISTANCE);
      v.nUnit = Item(IDC_MOVE_UNIT);
      v.bInertia = Item(IDC_MOVE_INERTIA);
    }
    if (v.nKind == CMD_CIRCLE_MOVE) v.nSetMode = Item(IDC_MOVE_SET_MODE);
    if (HasMoveAnimeBlock(v.nKind)) v.bNoMoveAnime = Item(IDC_MOVE_NO_ANIME);
    if (v.nKind == CMD_LINE_MOVE) {
      v.nDirMode = Item(IDC_MOVE_DIR_MODE);
      v.nDirection = Item(IDC_MOVE_DIRECTION);
      v.nTargetType = Item(IDC_MOVE_TARGET_TYPE);
      v.bUseTargetX = Item(IDC_MOVE_USE_X);
      v.bUseTargetY = Item(IDC_MOVE_USE_Y);
    }
    if (v.nKind == CMD_JUMP) v.nJumpType = Item(IDC_JUMP_TYPE);
    return v;
  }

};

// Kind 2, "直線移動" (dialog 208): a direction, or a target point.
class cLineMoveCmdDialog : public cMoveCmdDialog {
 public:
  cLineMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                     cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdMove& m = Move();
    AddSpeedBlock();
    AddMoveAnimeBlock();
    AddCombo<int8_t>(IDC_MOVE_DIR_MODE, &m.m_DirMode, SharedComboRows(MoveDirModeNames), 0);
    AddCombo<int8_t>(IDC_MOVE_DIRECTION, &m.m_Direction, SharedComboRows(DirectionNames), 0);
    AddCheck(IDC_MOVE_REVERSE, &m.m_ReverseOnTurn);
    AddCombo<int8_t>(IDC_MOVE_TARGET_TYPE, &m.m_TargetMode, SharedComboRows(TargetCoordNames), 0);
    AddCheck(IDC_MOVE_USE_X, &m.m_UseTargetX);
    AddCheck(IDC_MOVE_USE_Y, &m.m_UseTargetY);
    AddTargetXY();
    AddCheck(IDC_MOVE_UNTIL_TARGET, &m.m_UntilTarget);
    AddCheck(IDC_MOVE_NO_JITTER, &m.m_NoJitter);
    AddAngle();
    AddHoldChecks(1396);
  }
};

// Kind 3, "地上折り返し移動" (dialog 259), and kind 7, "画面外回避移動"
// (dialog 262), which adds a direction and the facing switch.
class cGroundMoveCmdDialog : public cMoveCmdDialog {
 public:
  cGroundMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddSpeedBlock();
    AddMoveAnimeBlock();
  }
};

class cAvoidMoveCmdDialog : public cMoveCmdDialog {
 public:
  cAvoidMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                      cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdMove& m = Move();
    AddSpeedBlock();
    AddMoveAnimeBlock();
    AddCombo<int8_t>(IDC_MOVE_DIRECTION, &m.m_Direction, SharedComboRows(DirectionNames), 0);
    AddCheck(1399, &m.m_KeepFacing);
  }
};

// Kind 4, "円移動" (dialog 260): the speed is degrees per step, the distance
// the end angle and the extra value the radius.
class cCircleMoveCmdDialog : public cMoveCmdDialog {
 public:
  cCircleMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdMove& m = Move();
    AddTimeBlock();
    AddMoveAnimeBlock();
    AddCombo<int8_t>(IDC_MOVE_SET_MODE, &m.m_SetMode, SharedComboRows(CircleSetModeNames), 0);
    AddEdit<int16_t>(IDC_MOVE_SPEED, &m.m_Speed, -180, 180, 1119, 1);
    AddEdit<int16_t>(IDC_MOVE_SPEED_CLONE, &m.m_SpeedPerClone, -180, 180, 1121, 1);
    AddEdit<int16_t>(1382, &m.m_Angle, -7200, 7200, 1383, 1);
    AddEdit<int16_t>(1384, &m.m_AnglePerClone, -7200, 7200, 1385, 1);
    AddEdit<int16_t>(1124, &m.m_Distance, -7200, 7200, 1125, 1);
    AddEdit<int16_t>(11241, &m.m_DistancePerClone, -7200, 7200, 11271, 1);
    AddEdit<int16_t>(1183, &m.m_Homing, 0, 20, 1184, 1);
    AddEdit<int16_t>(1386, &m.m_HomingPerClone, -20, 20, 1387, 1);
    AddCombo<int8_t>(1264, &m.m_Direction, SharedComboRows(TurnModeNames), 0);
    AddCheck(1144, &m.m_MirrorX);
    AddCheck(1145, &m.m_MirrorY);
    AddHoldChecks();
  }
};

// Kind 5, "突撃移動" (dialog 261): towards a target, with offsets and an angle.
class cRushMoveCmdDialog : public cMoveCmdDialog {
 public:
  cRushMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                     cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddSpeedBlock();
    AddMoveAnimeBlock();
    AddTargetOffsets();
    AddAngle();
    AddHoldChecks();
  }
};

// Kind 6, "誘導移動" (dialog 214): homing on a target, with an inaccuracy.
class cHomingMoveCmdDialog : public cMoveCmdDialog {
 public:
  cHomingMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                       cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    cEdMove& m = Move();
    AddSpeedBlock();
    AddMoveAnimeBlock();
    AddTargetOffsets();
    AddEdit<int16_t>(1169, &m.m_Homing, 0, 10, 1170, 1);
    AddEdit<int16_t>(1171, &m.m_HomingPerClone, 0, 10, 1172, 1);
    AddCheck(IDC_MOVE_NO_JITTER, &m.m_NoJitter);
    AddHoldChecks();
  }
};

// Kind 8, "移動の無効化" (dialog 273): the time block only. A class of its
// own rather than kind 7's: its template has none of kind 7's movement
// controls, and the kind uses no movement record, so OK writes none.
class cStopMoveCmdDialog : public cCommandDialog {
 public:
  cStopMoveCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                     cCtrl* ownerCtrl)
      : cCommandDialog(dialogId, parent, 1, context, windowList, ownerCtrl, 1) {
    if (IsInsert()) SetNewMoveCommand(m_Command);
    AddTimeBlock();
  }
};

// Kind 9, "向き変更" (dialog 263): the facing, an animation and a sound.
class cTurnCmdDialog : public cMoveCmdDialog {
 public:
  cTurnCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddTimeBlock();
    AddCombo<int32_t>(1127, Param(0), SharedComboRows(FaceNames), 0);
    AddAnimeCombo();
    AddSoundCombo();
  }
};

// Kind 10, "ジャンプ" (dialog 243): the jump type and its heights; the
// command runs in parallel, without a control for it.
class cJumpCmdDialog : public cMoveCmdDialog {
 public:
  cJumpCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cMoveCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddCombo<int32_t>(IDC_JUMP_TYPE, Param(0), SharedComboRows(JumpHeightModeNames), 0);
    AddEdit<int32_t>(IDC_JUMP_MAX_SPEED, Param(1), 0, 200, 1310, 1);
    AddEdit<int32_t>(IDC_JUMP_MAX_HEIGHT, Param(2), 1, 20, 1306, 1);
    AddEdit<int32_t>(IDC_JUMP_MIN_SPEED, Param(3), 0, 200, 1312, 1);
    AddEdit<int32_t>(IDC_JUMP_MIN_HEIGHT, Param(4), 1, 20, 1308, 1);
    AddAnimeCombo();
    AddSoundCombo();
    AddCheck(1435, &m_Command.m_NoSoundOffScreen);
  }
};

[[maybe_unused]] const int kRegistered[] = {
    RegisterCommandDialog(0, CMD_LINE_MOVE, &OpenCommandDialog<cLineMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_GROUND_MOVE, &OpenCommandDialog<cGroundMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_CIRCLE_MOVE, &OpenCommandDialog<cCircleMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_CHARGE_MOVE, &OpenCommandDialog<cRushMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_HOMING_MOVE, &OpenCommandDialog<cHomingMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_ESCAPE_MOVE, &OpenCommandDialog<cAvoidMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_STOP_MOVE, &OpenCommandDialog<cStopMoveCmdDialog>),
    RegisterCommandDialog(0, CMD_FACE, &OpenCommandDialog<cTurnCmdDialog>),
    RegisterCommandDialog(0, CMD_JUMP, &OpenCommandDialog<cJumpCmdDialog>),
};

}  // namespace
