/*
 * Two modal dialogs whose controls are bound by address: the new stage dialog to the editor
 * configuration, the stage options to its own copies of two stage values. The constructors record
 * the bindings, and OnInitDialog registers them with the window and fills the controls. OK copies
 * the controls back before it acts on the values; Cancel and WM_CLOSE close with 0 and skip that
 * copy.
 */
#include "editor/main/stage_dialogs.h"

#include "datamodel/globals.h"
#include "editor/main/editor_ports.h"
#include "editor/main/new_stage.h"
#include "editor/main/stage_options.h"
#include "editor/toolkit/combo_rules.h"
#include "editor/toolkit/enable_rules_win.h"

namespace {
constexpr WORD kDlgNewStage = 247, kDlgStageOptions = 195;
constexpr WORD kIdOk = 1000, kIdCancel = 1001;
constexpr int kPathMax = 260;

// The Windows dialog manager can send IDOK for Enter and IDCANCEL for Esc whatever ids the buttons
// have, so both pairs are accepted.
int IsOk(WORD id) { return id == kIdOk || id == IDOK; }
int IsCancel(WORD id) { return id == kIdCancel || id == IDCANCEL; }
}  // namespace

// ---- new stage

cNewStageDialog::cNewStageDialog(cWindow* owner, cWindowList* windowList)
    : cDialog(kDlgNewStage, owner, 1, windowList) {
  cEditConfig& c = EditConfig;
  // The combo binding takes the address of these rows, so they are a member that lives as long as
  // the dialog, not a local.
  m_PaletteRows = ComboRows(PaletteCopyNames);
  m_Bound.AddString(IDC_NS_TEMPLATE, &c.m_NewStageTemplate, kPathMax, 0);
  m_Bound.AddCombo(IDC_NS_PALETTE, &c.m_NewStagePalette, &m_PaletteRows, 0);
  m_Bound.AddString(IDC_NS_PALETTE_FILE, &c.m_NewStagePalFile, kPathMax, 0);
  m_Bound.AddButton(IDC_NS_TEMPLATE_BROWSE);
  m_Bound.AddButton(IDC_NS_PALETTE_BROWSE);
}

void cNewStageDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  // The bindings must be registered before DataToCtrls fills their controls, and the enable rules
  // come last because they depend on the states just filled in.
  m_Bound.RegisterWith(*this);
  DataToCtrls();
  UpdateEnables();
  SetInitialised(1);
}

void cNewStageDialog::UpdateEnables() { ApplyEnableRules(*this, kNewStageRules); }

void cNewStageDialog::Browse(WORD edit, const char* folder, const char* title, const char* filter,
                             const char* extension) {
  std::string path;
  if (!ChooseProjectFile(m_hWnd, folder, title, filter, extension, &path)) return;
  // The path goes into the edit's text alone; the configuration gets it at OK, so a later Cancel
  // drops it.
  for (cStringGroup& g : m_Bound.m_Strings)
    if (g.m_Data.wID == edit) g.m_Ctrl.SetText(path);
}

void cNewStageDialog::Ok() {
  // The author's "No" keeps the stage and the settings as they were.
  if (!ConfirmDiscardStage()) {
    Close(0);
    return;
  }
  CtrlsToData();
  // MakeNewStage works from EditConfig, hence the copy before it. Its result ends the dialog, and
  // RunNewStageDialog counts nothing but 1 as a new stage.
  Close(MakeNewStage(EditConfig));
}

void cNewStageDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const int click = HIWORD(wParam) == BN_CLICKED;
  if (IsOk(id)) return Ok();
  if (IsCancel(id)) return Close(0);
  if (click && id == IDC_NS_TEMPLATE_BROWSE)
    Browse(IDC_NS_TEMPLATE, "data\\mapq\\", "ステージの選択", "StageFile ( *.mapq_* )\0*.mapq_???\0", "mapq_*");
  if (click && id == IDC_NS_PALETTE_BROWSE)
    Browse(IDC_NS_PALETTE_FILE, "data\\setq\\", "ステージパレットの選択", "PaletteFile ( *.setq )\0*.setq\0", "setq");
  // Other commands may have changed a control that the rules depend on. OK and Cancel have
  // returned by now, so a dialog just closed is not touched.
  if (m_hWnd) UpdateEnables();
}

int cNewStageDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  Close(0);
  return 1;
}

// ---- stage options

cStageOptionDialog::cStageOptionDialog(cWindow* owner, cWindowList* windowList)
    : cDialog(kDlgStageOptions, owner, 1, windowList),
      m_nUndoCount(Stage.m_UndoCount),
      m_nWheelDir(Stage.m_WheelDir) {
  m_WheelRows = ComboRows(WheelDirNames);
  // Bound to the copies, not to Stage: ApplyStageOptions must still find the old undo count in the
  // stage to compare with the new one.
  m_Bound.AddEdit(IDC_SO_UNDO_COUNT, &m_nUndoCount, 0, kMaxUndoCount, IDC_SO_UNDO_SPIN);
  m_Bound.AddCombo(IDC_SO_WHEEL, &m_nWheelDir, &m_WheelRows, 0);
}

void cStageOptionDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  m_Bound.RegisterWith(*this);
  DataToCtrls();
  SetInitialised(1);
}

void cStageOptionDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  if (IsOk(id)) {
    CtrlsToData();
    ApplyStageOptions(Stage, m_nUndoCount, m_nWheelDir);
    Close(1);
  } else if (IsCancel(id)) {
    Close(0);
  }
}

int cStageOptionDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int handled = DefWndProc(hwnd, message, wParam, lParam);
  if (message != WM_CLOSE) return handled;
  Close(0);
  return 1;
}
