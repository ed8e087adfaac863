// The character data sheet's graphic page (how the character is shown) and
// ability page (strength, body attack, action condition, rewards).
#include <iterator>

#include "datamodel/database.h"
#include "datamodel/option_lists.h"
#include "editor/commands/name_lists.h"
#include "editor/objects/chara_sheet_win.h"
#include "editor/objects/graphic_picker.h"
#include "editor/objects/graphic_picker_win.h"

namespace {
// Control IDs are unique within one dialog only. 1061, for example, is the scroll-sync check box
// on the graphic page and the HP edit on the ability page, so look an ID up only in the groups of
// its own page.
enum : WORD {
  kDlgGraphicPage = 200,
  kDlgAbilityPage = 143,
  // graphic page
  kIdGraphicNo = 1036,
  kIdShift = 1038,
  kIdFixedDir = 1059,
  kIdPreview1 = 1060,
  kIdScrollSync = 1061,
  kIdPreview2 = 1070,
  kIdDeathPlay = 1179,
  kIdInitLoop = 1186,
  kIdGraphicKind = 1254,
  kIdZ = 1256,
  kIdTransparent = 1258,
  kIdMarkShow = 1260,
  kIdInvincible = 1261,
  kIdIsBlock = 1262,
  kIdAnimeSet = 1263,
  kIdDeathEffect = 1264,
  kIdFly = 1265,
  kIdGiant = 1266,
  kIdSight = 1267,
  kIdSightRange = 1268,
  kIdInitEffect = 1270,
  kIdInvincibleColor = 1271,
  kIdPickMark = 1445,
  kIdPickGraphic = 1446,
  kIdInitPlay = 1452,
  kIdMarkNo = 11040,
  // ability page
  kIdHp = 1061,
  kIdSp = 1063,
  kIdBodyPower = 1065,
  kIdBodyImpact = 1067,
  kIdImpactResist = 1069,
  kIdScore = 1071,
  kIdHoldsItem = 1077,
  kIdActCombine = 1078,
  kIdGroupNo = 1079,
  kIdDefence = 1081,
  kIdHasGroup = 1180,
  kIdBodyEffect = 1230,
  kIdBodyHitRange = 1231,
  kIdActRange = 1257,
  kIdStopping = 1259,
};
// The giant size combobox's row n is the side factor n + 1.
constexpr int kGiantOffset = 1;
// The largest value the 32-bit edits of the ability page accept, one below a million. Negated, it
// is also the lower bound of body power and score.
constexpr int32_t kMillion = 999999;

// Reads what a combobox shows now, which can be ahead of the working record. The fallback is used
// when the group has no control with this ID or when the control reports a negative value: with a
// fallback of 2, a reported -1 gives 2, while a reported 0 is a real choice and stays 0. Its type
// comes from the group's control, so the argument converts to that type instead of taking part in
// deduction.
template <class G>
auto ShownValue(G& groups, WORD id, decltype(groups.At(0).m_Ctrl.GetCurData()) fallback) {
  auto* ctrl = FindCtrl(groups, id);
  const auto value = ctrl ? ctrl->GetCurData() : fallback;
  return value >= 0 ? value : fallback;
}
}  // namespace

// ---- graphic page

