/*
 * Runs three database pages, for effects, character effects and screen effects, and the modal
 * dialog that edits one frame of an effect. The constructors bind controls to fields of the page's
 * buffer, and the base class registers them and carries changes on into the working copy. The two
 * kind-driven pages share one template: a record or a chosen kind leads to ApplyKind, which sets
 * labels, ranges and defaults from the kind table and then calls OnKindShown. The character page
 * uses that hook for its colour swatch.
 */
#include "editor/project/effect_pages_win.h"

#include "datamodel/database.h"
#include "editor/toolkit/gdi_palette.h"

// Both arrays run parallel to m_Param: index i gives the edit and label of parameter i, so their
// order must match the kind tables.
const WORD kEffectParamIds[kEffectParams] = {1160, 1161, 1162, 1169, 1171};
const WORD kEffectLabelIds[kEffectParams] = {1165, 1166, 1167, 1168, 1170};

namespace {
constexpr WORD kIdFrames = 1206, kIdInsert = 1227, kIdEdit = 1228, kIdDelete = 1229;
constexpr WORD kIdCellWidth = 11210, kIdCellHeight = 11211, kIdAllowGiant = 1225;
constexpr WORD kDlgEffectFrame = 236;
constexpr WORD kParamSpinIds[kEffectParams] = {1163, 1164, 1057, 1058, 1059};
// Text and pattern pairs end in a null each; the literal's own terminator adds the second null
// that closes the list.
constexpr char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
// While another record comes into the buffer, any value of it may show.
constexpr int32_t kWideParamMin = -9999, kWideParamMax = 9999;
}  // namespace

// ---- effects

cEffectPage::cEffectPage(cWindow* parent, cWindowList* windowList)
    : cDbPage<cDbEffect>(DBTAB_EFFECT, parent, windowList, Database.m_Effect) {
  AddName(&m_CurData.m_Name);
  AddCheck(IDC_DB_SAME_AS_FILE, &m_CurData.m_bSameAsFile);
  AddPath(IDC_DB_PATH, &m_CurData.m_File);
  AddButton(IDC_DB_BROWSE);
  AddInt(kIdCellWidth, &m_CurData.m_CellWidth, 1, 640, 11212);
  AddInt(kIdCellHeight, &m_CurData.m_CellHeight, 1, 480, 11166);
  AddCheck(kIdAllowGiant, &m_CurData.m_bAllowGiant);
  AddButton(kIdInsert);
  AddButton(kIdEdit);
  AddButton(kIdDelete);
  AddTableButtons();
  m_Frames.Set({kIdFrames, kIdInsert, kIdEdit, kIdDelete, kDlgEffectFrame}, &m_CurData.m_Frames, &EffectFrameRowText);
}

// A chosen path, or a cancelled chooser, goes on to the common tail; a file without a relative
// path ends the command. The frame list's result is not used, so the tail follows its commands
// too.
int cEffectPage::OnPageCommand(WPARAM wParam) {
  if (LOWORD(wParam) == IDC_DB_BROWSE && HIWORD(wParam) == BN_CLICKED)
    return ChooseFile(IDC_DB_PATH, "bmp\\effect\\", "ビットマップの選択", kBitmapFilter, "bmp") ? DBCMD_GO_ON
                                                                                               : DBCMD_END;
  m_Frames.OnCommand(*this, wParam);
  return DBCMD_GO_ON;
}

cEffectAnimeDialog::cEffectAnimeDialog(WORD templateId, cWindow* parent, int createKind, cWindowList* windowList,
                                       cCtrl* anchor, int centre)
    : cDbItemDialog(templateId, parent, createKind, windowList, anchor, centre) {
  // The frame is looked up once, here, so the row must be current before the dialog is made.
  cDbEffectFrame& frame = CurrentPart(parent, &cEffectPage::Frames, &cDbEffect::m_Frames);
  m_Frame.m_Data.Set(1202, &frame.m_Frame, 0, 640, 1203, 1);
  m_Time.m_Data.Set(1204, &frame.m_Time, 0, 999, 1205, 1);
}

void cEffectAnimeDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDbItemDialog::OnInitDialog(wParam, lParam);
  RegisterCtrl(m_Frame);
  RegisterCtrl(m_Time);
  DataToCtrls();
  SetInitialised(1);
}

// ---- character and screen effects

template <class T>
cKindEffectPage<T>::cKindEffectPage(int tab, cWindow* parent, cWindowList* windowList, cCheckedVector<T>& table,
                                    const EFFECTKINDTABLE& kinds)
    : cDbPage<T>(tab, parent, windowList, table), m_Kinds(kinds) {
  T& cur = this->m_CurData;
  this->AddName(&cur.m_Name);
  // Kinds count from 1, so offset 1 makes combo row 0 stand for kind 1.
  this->AddIntCombo(IDC_EFFECT_KIND, &cur.m_Kind, kinds.lpNames, 1);
  this->AddStatic(IDC_EFFECT_NOTE);
  for (int i = 0; i < kEffectParams; ++i) {
    this->AddStatic(kEffectLabelIds[i]);
    // The kind's own range replaces this one before the page shows.
    this->AddInt(kEffectParamIds[i], &cur.m_Param[i], 0, 9999, kParamSpinIds[i]);
  }
  this->AddTableButtons();
}

