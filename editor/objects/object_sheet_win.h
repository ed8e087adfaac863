#pragma once
// What the object data sheets (block, character, item) share on the window
// side: their base, which knows the one open sheet and the condition list
// that the condition dialogs open beside, and the helpers of their pages.
#include <windows.h>

#include <initializer_list>
#include <new>
#include <vector>

#include "datamodel/block.h"
#include "datamodel/item.h"
#include "editor/main/frame_window.h"
#include "editor/commands/name_lists.h"
#include "editor/main/main_edit_window.h"
#include "editor/objects/object_edit.h"
#include "editor/toolkit/bound_ctrls.h"
#include "editor/toolkit/combo_ctrl.h"
#include "editor/toolkit/edit_val_ctrl.h"
#include "editor/toolkit/kept_edit.h"
#include "editor/toolkit/list_ctrl.h"
#include "editor/toolkit/prop_sheet.h"
#include "foundation/msgbox.h"
#include "foundation/str.h"

// What the first page of every data sheet has alike: the same control ids
// in the block, character and item dialog templates, and the limits of the
// records they edit.
namespace sheet_ctrls {
enum : WORD {
  kIdName = 1002,
  kIdPrevious = 1021,
  kIdNext = 1022,
  kIdNumber = 1023,
  kIdInsertCond = 1041,
  kIdEditCond = 1042,
  kIdDeleteCond = 1043,
  kIdConds = 1044,
  kIdLatch = 1051,
  kIdPreview1 = 1060,
  kIdCombine = 1255,
  kIdInheritPalette = 1268,
  kIdInheritEntry = 1269,
};
constexpr int kMaxConds = 99;
constexpr int kPreviewSize = 32;
// Names: at most 20 double-byte characters.
constexpr int kNameLength = 20;
}  // namespace sheet_ctrls

class cObjectDataSheet : public cPropSheet {
 public:
  // Becomes the open data sheet; the kinds' sheet pointers (g_pBlockSheet,
  // g_pCharaSheet, g_pItemSheet) are cleared for the derived sheet to set.
  cObjectDataSheet(cDialog* parent, cWindowList* windowList);
  ~cObjectDataSheet() override;

  // The condition list the author works on now (the page in front's), which
  // the condition dialogs open beside; null when it has none.
  virtual cCtrl* GetCondListCtrl() = 0;

  // The open data sheet; null while none is.
  static cObjectDataSheet* GetOpen() { return s_lpOpen; }

 private:
  static cObjectDataSheet* s_lpOpen;
};

using cCombo16Groups = cCtrlGroups<cComboCtrl<int16_t>, COMBODATA<int16_t>>;

// The graphic number (cell) of a block, character or item, where 0 stands
// for none: an unused record, a new item. The graphic kinds' ranges start at
// 1, which would show a stored 0 as 1 and store that; a stored 0 shows and
// stays 0 until the author gives a number.
class cGraphicNumberCtrl : public cEditValCtrl<int16_t> {
 public:
  void DataToCtrl() override {
    if (m_pValue && *m_pValue == 0) SetRange(0, m_Max);
    cEditValCtrl<int16_t>::DataToCtrl();
  }
  // The range of a graphic kind, the value shown brought into it; a stored 0
  // that still shows stays.
  void SetKindRange(int16_t min, int16_t max) {
    const int16_t shown = GetValue();
    SetRange(m_Min == 0 && shown == 0 ? int16_t(0) : min, max);
    SetValue(shown);
  }
};
using cGraphicNumberGroups = cCtrlGroups<cGraphicNumberCtrl, EDITVALDATA<int16_t>>;

// Refills a palette entry combobox (row p is entry p + 1) with the names of
// `entries`, keeping the entry it shows, or when it shows none the stored one.
template <class T>
void RefillEntryCombo(cComboCtrl<int16_t>& combo, std::vector<cString>& rows, const cCheckedVector<T>& entries) {
  const int16_t shown = combo.GetCurData() >= 1 ? combo.GetCurData() : *combo.m_pValue;
  MakePaletteNameList(rows, entries);
  combo.SetStringVector(&rows);
  combo.SetCurSelByData(shown);
}

