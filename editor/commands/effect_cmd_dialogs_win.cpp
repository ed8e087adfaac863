// Kinds 29 "エフェクトの実行" (dialog 234), 30 "キャラエフェクトの実行" (213),
// 31 "画面エフェクトの実行" (231), 32 "ピクチャーの表示" (233), 33 "画面の色を
// 変更" (238) and 34 "背景の変更" (240): what the screen shows.
#include "datamodel/database.h"
#include "datamodel/option_lists.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/commands/show_cmd_rules.h"

namespace {

// Ids that the effect and picture dialogs share.
enum : WORD {
  // These ids are unique only within one dialog: 1208 is the scale here but the flash count in the
  // screen colour dialog below.
  kPosition = 1232,
  kX = 1206,
  kY = 1210,
  kShiftX = 1040,
  kShiftY = 1048,
  kScale = 1208,
  kPause = 1231,
};

// Each Add call ties a control id to a parameter slot, its second argument, and that slot is what
// links the dialog to the stored command. Slot 7 is used twice, by the pause check in the
// constructor and by OnStored, so the two have to change together.
class cEffectCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kEffect = 1230 };
  cEffectCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // Slot 6 is the scale, whose edit takes 1 to 1000: a start of 0 would lie outside that range,
    // 100 lies inside.
    NewDefault(0, 1);
    NewDefault(6, 100);
    AddParamNameCombo(kEffect, 0, Database.m_Effect, "エフェクトの消去", 0, 0);
    AddParamCombo(kPosition, 1, EffectPosNames);
    AddParamEdit(kX, 2, 0, 511, 1207);
    AddParamEdit(kY, 3, 0, 511, 1211);
    AddParamEdit(kShiftX, 4, -999, 999, 1045);
    AddParamEdit(kShiftY, 5, -999, 999, 1049);
    AddParamEdit(kScale, 6, 1, 1000, 1209);
    AddParamCheck(kPause, 7);
  }
  // The rules get the choices now shown, not the stored parameters, since the author may not have
  // pressed OK yet. The coordinates have a flag of their own, so a position choice can close kX
  // and kY while the shifts stay open.
  void OnCtrlChanged() override {
    const cEffectCmdEnables e = EffectCmdEnables(ComboValue(kEffect), ComboValue(kPosition));
    EnableIds({kPosition, kShiftX, kShiftY, kScale, kPause}, e.bPlacement);
    EnableIds({kX, kY}, e.bCoordinates);
  }

 protected:
  // A paused effect holds the flow until it ends.
  void OnStored() override { m_Command.m_Parallel = *Param(7) ? 0 : 1; }
};

// "キャラエフェクトの実行" and "画面エフェクトの実行": an effect of a table,
// its run type and its looping.
class cRunEffectCmdDialog : public cParamCmdDialog {
 protected:
  // The table's element type is deduced from the argument, so one constructor serves both effect
  // tables without the class being a template. Slots 0 to 2 mean the same in both dialogs; the
  // derived classes supply just the combobox id and the table.
  template <class T>
  cRunEffectCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                      cCtrl* ownerCtrl, WORD effectId, const cCheckedVector<T>& table)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    AddParamNameCombo(effectId, 0, table, "なし", 0, 0);
    AddParamCombo(1178, 1, PlayModeNames);
    AddParamCheck(1168, 2);
  }
};

class cCharaEffectCmdDialog : public cRunEffectCmdDialog {
 public:
  cCharaEffectCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                        cCtrl* ownerCtrl)
      : cRunEffectCmdDialog(dialogId, parent, context, windowList, ownerCtrl, 1264, Database.m_CharaEffect) {}
};

class cScrEffectCmdDialog : public cRunEffectCmdDialog {
 public:
  cScrEffectCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                      cCtrl* ownerCtrl)
      : cRunEffectCmdDialog(dialogId, parent, context, windowList, ownerCtrl, 1235, Database.m_ScrEffect) {}
};