// Reads the kind from the combo, not the buffer, so a new choice takes effect before it is stored.
// Parameters without a label are disabled.
template <class T>
void cKindEffectPage<T>::ApplyKind(int setRanges, int resetDefaults) {
  auto* combo = FindCtrl(this->m_IntCombos, IDC_EFFECT_KIND);
  if (!combo) return;
  const int kind = combo->GetCurData();
  if (cStaticCtrl* note = FindCtrl(this->m_Statics, IDC_EFFECT_NOTE)) note->SetText(EffectKindNote(m_Kinds, kind).c_str());
  // After a record of kind 3 is shown, choosing 3 again resets nothing and choosing 5 loads
  // defaults. Going back to 3 loads defaults again, not the old values.
  const int reset = resetDefaults ? m_Memory.Choose(kind) : 0;
  cProgramWrite write(*this);
  for (int i = 0; i < kEffectParams; ++i) {
    const EffectParamDesc& desc = EffectKindParam(m_Kinds, kind, i);
    if (cStaticCtrl* label = FindCtrl(this->m_Statics, kEffectLabelIds[i])) label->SetText(desc.label.c_str());
    cEditValCtrl<int32_t>* edit = this->IntCtrl(kEffectParamIds[i]);
    if (!edit) continue;
    edit->Enable(desc.label.empty() ? 0 : 1);
    if (setRanges) {
      edit->SetRange(desc.min, desc.max);
      // Writing the value back puts it through the new range.
      edit->SetValue(edit->GetValue());
    }
    if (reset) edit->SetValue(desc.def);
  }
  OnKindShown(kind);
}

// Ranges are widened before the new record loads: with a previous maximum of 255, a stored 300
// would otherwise be clamped. ApplyKind then narrows them to the record's own kind.
template <class T>
void cKindEffectPage<T>::SelectRecord(int fromSelection) {
  {
    cProgramWrite write(*this);
    for (WORD id : kEffectParamIds)
      if (cEditValCtrl<int32_t>* edit = this->IntCtrl(id)) edit->SetRange(kWideParamMin, kWideParamMax);
  }
  if (fromSelection) this->TableSelChange();
  this->ShowOtherCtrls();
  if (!this->IsInitialised()) return;
  ApplyKind(1, 0);
  m_Memory.Show(this->m_CurData.m_Kind);
}

template <class T>
int cKindEffectPage<T>::OnPageCommand(WPARAM wParam) {
  if (LOWORD(wParam) == IDC_EFFECT_KIND) ApplyKind(1, 1);
  return DBCMD_GO_ON;
}

// The template's bodies are in this source file, so both record types are instantiated here for
// other files to link.
template class cKindEffectPage<cDbCharaEffect>;
template class cKindEffectPage<cDbScrEffect>;

cCharaEffectPage::cCharaEffectPage(cWindow* parent, cWindowList* windowList)
    : cKindEffectPage<cDbCharaEffect>(DBTAB_CHARAEFFECT, parent, windowList, Database.m_CharaEffect,
                                      kCharaEffectKindTable) {
  AddPicture(IDC_EFFECT_SWATCH, 32, 32);
}

void cCharaEffectPage::OnKindShown(int kind) {
  ShowCtrl(m_Pictures, IDC_EFFECT_SWATCH, kind == kColourChangeKind ? 1 : 0);
  DrawSwatch();
}

// The parameter value is a palette index, so anything outside 0 to 255 leaves the swatch as it
// was.
void cCharaEffectPage::DrawSwatch() {
  if (!IsInitialised() || !m_hWnd) return;
  cPictureCtrl* picture = PictureCtrl(IDC_EFFECT_SWATCH);
  cEditValCtrl<int32_t>* colour = IntCtrl(kEffectParamIds[kColourParam]);
  if (!picture || !colour || !picture->m_Surface.GetDC()) return;
  const int v = colour->GetValue();
  if (v < 0 || v > 255) return;
  cGdiBitmap& surface = picture->m_Surface;
  surface.Fill(g_GdiPalette[v]);
  picture->m_WindowBitmap.Blt(0, 0, surface.m_nWidth, surface.m_nHeight, surface, 0, 0, 1);
}

// Redrawing after each message keeps the swatch in step with the colour edit while its value is
// typed.
int cCharaEffectPage::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int r = cKindEffectPage<cDbCharaEffect>::WndProc(hwnd, message, wParam, lParam);
  DrawSwatch();
  return r;
}

cScrEffectPage::cScrEffectPage(cWindow* parent, cWindowList* windowList)
    : cKindEffectPage<cDbScrEffect>(DBTAB_SCREFFECT, parent, windowList, Database.m_ScrEffect, kScrEffectKindTable) {}
