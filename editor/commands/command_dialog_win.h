#pragma once
// cCommandDialog, the base of every command kind dialog, the registry through
// which the choosers find a kind's dialog, and the helpers the kind dialogs
// share (sound preview, palette name rows).
//
// Adding the dialog of a kind (wait_cmd_dialog_win.cpp is the worked example):
//  1. A file <kind>_cmd_dialog_win.cpp (or one for a few related kinds) in
//     this folder, listed in editor_commands_win's sources.
//  2. One class per dialog, derived from cCommandDialog, with the constructor
//       cXxxCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context,
//                     cWindowList* windowList, cCtrl* ownerCtrl)
//     that calls cCommandDialog(dialogId, parent, 1, context, windowList,
//     ownerCtrl, 1), then writes the new command's defaults when IsInsert(),
//     then binds its controls with the Add... helpers to fields of m_Command
//     (Param(n) for the integer parameters, already sized for the kind;
//     Move(), Shot(), CondList() for the records, which a command may lack).
//  3. Registration, at namespace scope of the same file:
//       [[maybe_unused]] const int kRegistered =
//           RegisterCommandDialog(0, CMD_XXX, &OpenCommandDialog<cXxxCmdDialog>);
//     Nothing else changes: the choosers' kind tables already hold every
//     kind's button and dialog id, and a kind with nothing registered opens
//     nothing. Item-effect kinds 2 to 24 open what flow kinds 17 to 39
//     register; item kind 1 registers with variant 1.
//  4. Where the kind has them: OnCtrlChanged (enabling rules; read the
//     controls, never m_Command), CheckOk (a refusal shows its error box and
//     returns 0), OnStored (fields derived at OK from what was stored),
//     OnInitKind (updates after the first OnCtrlChanged), RegisterKindCtrls
//     (control vectors of its own), OnCommand (own buttons; call
//     OnFamilyCommand first and RunCtrlChanged last), OnPaint (previews).
//  5. Tests in tests/win/<kind>_cmd_dialog_test.cpp, listed in
//     editor_commands_window_tests (one Wine process for every command
//     dialog): open the dialog through the chooser (RunChooser in
//     tests/win/command_window_test.h) and drive it with the script there;
//     rules that need no window go in tests/ of editor_commands_tests.
//
// The dialog edits a copy of the page's command: OK stores the controls
// into it and only then writes it over the page's command; cancel and the
// close box leave the page's command exactly as it was.
#include <windows.h>

#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "datamodel/chara.h"
#include "datamodel/item.h"
#include "editor/commands/command_edit.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/check_track_ctrl.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"
#include "foundation/win/dialog.h"

// Ids that keep one meaning in every kind dialog that has them.
enum {
  IDC_CMD_OK = 1000,
  IDC_CMD_CANCEL = 1001,
  IDC_CMD_PARALLEL = 1117,
  IDC_CMD_TIME = 1113,
  IDC_CMD_TIME_SPIN = 1114,
  IDC_CMD_TIME_CLONE = 1115,
  IDC_CMD_TIME_CLONE_SPIN = 1116,
  IDC_CMD_ANIME = 1263,
  IDC_CMD_SOUND = 1131,
};

class cCommandDialog : public cDialog {
 public:
  cCommandDialog(WORD dialogId, cWindow* parent, int createKind, const CMDEDITCONTEXT& context,
                 cWindowList* windowList, cCtrl* ownerCtrl, int ownerFlag);

  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  // The kind's enabling rules and derived texts, from the controls' states.
  virtual void OnCtrlChanged() {}

  // The command as the dialog edits it.
  cEdCommand& Command() { return m_Command; }
  int IsInsert() const { return m_Context.bInsert ? 1 : 0; }

 protected:
  virtual void RegisterKindCtrls() {}
  virtual void OnInitKind() {}
  // 1 when OK may store; a refusal has told the author why.
  virtual int CheckOk() { return 1; }
  virtual void OnStored() {}

  // OK, cancel and the routing to the bound controls (with the sound
  // preview of AddSoundCombo); 1 when the command was OK or cancel.
  int OnFamilyCommand(WPARAM wParam, LPARAM lParam);
  // OnCtrlChanged when the command changed a control's value after the
  // dialog was initialised.
  void RunCtrlChanged(WPARAM wParam);
  void Ok();

  int Kind() const { return m_Command.m_Kind; }
  // The state of a dialog item as the rules read it: a check box's 0 or 1,
  // a combobox's selected row.
  int Item(int id);

  // Integer parameter n of the command, for binding.
  int32_t* Param(int index) { return &m_Command.m_Params.At(index); }
  // The command's movement, shot and condition records, for binding: a
  // command may hold none (kinds that do not use them), and gets a fresh
  // default one here; like every field, it reaches the page at OK only.
  cEdMove& Move();
  cEdShot& Shot();
  cCondList& CondList();

  template <class T>
  void AddEdit(WORD id, T* value, T min, T max, WORD spinId, T step) {
    auto& groups = Edits<T>();
    groups.emplace_back();
    groups.back().m_Data.Set(id, value, min, max, spinId, step);
  }
  template <class T, class S>
  void AddCombo(WORD id, T* value, const S* rows, int offset) {
    auto& groups = Combos<T>();
    groups.emplace_back();
    groups.back().m_Data.Set(id, value, rows, offset);
  }
  void AddCheck(WORD id, int8_t* value);
  void AddTrackBar(WORD id, int* value, int min, int max, int pageSize, int lineSize, WORD editId);
  void AddStatic(WORD id);
  void AddButton(WORD id);
  void AddString(WORD id, std::string* text, int maxLength, int fullWidth);
  void AddPicture(WORD id, int width, int height);