cCharaGraphicPage::cCharaGraphicPage(cWindow* parent, cWindowList* windowList)
    : cCharaPage(kDlgGraphicPage, CHARA_PAGE_GRAPHIC, CharaGraphicInheritCtrls, kCharaGraphicGroups,
                 CharaGraphicRoleCtrls, static_cast<int>(std::size(CharaGraphicRoleCtrls)), parent, windowList) {
  // The controls below are handed the addresses of this record's fields, so they work on the page
  // model's own record and not on a copy.
  cEdChara& c = m_Model.m_Work;
  // Matches the eleven AddCombo calls that follow; raise it when adding another one.
  m_Combo8.reserve(11);
  AddCombo(m_Combo8, kIdGraphicKind, &c.m_GraphicSource, GraphicSourceNames);
  AddCombo(m_Combo8, kIdTransparent, &c.m_Transparent, OffOnNames);
  AddCombo(m_Combo8, kIdInitPlay, &c.m_InitEffectPlay, PlayModeNames);
  AddCombo(m_Combo8, kIdDeathPlay, &c.m_DeathEffectPlay, PlayModeNames);
  AddCombo(m_Combo8, kIdMarkShow, &c.m_MarkShow, MarkShowNames);
  AddCombo(m_Combo8, kIdFly, &c.m_Fly, FlyNames);
  AddCombo(m_Combo8, kIdInvincible, &c.m_Invincible, InvincibleNames);
  AddCombo(m_Combo8, kIdInvincibleColor, &c.m_InvincibleColor, InvincibleColorNames);
  AddCombo(m_Combo8, kIdIsBlock, &c.m_IsBlock, OffOnNames);
  AddCombo(m_Combo8, kIdGiant, &c.m_Giant, GiantNames, kGiantOffset);
  AddCombo(m_Combo8, kIdSight, &c.m_Sight, SightNames);
  // The rows exist before the comboboxes are attached.
  MakeNameList(m_AnimeNames, Database.m_AnimeSet, nullptr, 0, 2, 1);
  // One name list serves both the initial and the death effect, so a change to its rows shows in
  // both comboboxes.
  MakeNameList(m_CharaEffectNames, Database.m_CharaEffect, "なし", 0, 3, 0);
  m_Combo16.resize(3);
  m_Combo16.At(0).m_Data.Set(kIdAnimeSet, &c.m_AnimeSet, &m_AnimeNames, 0);
  m_Combo16.At(1).m_Data.Set(kIdInitEffect, &c.m_InitEffect, &m_CharaEffectNames, 0);
  m_Combo16.At(2).m_Data.Set(kIdDeathEffect, &c.m_DeathEffect, &m_CharaEffectNames, 0);
  // Until the graphic kind sets them, the widest ranges.
  m_GraphicNo.resize(1);
  m_GraphicNo.At(0).m_Data.Set(kIdGraphicNo, &c.m_GraphicNo, 1, 999, 1037, 1);
  m_Edit16.reserve(2);
  AddEdit<int16_t>(m_Edit16, kIdShift, &c.m_GraphicShift, -999, 999, 1039);
  AddEdit<int16_t>(m_Edit16, kIdMarkNo, &c.m_MarkNo, 0, 119, 1047);
  m_Edit8.reserve(2);
  AddEdit<int8_t>(m_Edit8, kIdZ, &c.m_Z, 0, 7, 1257);
  AddEdit<int8_t>(m_Edit8, kIdSightRange, &c.m_SightRange, 0, 40, 1269);
  m_Checks.reserve(3);
  AddCheck(kIdInitLoop, &c.m_InitEffectLoop);
  AddCheck(kIdFixedDir, &c.m_FixedDir);
  AddCheck(kIdScrollSync, &c.m_ScrollSync);
  AddPicture(kIdPreview1);
  AddPicture(kIdPreview2);
  for (WORD id : {kIdPickGraphic, kIdPickMark}) {
    m_Buttons.emplace_back();
    m_Buttons.back().m_Data.Set(id);
  }
}

// Fits the number and shift edits to the graphic kind. The kind comes from the combobox, not
// straight from the record, so a choice made a moment ago already counts. The size of the
// database's bitmap list also goes into the limits.
void cCharaGraphicPage::SetGraphicRanges() {
  const int kind = ShownValue(m_Combo8, kIdGraphicKind, m_Model.m_Work.m_GraphicSource);
  const cCharaGraphicRange r = CharaGraphicRangeOfKind(kind, static_cast<int>(Database.m_BmpCharaExc.size()));
  cEditValCtrl<int16_t>* shift = FindCtrl(m_Edit16, kIdShift);
  FindCtrl(m_GraphicNo, kIdGraphicNo)->SetKindRange(static_cast<int16_t>(r.nNumberMin),
                                                    static_cast<int16_t>(r.nNumberMax));
  // A kind without a shift keeps the value for when the author comes back.
  if (r.bShift) {
    // The shift range is symmetric: a maximum of 10 allows -10 to 10.
    shift->SetRange(static_cast<int16_t>(-r.nShiftMax), static_cast<int16_t>(r.nShiftMax));
    // Writing the value back after the range change makes the edit show what it now reports as its
    // value.
    shift->SetValue(shift->GetValue());
  }
}

