/*
 * Runs the bitmap conversion dialog, from opening it to converting the files it lists. The setting
 * controls are bound to fields of EditConfig: a change in a control goes through OnCommand into
 * the configuration, and UpdateEnables and ConvertAll read it from there. The file list belongs to
 * the dialog itself: AddFiles fills it from the chooser and from drops, and ConvertAll hands a
 * copy of it to ConvertBitmapFiles. RunBitmapTool creates a new dialog for each run, so the
 * settings outlast the dialog while the list starts empty.
 */
#include "editor/main/bitmap_tool.h"

#include <new>

#include "datamodel/globals.h"
#include "editor/main/bitmap_convert.h"
#include "editor/main/editor_ports.h"
#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/tool_bitmaps_win.h"
#include "editor/main/window_hooks.h"
#include "editor/toolkit/file_helpers_win.h"
#include "foundation/file_io.h"
#include "foundation/msgbox.h"
#include "foundation/path.h"
#include "foundation/win/filedlg.h"

namespace {
constexpr WORD kDlgBitmapTool = 188;
constexpr int kMaxFiles = 1000;
// The file chooser's buffer: many names of a multiple selection.
constexpr int kChooserBuffer = 64 * 1024;

// These numbers must agree with the controls in the template of dialog 188, since the bindings and
// OnCommand go by them.
enum {
  IDC_CLOSE = 1000,
  IDC_CONVERT = 1007,
  IDC_ADD = 1008,
  IDC_CLEAR = 1009,
  IDC_FILES = 1328,
  IDC_TRANS_INDEX = 1329,
  IDC_OVERWRITE = 1331,
  IDC_FOLDER = 1332,
  IDC_BROWSE = 1333,
  IDC_USE_TRANS = 1334,
  IDC_REPLACE_LINE = 1338,
  IDC_LINE_FROM = 1339,
  IDC_LINE_TO = 1341,
};

// The path is an argument of "%s", so a percent sign in a file name is not taken as a format. A
// null path leaves the text as it came.
void FileRowText(cString& text, int, const cString* path) {
  if (path) text.Format("%s", path->c_str());
}
}  // namespace

cBitmapConvertDialog::cBitmapConvertDialog(cWindow* owner, cWindowList* windowList)
    : cDialog(kDlgBitmapTool, owner, 1, windowList) {}

void cBitmapConvertDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  cDialog::OnInitDialog(wParam, lParam);
  m_List.m_Data.Set(IDC_FILES, nullptr, &m_Files, nullptr, 0, FileRowText, 0, 0, kMaxFiles, 0, 1, 1);
  RegisterCtrl(m_List);
  List().AcceptFiles(1);
  cEditConfig& c = EditConfig;
  m_Checks.resize(3);
  m_Checks.At(0).m_Data.Set(IDC_USE_TRANS, &c.m_ConvUseTrans);
  m_Checks.At(1).m_Data.Set(IDC_REPLACE_LINE, &c.m_ConvReplaceLine);
  m_Checks.At(2).m_Data.Set(IDC_OVERWRITE, &c.m_ConvOverwrite);
  RegisterCtrls(m_Checks);
  const struct {
    WORD id, spin;
    int32_t* value;
  } values[] = {{IDC_TRANS_INDEX, 1330, &c.m_ConvTransIndex},
                {IDC_LINE_FROM, 1340, &c.m_ConvLineFrom},
                {IDC_LINE_TO, 1342, &c.m_ConvLineTo}};
  m_Values.resize(std::size(values));
  // Each value is a colour number of a 256-colour picture, hence the range 0 to 255.
  for (size_t i = 0; i < std::size(values); ++i)
    m_Values.At(static_cast<int>(i)).m_Data.Set(values[i].id, values[i].value, 0, 255, values[i].spin, 1);
  RegisterCtrls(m_Values);
  m_Folder.m_Data.Set(IDC_FOLDER, &c.m_ConvOutPath, kMaxPath - 1, 0);
  RegisterCtrl(m_Folder);
  const WORD buttons[] = {IDC_ADD, IDC_CLEAR, IDC_BROWSE, IDC_CONVERT, IDC_CLOSE};
  m_Buttons.resize(std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) m_Buttons.At(static_cast<int>(i)).m_Data.Set(buttons[i]);
  RegisterCtrls(m_Buttons);
  // Filling the controls can raise change commands. OnCommand stores nothing until SetInitialised,
  // so a half-filled dialog cannot overwrite the configuration.
  DataToCtrls();
  UpdateEnables();
  SetInitialised(1);
}

// Reads the configuration, not the controls, so a changed control must be stored with CtrlToData
// first.
void cBitmapConvertDialog::UpdateEnables() {
  EnableCtrl(m_Values, IDC_TRANS_INDEX, EditConfig.m_ConvUseTrans);
  EnableCtrl(m_Values, IDC_LINE_FROM, EditConfig.m_ConvReplaceLine);
  EnableCtrl(m_Values, IDC_LINE_TO, EditConfig.m_ConvReplaceLine);
  m_Folder.m_Ctrl.Enable(!EditConfig.m_ConvOverwrite);
  // The folder's chooser goes with the folder.
  EnableCtrl(m_Buttons, IDC_BROWSE, !EditConfig.m_ConvOverwrite);
}

