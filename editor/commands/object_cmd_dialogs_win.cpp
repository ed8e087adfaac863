// Kinds 24 "消滅" (dialog 281), 25 "アイテムの取得" (268), 26 "グラフィックの
// 変更" (232), 27 "基本アニメセットの変更" (230) and 28 "アニメの実行" (227):
// what the command does to characters, shots and the character's own look.
#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/option_lists.h"
#include "datamodel/stage.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/commands/show_cmd_rules.h"
#include "editor/main/editor_globals.h"
#include "editor/main/graphic_draw_win.h"
#include "editor/objects/graphic_picker_win.h"

namespace {

// The target, the faction and the range are integer parameters 0, 1 and 2, so the order of the
// controls is not the order of the parameters. The chosen target alone decides whether the other
// two can be edited.
class cVanishCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kTarget = 11175, kRange = 1391, kFaction = 1261 };
  cVanishCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                   cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    AddParamCombo(kTarget, 0, VanishObjectNames);
    AddParamCombo(kRange, 2, VanishRangeNames);
    AddParamEdit(kFaction, 1, 0, 7, 1262);
  }
  // Range and faction are switched together. Only their enabling changes here, so their values
  // stay as they were while the target does not use them.
  void OnCtrlChanged() override { EnableIds({kRange, kFaction}, VanishFiltersEnabled(ComboValue(kTarget))); }
};

// The item list depends on the palette chosen above it, so the dialog rebuilds its rows whenever
// that palette changes. Parameter 0 is the palette and parameter 1 the entry number in it.
class cGetItemCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kPalette = 1408, kItem = 1409, kNote = 1450 };
  cGetItemCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    // Entry 0 is never offered, so a new command starts at entry 1, the first row.
    NewDefault(1, 1);
    // A common palette entry cannot name the stage's items.
    AddParamCombo(kPalette, 0, g_nEditMode == 2 ? CommonPaletteOnlyNames : PaletteNames);
    // The rows come from the palette stored in the command, because the controls show nothing yet.
    // With offset 1 the first row stands for entry 1.
    MakeItemNameList(m_Items, Items(*Param(0)));
    AddParamCombo(kItem, 1, &m_Items, 1);
    AddStatic(kNote);
  }
  void OnCtrlChanged() override {
    const int palette = ComboValue(kPalette);
    // This runs after changes of other controls too; the rows are rebuilt only for another
    // palette. The initial -1 matches no palette, so the first call fills the list.
    if (palette == m_nShown) return;
    m_nShown = palette;
    MakeItemNameList(m_Items, Items(palette));
    // The vector is the same object with new contents, so it has to be handed over again for the
    // combobox to show them.
    RefillCombo(kItem, &m_Items, 1);
  }

 protected:
  // The note is about flows the taken item adds: it concerns flow commands,
  // not an item's own effects.
  void OnInitKind() override { ShowCtrl(m_Statics, kNote, m_Command.m_Variant == 0); }

 private:
  // Only 1 selects the stage's items; every other value falls back to the common palette.
  static const cCheckedVector<cEdItem>& Items(int palette) {
    return palette == 1 ? Stage.m_PalItems : CommonPalette.m_Items;
  }
  // The combobox refers to these rows by pointer, so they must live as long as the dialog does.
  std::vector<cString> m_Items;
  int m_nShown = -1;
};