// A control of a page's groups, or null without FindCtrl's missing-control
// report: the enabling helpers ask every group for ids that are in one only.
template <class C, class D>
C* LookupCtrl(cCtrlGroups<C, D>& groups, WORD id) {
  for (auto& g : groups)
    if (g.m_Ctrl.GetId() == id) return &g.m_Ctrl;
  return nullptr;
}

// Enables a control of a dialog by id: a numeric edit of the groups given
// takes its up-down with it, any other id is the dialog item alone.
template <class... Edits>
void EnableDlgCtrl(cDialog& dialog, WORD id, int enable, Edits&... edits) {
  if constexpr (sizeof...(Edits) > 0) {
    auto inGroups = [&](auto& groups) {
      auto* edit = LookupCtrl(groups, id);
      if (edit) edit->Enable(enable);
      return edit != nullptr;
    };
    if ((inGroups(edits) || ...)) return;
  }
  if (HWND h = GetDlgItem(dialog.GetHwnd(), id)) EnableWindow(h, enable ? TRUE : FALSE);
}
inline int IsDlgCtrlEnabled(const cDialog& dialog, WORD id) {
  HWND h = GetDlgItem(dialog.GetHwnd(), id);
  return h && IsWindowEnabled(h) ? 1 : 0;
}

// Holds a page's preview drawing (the page's OnPaint returns while the count
// is above 0) while several change handlers run, each of which draws the
// previews for its own change: the page draws them once, after the last.
class cPaintHold {
 public:
  explicit cPaintHold(int& count) : m_rCount(count) { ++m_rCount; }
  ~cPaintHold() { --m_rCount; }
  cPaintHold(const cPaintHold&) = delete;
  cPaintHold& operator=(const cPaintHold&) = delete;

 private:
  int& m_rCount;
};

// The appearance condition list of a data sheet page and its insert, edit
// and delete buttons (sheet_ctrls), with the list's keys and popup: 1 when
// the command was theirs. `select`: where a confirmed insert leaves the
// selection (eCondInsertSelect).
int RunAppearCondCommand(cListCtrl<cCond>& list, WPARAM wParam, int allowDistance, int select);

// Records pasted from another character or item may name palette or
// database entries this project lacks: the references of the rows a paste
// put in (from the row current before it, the clipboard's count) are reset
// where they fall outside.
template <class T>
void ValidatePasted(cListCtrl<T>& list, int firstRow, size_t count) {
  if (!list.m_lpWork || firstRow < 0) return;
  for (size_t i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(firstRow) + i;
    if (index < list.m_lpWork->size()) list.m_lpWork->At(index).ValidatePaletteRefs();
  }
}

// Binds push buttons by id, in order.
inline void AddButtons(cCtrlGroups<cButtonCtrl, BUTTONDATA>& buttons, std::initializer_list<WORD> ids) {
  for (WORD id : ids) {
    buttons.emplace_back();
    buttons.back().m_Data.Set(id);
  }
}
// Outside the palette modes a page has no entry to number or step through:
// "No.", ← and → are hidden.
inline void HideStepCtrls(cDialog& page) {
  for (WORD id : {sheet_ctrls::kIdNumber, sheet_ctrls::kIdPrevious, sheet_ctrls::kIdNext})
    ShowWindow(GetDlgItem(page.GetHwnd(), id), SW_HIDE);
}

// A record's preview drawn anew: black, then `draw` onto its surface, then
// onto the window.
template <class Draw>
void DrawPreview(cPictureCtrl& picture, Draw draw) {
  cGdiBitmap& surface = picture.m_Surface;
  surface.Fill(RGB(0, 0, 0));
  draw(surface);
  picture.m_WindowBitmap.Blt(0, 0, sheet_ctrls::kPreviewSize, sheet_ctrls::kPreviewSize, surface, 0, 0, 1);
}

// "No.%d" of a palette index.
void SetNumberText(cStaticCtrl& number, int index);