void cBitmapConvertDialog::AddFiles(const std::vector<cString>& paths, int dropped) {
  // The names are gathered first and added in one call; if nothing usable came in, the list is not
  // touched.
  cCheckedVector<cString> names;
  for (const cString& p : paths) {
    std::string path = p;
    if (!EditorPorts().MakeRelative(&path) && dropped) continue;
    if (dropped && IsFolder(path.c_str())) {
      std::vector<cString> found;
      ListFilesByExtension(&found, path.c_str(), "bmp");
      for (const cString& f : found)
        if (IsBitmapFileName(f.c_str())) names.push_back(f);
      continue;
    }
    if (IsBitmapFileName(path.c_str())) names.push_back(path);
  }
  if (!names.empty()) List().AddItems(names, 1);
}

void cBitmapConvertDialog::ChooseFiles() {
  std::vector<char> buffer(kChooserBuffer, 0);
  std::vector<std::string> chosen;
  if (!OpenFileDialog(m_hWnd, buffer.data(), kChooserBuffer, "bmp\\", "bmpの選択",
                      "BitmapFile ( *.bmp )\0*.bmp\0\0", "bmp", 1, &chosen))
    return;
  // When the dialog succeeds but lists no names, the buffer itself holds the one chosen path.
  if (chosen.empty()) chosen.push_back(buffer.data());
  std::vector<cString> paths(chosen.begin(), chosen.end());
  AddFiles(paths, 0);
}

void cBitmapConvertDialog::ChooseFolder() {
  char folder[kMaxPath] = {};
  if (!BrowseForFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定")) return;
  std::string path = folder;
  // A folder that cannot be made relative leaves the previous output folder in place.
  if (!EditorPorts().MakeRelative(&path)) return;
  m_Folder.m_Ctrl.SetText(path);
  // Stores the new folder at once, without waiting for a change command.
  m_Folder.m_Ctrl.CtrlToData();
}

int cBitmapConvertDialog::ConvertAll() {
  // Message boxes shown during a run dispatch messages, so another call could arrive before the
  // first ends; the flag turns it away with 0.
  if (m_bConverting || m_Files.empty()) return 0;
  m_bConverting = 1;
  CtrlsToData();
  // A copy, so the run keeps its own names even if the list changes meanwhile.
  const std::vector<std::string> inputs(m_Files.begin(), m_Files.end());
  SetWaitCursor();
  // SetArrowCursor is passed as the step before the last box, so the wait cursor is gone when the
  // result is shown.
  const int converted =
      ConvertBitmapFiles(m_hWnd, inputs, EditConfig.m_ConvOutPath.c_str(), EditConfig.m_ConvOverwrite,
                         ConvertSettingsOf(EditConfig), g_GdiPalette2, g_GdiPalette, SetArrowCursor);
  m_bConverting = 0;
  return converted;
}

void cBitmapConvertDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  cDialog::OnCommand(wParam, lParam);
  const WORD id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDC_CLOSE:
    case IDCANCEL:
      Close(0);
      return;
    case IDC_ADD:
      if (code == BN_CLICKED) ChooseFiles();
      break;
    case IDC_CLEAR:
      if (code == BN_CLICKED) List().ClearItems();
      break;
    case IDC_BROWSE:
      if (code == BN_CLICKED) ChooseFolder();
      break;
    case IDC_CONVERT:
      if (code == BN_CLICKED) ConvertAll();
      break;
    default:
      // Every setting reaches the configuration as soon as it changes.
      if (!IsInitialised() || !GetChangedCtrlId(wParam)) break;
      for (int i = 0; i < GetCtrlCount(); ++i)
        if (GetCtrl(i)->GetType() != CTRL_LIST) GetCtrl(i)->CtrlToData();
      // Must follow the loop above, because the enabling depends on the fields it has just stored.
      UpdateEnables();
      break;
  }
  RedrawList();
}

int cBitmapConvertDialog::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES) {
    std::vector<cString> dropped;
    GetDroppedFiles(reinterpret_cast<HDROP>(wParam), &dropped);
    AddFiles(dropped, 1);
    return 1;
  }
  return DefWndProc(hwnd, message, wParam, lParam);
}

void RunBitmapTool(cMainEditWindow* main) {
  if (!main) return;
  DeleteOwned(main->m_pBitmapTool);
  // The nothrow form gives null when memory runs out, which the check below relies on.
  main->m_pBitmapTool = new (std::nothrow) cBitmapConvertDialog(main, main->GetWindowList());
  if (!main->m_pBitmapTool) {
    OutOfMemory();
    return;
  }
  main->m_pBitmapTool->DoModal(0);
  DeleteOwned(main->m_pBitmapTool);
}