// The sheet decides which cells and offsets are valid, and the preview follows all three values.
// The ranges given in the constructor hold only until the first OnCtrlChanged.
class cGraphicCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kSheet = 1254, kCell = 1036, kList = 1446, kOffset = 1038, kPreview = 1070 };
  static constexpr int kPreviewSize = 32;
  cGraphicCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                    cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    NewDefault(1, 1);
    NewDefault(2, 0);
    AddParamCombo(kSheet, 0, GraphicSourceNames);
    AddParamEdit(kCell, 1, 1, 119, 1037);
    AddButton(kList);
    AddParamEdit(kOffset, 2, -999, 999, 1039);
    AddPicture(kPreview, kPreviewSize, kPreviewSize);
  }
  void OnCtrlChanged() override {
    // The ranges are applied before the drawing, since SetEditRange may move a value and the
    // preview reads the edits.
    const cGraphicCmdRange r = GraphicCmdRange(ComboValue(kSheet), static_cast<int>(Database.m_BmpCharaExc.size()));
    SetEditRange(kCell, r.nCellMin, r.nCellMax);
    SetEditRange(kOffset, r.nOffsetMin, r.nOffsetMax);
    EnableIds({kCell}, r.bCell);
    EnableIds({kOffset}, r.bOffset);
    EnableIds({kList}, r.bPicker);
    DrawPreview();
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    if (LOWORD(wParam) == kList && HIWORD(wParam) == BN_CLICKED) {
      // The picker works on a copy, which goes into the edit only when it reports a choice. This
      // branch returns before RunCtrlChanged, so it redraws the preview itself.
      int16_t cell = static_cast<int16_t>(EditValue(kCell));
      if (PickGraphic(&cell, ComboValue(kSheet), this, FindCtrl(m_Buttons, kList))) Edit(kCell)->SetValue(cell);
      DrawPreview();
      return;
    }
    RunCtrlChanged(wParam);
  }
  void OnPaint() override {
    if (IsInitialised()) DrawPreview();
  }

 private:
  // Draws from the current control values, not from the stored command, so unsaved changes are
  // visible. A temporary character carries the three values to the ordinary character drawing, and
  // the finished surface is then copied to the window.
  void DrawPreview() {
    if (!m_hWnd || m_Pictures.empty()) return;
    cPictureCtrl& picture = m_Pictures.front().m_Ctrl;
    if (!picture.GetHwnd()) return;
    picture.m_Surface.Fill(RGB(0, 0, 0));
    cEdChara chara;
    chara.m_GraphicSource = static_cast<int8_t>(ComboValue(kSheet));
    chara.m_GraphicNo = static_cast<int16_t>(EditValue(kCell));
    chara.m_GraphicShift = static_cast<int16_t>(EditValue(kOffset));
    DrawCharaGraphic(chara, &picture.m_Surface, 0, 0, 0);
    picture.m_WindowBitmap.Blt(0, 0, kPreviewSize, kPreviewSize, picture.m_Surface, 0, 0, 1);
  }
};

// The table is offered from entry 0 but numbered from 1: entry 0 appears as "001" followed by its
// name and is stored as 0.
class cAnimeSetCmdDialog : public cParamCmdDialog {
 public:
  cAnimeSetCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                     cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 0);
    AddParamNameCombo(1223, 0, Database.m_AnimeSet, nullptr, 0, 1);
  }
};

// Here entry 0 is left out and the number shown is the number stored: the first row is entry 1,
// labelled "001". That is why a new command starts with 1.
class cAnimeCmdDialog : public cParamCmdDialog {
 public:
  cAnimeCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                  cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    AddParamNameCombo(IDC_CMD_ANIME, 0, Database.m_Anime, nullptr, 1, 0);
  }
};

// The call runs during static initialisation and ties the command kind to its dialog class; the
// constant only gives the call a place to stand and is not read.
[[maybe_unused]] const int kVanishRegistered =
    RegisterCommandDialog(0, CMD_VANISH, &OpenCommandDialog<cVanishCmdDialog>);
[[maybe_unused]] const int kGetItemRegistered =
    RegisterCommandDialog(0, CMD_GET_ITEM, &OpenCommandDialog<cGetItemCmdDialog>);
[[maybe_unused]] const int kGraphicRegistered =
    RegisterCommandDialog(0, CMD_GRAPHIC, &OpenCommandDialog<cGraphicCmdDialog>);
[[maybe_unused]] const int kAnimeSetRegistered =
    RegisterCommandDialog(0, CMD_ANIMESET, &OpenCommandDialog<cAnimeSetCmdDialog>);
[[maybe_unused]] const int kAnimeRegistered = RegisterCommandDialog(0, CMD_ANIME, &OpenCommandDialog<cAnimeCmdDialog>);

}  // namespace