  // 1117 the parallel switch, 1113 the time (min..max, 1/10 s) and 1115 its
  // clone multiplier (-500..500).
  void AddTimeBlock(int16_t min = 1, int16_t max = 9999);
  // "なし" and the Anime table, bound to the command's animation.
  void AddAnimeCombo(WORD id = IDC_CMD_ANIME);
  // "なし" and the Sound table, bound to the command's sound; choosing an
  // entry plays it.
  void AddSoundCombo(WORD id = IDC_CMD_SOUND);

  template <class T>
  auto& Edits() {
    if constexpr (std::is_same_v<T, int8_t>)
      return m_Edit8;
    else if constexpr (std::is_same_v<T, int16_t>)
      return m_Edit16;
    else if constexpr (std::is_same_v<T, int32_t>)
      return m_Edit32;
    else {
      static_assert(std::is_same_v<T, double>, "numeric edits of 8, 16, 32 bits or double");
      return m_EditDouble;
    }
  }
  template <class T>
  auto& Combos() {
    if constexpr (std::is_same_v<T, int8_t>)
      return m_Combo8;
    else if constexpr (std::is_same_v<T, int16_t>)
      return m_Combo16;
    else {
      static_assert(std::is_same_v<T, int32_t>, "comboboxes of 8, 16 or 32 bits");
      return m_Combo32;
    }
  }

  // The context as the kind sees it: its command is m_Command.
  CMDEDITCONTEXT m_Context;
  // The page's command, written at OK only.
  cEdCommand* m_lpTarget = nullptr;
  cEdCommand m_Command;

  cCtrlGroups<cEditValCtrl<int8_t>, EDITVALDATA<int8_t>> m_Edit8;
  cCtrlGroups<cEditValCtrl<int16_t>, EDITVALDATA<int16_t>> m_Edit16;
  cCtrlGroups<cEditValCtrl<int32_t>, EDITVALDATA<int32_t>> m_Edit32;
  cCtrlGroups<cEditValCtrl<double>, EDITVALDATA<double>> m_EditDouble;
  cCtrlGroups<cCheckCtrl<int8_t>, CHECKDATA<int8_t>> m_Check8;
  cCtrlGroups<cComboCtrl<int8_t>, COMBODATA<int8_t>> m_Combo8;
  cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>> m_Combo16;
  cCtrlGroups<cComboCtrl<int32_t>, COMBODATA<int32_t>> m_Combo32;
  cCheckedVector<cTrackBarGroup> m_TrackBars;
  cCheckedVector<cStaticGroup> m_Statics;
  cCheckedVector<cButtonGroup> m_Buttons;
  cCheckedVector<cStringGroup> m_Strings;
  cCheckedVector<cPictureGroup> m_Pictures;

  std::vector<cString> m_AnimeNames;
  std::vector<cString> m_SoundNames;
  WORD m_wSoundPreviewId = 0;
};

// Opens a kind's dialog for a chooser: `slot` holds it while it runs.
typedef int (*CommandDialogOpener)(cCommandDialog** slot, WORD dialogId, cDialog* chooser,
                                   const CMDEDITCONTEXT& context, cWindowList* windowList, cCtrl* ownerCtrl);

// Builds the dialog of class T (the chooser its parent, the page's command
// list its owner control), runs it modally without touching the other
// windows, deletes it; its result: 1 after OK, 0 after cancel or close.
template <class T>
int OpenCommandDialog(cCommandDialog** slot, WORD dialogId, cDialog* chooser, const CMDEDITCONTEXT& context,
                      cWindowList* windowList, cCtrl* ownerCtrl) {
  T* dialog = new (std::nothrow) T(dialogId, chooser, context, windowList, ownerCtrl);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  if (slot) *slot = dialog;
  const int result = static_cast<int>(dialog->DoModal(0));
  delete dialog;
  if (slot) *slot = nullptr;
  return result == 1 ? 1 : 0;
}

// The opener of flow command kind `kind` (variant 0, kinds 1 to 39) or of
// item-effect kind 1 (variant 1). 1 when registered; 0 for a kind outside
// those or registered already (the first stays).
int RegisterCommandDialog(int variant, int kind, CommandDialogOpener opener);
// Null while the kind has no dialog. Item-effect kinds 2 to 24 answer the
// opener of flow kind k + 15.
CommandDialogOpener FindCommandDialogOpener(int variant, int kind);

// Plays Sound entry `value` through the editor's preview player: 1 when it
// started; 0 for "なし" or a value outside the table (silently), and after
// "読み込み失敗！" when it cannot be played.
int PlaySoundEntry(HWND window, int value);

// The same for the entry chosen in the combobox with that id.
template <class T>
int PlaySoundPreview(HWND window, cCtrlGroups<cComboCtrl<T>, COMBODATA<T>>& groups, WORD id) {
  cComboCtrl<T>* combo = FindCtrl(groups, id);
  return combo ? PlaySoundEntry(window, static_cast<int>(combo->GetCurData())) : 0;
}

// The rows of a palette's characters (items) into `lines` and into the
// combobox with that id, which keeps its value; `lines` must live as long
// as the combobox shows them.
void SetComboCharaNames(cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>>& groups, WORD id,
                        std::vector<cString>& lines, const cCheckedVector<cEdChara>& entries);
void SetIntComboItemNames(cCtrlGroups<cComboCtrl<int32_t>, COMBODATA<int32_t>>& groups, WORD id,
                          std::vector<cString>& lines, const cCheckedVector<cEdItem>& entries);