// Slots 0 to 14 have one control each, added in another order than the slots. The numbering
// differs from the effect dialog: the scale is slot 7 here and slot 6 there, so a binding copied
// between the two needs its slot changed.
class cPictureCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD {
    kPicture = 1234,
    kIdSwitch = 1460,
    kId = 1461,
    kFollow = 1456,
    kFront = 1181,
    kTimeMode = 1233,
    kTime = 1113,
    kInstant = 1239,
  };
  cPictureCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    // Slot 6 is the kFront check, so it starts checked; slot 7 is the scale and slot 9 the time,
    // both started inside the ranges of their edits.
    NewDefault(6, 1);
    NewDefault(7, 100);
    NewDefault(9, 10);
    AddParamNameCombo(kPicture, 0, Database.m_Picture, "ピクチャーの消去(ID非設定なら全消去)", 0, 0);
    AddParamCheck(kIdSwitch, 12);
    AddParamEdit(kId, 13, 0, 999, 1462);
    AddParamCombo(kPosition, 1, EffectPosNames);
    AddParamEdit(kX, 2, 0, 511, 1207);
    AddParamEdit(kY, 3, 0, 511, 1211);
    AddParamEdit(kShiftX, 4, -999, 999, 1045);
    AddParamEdit(kShiftY, 5, -999, 999, 1049);
    AddParamEdit(kScale, 7, 1, 1000, 1209);
    AddParamCheck(kFollow, 11);
    AddParamCheck(kFront, 6);
    AddParamCombo(kTimeMode, 8, MessageTimeNames);
    AddParamEdit(kTime, 9, 1, 9999, 1114);
    AddParamCheck(kInstant, 14);
    AddParamCheck(kPause, 10);
  }
  void OnCtrlChanged() override {
    cPictureCmdState s;
    s.nPicture = ComboValue(kPicture);
    s.bId = IsChecked(kIdSwitch);
    s.nPosition = ComboValue(kPosition);
    s.nTimeMode = ComboValue(kTimeMode);
    s.bInstant = IsChecked(kInstant);
    const cPictureCmdEnables e = PictureCmdEnables(s);
    EnableIds({kId}, e.bId);
    EnableIds({kPosition, kShiftX, kShiftY, kFront, kScale, kTimeMode}, e.bPlacement);
    EnableIds({kX, kY}, e.bCoordinates);
    EnableIds({kFollow}, e.bFollow);
    EnableIds({kTime}, e.bTime);
    EnableIds({kInstant}, e.bInstant);
    EnableIds({kPause}, e.bPause);
    // Any answer but PAUSE_KEEP is written into the check itself, so OnStored later carries the
    // forced state into m_Parallel like one the author chose.
    if (e.nPauseForced != PAUSE_KEEP) SetChecked(kPause, e.nPauseForced);
    // 1 is the lowest time the edit takes. The write replaces what was typed, and nothing here
    // brings the earlier time back when the rule stops applying.
    if (e.bTimeIsOne) Edit(kTime)->SetValue(1);
  }

 protected:
  // Pause is slot 10 here: checked gives 0, so the flow waits for the picture; unchecked gives 1,
  // so the next command runs alongside.
  void OnStored() override { m_Command.m_Parallel = *Param(10) ? 0 : 1; }
};