// Refilled controls may show another graphic kind, so the ranges are worked out again. While group
// 9 is inherited they stay as they were.
void cCharaGraphicPage::AfterRefill() {
  if (!IsInherited(9)) SetGraphicRanges();
}

// The base class sets the general state first; the blocks below then refine controls that depend
// on another control's value. Swapping the order would let the base class have the last word. A
// control whose group is inherited is not touched here and keeps the state the base class gave it.
void cCharaGraphicPage::RefreshEnabling() {
  if (!m_hWnd) return;
  cCharaPage::RefreshEnabling();
  if (!IsInherited(9)) {
    const int kind = ShownValue(m_Combo8, kIdGraphicKind, m_Model.m_Work.m_GraphicSource);
    const cCharaGraphicRange r = CharaGraphicRangeOfKind(kind, static_cast<int>(Database.m_BmpCharaExc.size()));
    Enable(kIdShift, r.bShift);
    Enable(kIdPickGraphic, r.bPicker);
  }
  if (!IsInherited(15)) {
    // With mark display at 0, both the mark number and its picker button are disabled.
    const int shown = ShownValue(m_Combo8, kIdMarkShow, m_Model.m_Work.m_MarkShow) != 0;
    Enable(kIdMarkNo, shown);
    Enable(kIdPickMark, shown);
  }
  if (!IsInherited(22) && ShownControl() == 0)
    Enable(kIdSightRange, ShownValue(m_Combo8, kIdSight, m_Model.m_Work.m_Sight) != 0);
}

// Builds a record for drawing: a copy of the working record, overlaid with what the controls show,
// so that a preview can follow edits without changing the working record. Fields not listed, such
// as the giant size, keep the working record's value; a further field that must follow its control
// at once has to be added here. Before the window exists, the plain copy is returned.
cEdChara cCharaGraphicPage::PreviewRecord() {
  cEdChara shown = m_Model.m_Work;
  if (!m_hWnd) return shown;
  shown.m_GraphicSource = ShownValue(m_Combo8, kIdGraphicKind, shown.m_GraphicSource);
  shown.m_GraphicNo = FindCtrl(m_GraphicNo, kIdGraphicNo)->GetValue();
  shown.m_GraphicShift = FindCtrl(m_Edit16, kIdShift)->GetValue();
  shown.m_AnimeSet = ShownValue(m_Combo16, kIdAnimeSet, shown.m_AnimeSet);
  shown.m_Fly = ShownValue(m_Combo8, kIdFly, shown.m_Fly);
  shown.m_Invincible = ShownValue(m_Combo8, kIdInvincible, shown.m_Invincible);
  shown.m_IsBlock = ShownValue(m_Combo8, kIdIsBlock, shown.m_IsBlock);
  shown.m_MarkShow = ShownValue(m_Combo8, kIdMarkShow, shown.m_MarkShow);
  shown.m_MarkNo = FindCtrl(m_Edit16, kIdMarkNo)->GetValue();
  return shown;
}

// Lets the user pick a cell for the graphic number or the mark number. The picker starts from the
// edit's present value and works on a local copy, so the edit changes only when the picker returns
// non-zero. For the graphic number, `sheet` is the graphic kind.
void cCharaGraphicPage::PickCell(WORD edit, int sheet) {
  cEditValCtrl<int16_t>* ctrl = edit == kIdGraphicNo ? FindCtrl(m_GraphicNo, edit) : FindCtrl(m_Edit16, edit);
  int16_t cell = ctrl->GetValue();
  const int picked = edit == kIdMarkNo ? OpenGraphicPicker(&cell, sheet, this, ctrl) : PickGraphic(&cell, sheet, this, ctrl);
  if (picked) ctrl->SetValue(cell);
  OnPaint();
}

void cCharaGraphicPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCharaPage::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  // Commands that arrive before initialisation is complete skip the page's own reactions, but
  // still pass through the base class and EndPageCommand.
  if (IsInitialised()) {
    if (code == CBN_SELCHANGE && id == kIdGraphicKind && IsEnabled(kIdGraphicKind)) {
      // A new kind changes the limits of the edits as well as which controls are usable, so both
      // are refreshed.
      SetGraphicRanges();
      RefreshEnabling();
    } else if (code == CBN_SELCHANGE && (id == kIdMarkShow || id == kIdSight)) {
      RefreshEnabling();
    } else if (code == BN_CLICKED && id == kIdPickGraphic) {
      PickCell(kIdGraphicNo, ShownValue(m_Combo8, kIdGraphicKind, m_Model.m_Work.m_GraphicSource));
    } else if (code == BN_CLICKED && id == kIdPickMark) {
      PickCell(kIdMarkNo, PICKER_SHEET_MARK);
    }
    // Repaints after every command, not just the ones handled above, because other controls feed
    // the preview too.
    OnPaint();
  }
  EndPageCommand();
}

// ---- ability page

cCharaAbilityPage::cCharaAbilityPage(cWindow* parent, cWindowList* windowList)
    : cCharaPage(kDlgAbilityPage, CHARA_PAGE_ABILITY, CharaAbilityInheritCtrls, kCharaAbilityGroups,
                 CharaAbilityRoleCtrls, static_cast<int>(std::size(CharaAbilityRoleCtrls)), parent, windowList) {
  cEdChara& c = m_Model.m_Work;
  m_Edit32.reserve(5);
  AddEdit<int32_t>(m_Edit32, kIdHp, &c.m_Hp, 1, kMillion, 1062);
  AddEdit<int32_t>(m_Edit32, kIdSp, &c.m_Sp, 0, kMillion, 1064);
  // Body power and score may go below zero; HP starts at 1, while SP and defence start at 0.
  AddEdit<int32_t>(m_Edit32, kIdBodyPower, &c.m_BodyPower, -kMillion, kMillion, 1066);
  AddEdit<int32_t>(m_Edit32, kIdDefence, &c.m_Defence, 0, kMillion, 1082);
  AddEdit<int32_t>(m_Edit32, kIdScore, &c.m_Score, -kMillion, kMillion, 1072);
  m_Edit8.reserve(2);
  AddEdit<int8_t>(m_Edit8, kIdBodyImpact, &c.m_BodyImpact, -20, 20, 1068);
  AddEdit<int8_t>(m_Edit8, kIdImpactResist, &c.m_ImpactResist, 0, 20, 1070);
  m_Edit16.reserve(2);
  AddEdit<int16_t>(m_Edit16, kIdStopping, &c.m_Stopping, 0, 200, 1260);
  AddEdit<int16_t>(m_Edit16, kIdGroupNo, &c.m_GroupNo, 0, 59, 1080);
  m_Combo8.reserve(3);
  AddCombo(m_Combo8, kIdBodyHitRange, &c.m_BodyHitRange, BodyHitRangeNames);
  AddCombo(m_Combo8, kIdActRange, &c.m_ActRange, ActRangeNames);
  AddCombo(m_Combo8, kIdActCombine, &c.m_ActCombine, ActCombineNames);
  MakeNameList(m_EffectNames, Database.m_Effect, "なし", 0, 2, 0);
  m_Combo16.resize(1);
  m_Combo16.At(0).m_Data.Set(kIdBodyEffect, &c.m_BodyEffect, &m_EffectNames, 0);
  m_Checks.reserve(2);
  AddCheck(kIdHasGroup, &c.m_HasGroup);
  AddCheck(kIdHoldsItem, &c.m_HoldsItem);
  AddPicture(kIdPreview1);
}

// The group number is usable only while its check box is ticked. The tick is read from the
// control, so a click takes effect at once.
void cCharaAbilityPage::RefreshEnabling() {
  if (!m_hWnd) return;
  cCharaPage::RefreshEnabling();
  if (!IsInherited(33) && ShownControl() != 0) Enable(kIdGroupNo, FindCtrl(m_Checks, kIdHasGroup)->GetCheck() ? 1 : 0);
}

void cCharaAbilityPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  cCharaPage::OnCommand(wParam, lParam);
  // The group check box is the only control here whose click changes what is enabled.
  if (IsInitialised() && LOWORD(wParam) == kIdHasGroup && HIWORD(wParam) == BN_CLICKED) RefreshEnabling();
  EndPageCommand();
}