// The graphic number and column edits of a page set to the ranges of the
// graphic kind (column disabled where the kind has none), the cell picker
// button `picker` enabled as the kind allows.
void ApplyGraphicRanges(cDialog& page, cGraphicNumberCtrl& number, cEditValCtrl<int16_t>& frame, WORD picker,
                        int kind);
// The cell picker of the graphic kind (or of the marks) over the page; the
// picked cell into the edit.
void PickGraphicInto(cDialog& page, cEditValCtrl<int16_t>& number, int kind);
void PickMarkInto(cDialog& page, cEditValCtrl<int16_t>& mark);

// What a data page edits, for Apply: its working record as leaving the page
// or applying stores it, with what the controls hold, kept in `kept`; 1 when
// that differs from what was kept before. The working record stays as it was.
template <class T>
int KeepRecordAsShown(cKeptEdit<T>& kept, cDialog& page, T& work) {
  const T held = work;
  page.CtrlsToData();
  const int changed = kept.Keep(work, [](const T& a, const T& b) { return a.SameAs(b); });
  work = held;
  return changed;
}

// A sheet's apply: the working record written back as the mode says, the
// map and palettes drawn again to show it.
template <class T>
void ApplyObjectEdit(cObjectEditModel<T>& model) {
  model.Apply();
  // A default record reaches data\PrjOption.dat only with the options
  // sheet's apply: until then the options sheet holds it as a change, which
  // goes with the sheet when it closes without applying.
  if (model.GetMode() == EDITMODE_DEFAULT && g_pMainEditWindow && g_pMainEditWindow->m_pPrjOptionSheet)
    g_pMainEditWindow->m_pPrjOptionSheet->MarkChanged();
  cMainEditorView& view = g_EditHistory.View();
  view.RedrawMap();
  view.RedrawPalettes();
}

// Builds a data sheet of class S on what the opener set (g_nEditMode, the
// record `edited` and, in modes 1 and 2, g_nEditIndex; the other windows
// held, cMainEditorView::HoldWindowsForSheet) in the owner's pointer to its
// sheet, whose previous sheet goes first; the owner is a palette window or
// the project options page (null: the main editor window, and a pointer of
// the class's own). Null when it could not be made; the opener then gives
// the windows back.
template <class S, class T>
S* BuildObjectDataSheet(cDialog* owner, cPropSheet** slot, T*& edited) {
  static cPropSheet* s_pOwnSlot = nullptr;
  cPropSheet** at = slot ? slot : &s_pOwnSlot;
  if (*at) {
    // The previous sheet closes as what it was, and its close gives the
    // windows back: the new sheet's edit target and the hold again.
    const int mode = g_nEditMode, index = g_nEditIndex;
    T* record = edited;
    DeleteOwned(*at);
    g_nEditMode = mode;
    g_nEditIndex = index;
    edited = record;
    g_EditHistory.View().HoldWindowsForSheet();
  }
  if (!edited) return nullptr;
  S* sheet = new (std::nothrow) S(owner ? owner : static_cast<cDialog*>(g_pMainEditWindow), &g_WindowList, at);
  if (!sheet) {
    OutOfMemory();
    return nullptr;
  }
  *at = sheet;
  sheet->Create();
  return sheet;
}

// The opener and the sheet in one: sets the edit mode, the record and its
// palette index (modes 1 and 2), holds the other windows until the sheet
// closes and builds it.
template <class S, class T>
S* OpenObjectDataSheet(int mode, T* record, int index, cDialog* owner, cPropSheet** slot, T*& edited) {
  if (!record) return nullptr;
  g_nEditMode = mode;
  edited = record;
  if (mode == EDITMODE_STAGE_PALETTE || mode == EDITMODE_COMMON_PALETTE) g_nEditIndex = index;
  g_EditHistory.View().HoldWindowsForSheet();
  S* sheet = BuildObjectDataSheet<S>(owner, slot, edited);
  if (!sheet) g_EditHistory.View().GiveSheetHoldBack();
  return sheet;
}