// The colour lives in the trackbars until OK, and the preview is painted from their present
// positions, not from the parameters, so it follows a drag at once. The amount in slot 3 has no
// part in the preview, which shows the colour at full strength.
class cScreenColorCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kRed = 1245, kGreen = 1246, kBlue = 1247, kAmount = 1251, kRestore = 1241, kInstant = 1248,
                kFlashes = 1208, kPreview = 1249 };
  static constexpr int kPreviewSize = 32;
  cScreenColorCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                        cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddTrackBar(kRed, Param(0), 0, 255, 30, 1, 1242);
    AddTrackBar(kGreen, Param(1), 0, 255, 30, 1, 1243);
    AddTrackBar(kBlue, Param(2), 0, 255, 30, 1, 1244);
    AddTrackBar(kAmount, Param(3), 0, 100, 10, 1, 1250);
    AddParamCheck(kRestore, 4);
    AddParamEdit(IDC_CMD_TIME, 5, 0, 999, IDC_CMD_TIME_SPIN);
    AddParamCheck(kInstant, 6);
    AddParamEdit(kFlashes, 7, 1, 99, 1209);
    AddPicture(kPreview, kPreviewSize, kPreviewSize);
  }
  void OnCtrlChanged() override {
    const cScreenColorEnables e = ScreenColorEnables(IsChecked(kRestore), IsChecked(kInstant));
    // Greying a check does not clear it, so the clearing is a separate write to the control.
    if (e.bUncheckInstant) SetChecked(kInstant, 0);
    EnableIds({kRed, kGreen, kBlue, kAmount}, e.bColor);
    EnableIds({kInstant}, e.bInstant);
    EnableIds({kFlashes}, e.bFlashCount);
    DrawColorPreview();
  }
  // A paint can arrive before the controls are ready, hence the test. The swatch is drawn here as
  // well because uncovering the window does not pass through OnCtrlChanged.
  void OnPaint() override {
    if (IsInitialised()) DrawColorPreview();
  }

 private:
  int Pos(WORD id) {
    cTrackBarCtrl* bar = FindCtrl(m_TrackBars, id);
    return bar ? bar->GetPos() : 0;
  }
  void DrawColorPreview() {
    // The preview is taken as the first entry of m_Pictures, so a picture added ahead of it in the
    // constructor would be painted instead.
    if (!m_hWnd || m_Pictures.empty()) return;
    cPictureCtrl& picture = m_Pictures.front().m_Ctrl;
    if (!picture.GetHwnd()) return;
    // The bars run from 0 to 255, exactly one byte for each part: positions 255, 128 and 0 give
    // 0x000080FF, red in the lowest byte.
    picture.m_Surface.Fill(RGB(Pos(kRed), Pos(kGreen), Pos(kBlue)));
    picture.m_WindowBitmap.Blt(0, 0, kPreviewSize, kPreviewSize, picture.m_Surface, 0, 0, 1);
  }
};

class cBackCmdDialog : public cParamCmdDialog {
 public:
  cBackCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                 cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // The edit on slot 0 takes 1 to 8, so the start has to be 1 rather than 0.
    NewDefault(0, 1);
    AddParamEdit(1259, 0, 1, 8, 1260);
    AddParamCombo(1261, 1, ShowHideNames);
  }
};

// The initialiser registers the dialog while the program's statics are being set up, and the
// result is not read afterwards. The leading 0 is the flow command variant, as opposed to 1 for
// item effects.
[[maybe_unused]] const int kEffectRegistered =
    RegisterCommandDialog(0, CMD_EFFECT, &OpenCommandDialog<cEffectCmdDialog>);
[[maybe_unused]] const int kCharaEffectRegistered =
    RegisterCommandDialog(0, CMD_CHARA_EFFECT, &OpenCommandDialog<cCharaEffectCmdDialog>);
[[maybe_unused]] const int kScrEffectRegistered =
    RegisterCommandDialog(0, CMD_SCR_EFFECT, &OpenCommandDialog<cScrEffectCmdDialog>);
[[maybe_unused]] const int kPictureRegistered =
    RegisterCommandDialog(0, CMD_PICTURE, &OpenCommandDialog<cPictureCmdDialog>);
[[maybe_unused]] const int kScreenColorRegistered =
    RegisterCommandDialog(0, CMD_SCREEN_COLOR, &OpenCommandDialog<cScreenColorCmdDialog>);
[[maybe_unused]] const int kBackRegistered =
    RegisterCommandDialog(0, CMD_BACKGROUND, &OpenCommandDialog<cBackCmdDialog>);

}  // namespace
