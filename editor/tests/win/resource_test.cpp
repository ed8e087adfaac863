// Editor.exe's resources as the system builds windows from them, in one
// process: every dialog template that the editor's windows use exists and
// holds the controls of its group's table (property pages inside their
// property sheet), laid out inside its dialog without overlaps and with its
// texts whole, within 640 x 480; the menus hold their commands; the toolbar
// strips of e_bmp\ load as toolbar images; the icon and the dialog emblem
// load. Pictures of the dense dialogs land in resource_shots\ of the test's
// folder (build/windows/editor) for a person to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "editor/editor_ids.h"
#include "editor/tests/win/dialog_specs.h"
#include "editor/tests/win/resource_checks.h"
#include "editor/toolkit/tests/win/toolbar_images.h"
#include "editor/toolkit/toolbar.h"
#include "foundation/tests/win/window_fixture.h"
#include "foundation/win/dialog.h"

namespace {

const int s_bCommonControls = [] {
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  return InitCommonControlsEx(&icc) ? 1 : 0;
}();

struct cGroup {
  const char* lpszName;
  const sDialogSpecTable* pTable;
};
const cGroup kGroups[] = {{"main window and stage editing", &g_MainDialogSpecs},
                          {"object data editors", &g_ObjectDialogSpecs},
                          {"command editors", &g_CommandDialogSpecs},
                          {"database, world map and project settings", &g_ProjectDialogSpecs}};

const int kScreenWidth = 640, kScreenHeight = 480;
const char* const kShotFolder = "resource_shots";

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Report(int dialog, const tFaults& faults) {
  for (const std::string& f : faults) ADD_FAILURE() << "dialog " << dialog << ": " << f;
}

// The picture of a window on the screen, once it has painted.
void KeepPicture(HWND window, int dialog) {
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  for (int i = 0; i < 10; ++i) {
    Pump();
    Sleep(10);
  }
  CreateDirectoryA(kShotFolder, nullptr);
  const std::string path = std::string(kShotFolder) + "\\dialog_" + std::to_string(dialog) + ".bmp";
  EXPECT_TRUE(SaveWindowPicture(window, path)) << path;
}

int MaxWidth(const sDialogSpec& spec) { return spec.nMaxWidth ? spec.nMaxWidth : kScreenWidth; }
int MaxHeight(const sDialogSpec& spec) { return spec.nMaxHeight ? spec.nMaxHeight : kScreenHeight; }

// Within the screen of the game's size; a dialog whose whole client area is
// a picture of a given size (the graphic picker's sheet) is measured by that
// area, its frame lies beyond.
void CheckFits(HWND window, const sDialogSpec& spec) {
  RECT r, client;
  GetClientRect(window, &client);
  GetWindowRect(window, &r);
  if (r.right - r.left <= MaxWidth(spec) && r.bottom - r.top <= MaxHeight(spec)) return;
  for (int i = 0; i < spec.nCtrls; ++i) {
    const sCtrlSpec& c = spec.pCtrls[i];
    // The client area holds the picture, rounded up to whole dialog units.
    if (c.eKind == CK_PICTURE && c.nWidth && client.right - c.nWidth <= 2 && client.bottom - c.nHeight <= 2 &&
        c.nWidth <= kScreenWidth && c.nHeight <= kScreenHeight)
      return;
  }
  ADD_FAILURE() << "dialog " << spec.nDialog << " is " << r.right - r.left << " x " << r.bottom - r.top
                << " pixels, more than " << MaxWidth(spec) << " x " << MaxHeight(spec);
}

void CheckDialog(const sDialogSpec& spec) {
  HWND h = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(spec.nDialog), nullptr, QuietProc, 0);
  if (!h) {
    ADD_FAILURE() << "dialog " << spec.nDialog << " cannot be created";
    return;
  }
  if (spec.lpszCaption) {
    char text[256] = {};
    GetWindowTextA(h, text, sizeof(text));
    EXPECT_STREQ(Utf8(text).c_str(), Utf8(spec.lpszCaption).c_str()) << "caption of dialog " << spec.nDialog;
  }
  CheckFits(h, spec);
  Report(spec.nDialog, CheckControls(h, spec));
  Report(spec.nDialog, CheckLayout(h));
  if (spec.bScreenshot) KeepPicture(h, spec.nDialog);
  DestroyWindow(h);
}

std::string TabLabel(HWND sheet, int index) {
  HWND tab = PropSheet_GetTabControl(sheet);
  char text[256] = {};
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(tab, TCM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

// The pages of one sheet, created together as the editor creates them.
void CheckSheet(const std::vector<const sDialogSpec*>& pages) {
  std::vector<HPROPSHEETPAGE> handles;
  for (const sDialogSpec* page : pages) {
    PROPSHEETPAGEA psp = {};
    psp.dwSize = sizeof(psp);
    psp.hInstance = GetModuleHandleA(nullptr);
    psp.pszTemplate = MAKEINTRESOURCEA(page->nDialog);
    psp.pfnDlgProc = QuietProc;
    handles.push_back(CreatePropertySheetPageA(&psp));
  }
  PROPSHEETHEADERA psh = {};
  psh.dwSize = sizeof(psh);
  psh.dwFlags = PSH_MODELESS;
  psh.hInstance = GetModuleHandleA(nullptr);
  psh.pszCaption = "sheet";
  psh.nPages = UINT(handles.size());
  psh.phpage = handles.data();
  HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&psh));
  if (!sheet) {
    ADD_FAILURE() << "the sheet of page " << pages[0]->nDialog << " cannot be created";
    return;
  }
  RECT r;
  GetWindowRect(sheet, &r);
  EXPECT_LE(r.right - r.left, MaxWidth(*pages[0])) << "the sheet of page " << pages[0]->nDialog;
  EXPECT_LE(r.bottom - r.top, MaxHeight(*pages[0])) << "the sheet of page " << pages[0]->nDialog;
  int cx0 = 0, cy0 = 0;
  TemplateSize(pages[0]->nDialog, &cx0, &cy0);
  for (size_t i = 0; i < pages.size(); ++i) {
    const sDialogSpec& spec = *pages[i];
    int cx = 0, cy = 0;
    TemplateSize(spec.nDialog, &cx, &cy);
    EXPECT_TRUE(cx == cx0 && cy == cy0) << "page " << spec.nDialog << " is " << cx << " x " << cy
                                        << " dialog units, page " << pages[0]->nDialog << " " << cx0 << " x " << cy0;
    PropSheet_SetCurSel(sheet, nullptr, int(i));
    HWND page = PropSheet_GetCurrentPageHwnd(sheet);
    if (!page) {
      ADD_FAILURE() << "page " << spec.nDialog << " cannot be created";
      continue;
    }
    if (spec.lpszCaption) {
      EXPECT_EQ(Utf8(TabLabel(sheet, int(i)).c_str()), Utf8(spec.lpszCaption)) << "tab of page " << spec.nDialog;
    }
    Report(spec.nDialog, CheckControls(page, spec));
    Report(spec.nDialog, CheckLayout(page));
    if (spec.bScreenshot) KeepPicture(sheet, spec.nDialog);
  }
  DestroyWindow(sheet);
  Pump();
}

const sDialogSpec* FindRow(int id) {
  for (const cGroup& g : kGroups)
    for (int i = 0; i < g.pTable->nDialogs; ++i)
      if (g.pTable->pDialogs[i].nDialog == id) return &g.pTable->pDialogs[i];
  return nullptr;
}

TEST(EditorResources, EveryTemplateOfTheWindowsHasARowAndIsInTheScript) {
  std::map<int, int> rows;
  for (const cGroup& g : kGroups) {
    for (int i = 0; i < g.pTable->nDialogs; ++i) ++rows[g.pTable->pDialogs[i].nDialog];
    std::string noRow, noTemplate;
    for (int i = 0; i < g.pTable->nTemplateIds; ++i) {
      const int id = g.pTable->pTemplateIds[i];
      if (!FindRow(id)) noRow += " " + std::to_string(id);
      if (!FindResourceA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5)))
        noTemplate += " " + std::to_string(id);
    }
    EXPECT_EQ(noRow, "") << g.lpszName << ": templates without a row in the table";
    EXPECT_EQ(noTemplate, "") << g.lpszName << ": templates missing from the resource script";
  }
  for (const auto& [id, n] : rows) EXPECT_EQ(n, 1) << "dialog " << id << " has " << n << " rows";
}

TEST(EditorResources, DialogsHoldTheirControlsInTheirPlaces) {
  for (const cGroup& g : kGroups) {
    std::map<int, std::vector<const sDialogSpec*>> sheets;
    for (int i = 0; i < g.pTable->nDialogs; ++i) {
      const sDialogSpec& spec = g.pTable->pDialogs[i];
      if (!spec.bPage)
        CheckDialog(spec);
      else if (spec.nSheet)
        sheets[spec.nSheet].push_back(&spec);
      else
        CheckSheet({&spec});
    }
    for (const auto& [first, pages] : sheets) {
      EXPECT_EQ(pages[0]->nDialog, first) << "the first page of sheet " << first;
      CheckSheet(pages);
    }
  }
}

TEST(EditorResources, MenusHoldTheirCommands) {
  for (const cGroup& g : kGroups)
    for (int i = 0; i < g.pTable->nMenus; ++i)
      for (const std::string& f : CheckMenu(g.pTable->pMenus[i])) ADD_FAILURE() << f;
}

// The editor's own icon and emblem; and no string 1 "GAME", by which the
// editor finds the game program among the programs of the project folder.
TEST(EditorResources, IconAndEmblemAndNoGameString) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(LoadImageA(self, MAKEINTRESOURCEA(IDI_EDITOR), IMAGE_ICON, size, size, 0));
    EXPECT_NE(icon, nullptr) << size;
    if (icon) DestroyIcon(icon);
  }
  HBITMAP emblem = static_cast<HBITMAP>(LoadImageA(self, MAKEINTRESOURCEA(IDB_DIALOG_EMBLEM), IMAGE_BITMAP, 0, 0, 0));
  ASSERT_NE(emblem, nullptr);
  BITMAP bm = {};
  GetObjectA(emblem, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 32);
  DeleteObject(emblem);
  char text[16] = {};
  EXPECT_EQ(LoadStringA(self, 1, text, sizeof(text)), 0) << text;
}

class cStripDialog : public cDialog {
 public:
  cStripDialog(WORD id, cWindow* parent) : cDialog(id, parent, 1, nullptr) {}
  ~cStripDialog() override { Destroy(); }
};

class EditorToolbars : public cWindowTest {};

// Each strip through the toolkit onto a toolbar of its window, as the
// windows load them: 16 x 16 images on the button face, each different.
TEST_F(EditorToolbars, StripsLoadAsDistinctImages) {
  struct cStrip {
    const char* lpszFile;
    int nImages;
    int nWindow;
  };
  const cStrip strips[] = {{"ToolBar_Palette.bmp", 3, 104},
                           {"ToolBar_TestPlay.bmp", 2, 104},
                           {"ToolBar_Pen.bmp", 5, 103},
                           {"ToolBar_PltEdit.bmp", 2, 103},
                           {"ToolBar_WorldPalette.bmp", 2, 103}};
  const uint32_t backs[2] = {0x0000FF, 0x00FF00};
  for (const cStrip& s : strips) {
    cStripDialog dlg(WORD(s.nWindow), &m_Main);
    dlg.CreateModeless(0, 1);
    HWND bar = CreateToolbarEx(dlg.GetHwnd(), WS_CHILD | WS_VISIBLE, 124, 0, nullptr, 0, nullptr, 0, 16, 16, 16, 16,
                               sizeof(TBBUTTON));
    ASSERT_NE(bar, nullptr);
    dlg.SetToolBar(bar);
    std::vector<TOOLBARBUTTON> buttons;
    for (int i = 0; i < s.nImages; ++i) buttons.push_back(TOOLBARBUTTON::Make(i, 50000 + i, TBSTYLE_CHECKGROUP, "x"));
    const std::string path = std::string(TESSALY_PROJECT_DIR) + "\\e_bmp\\" + s.lpszFile;
    dlg.AddToolbarButtons(buttons.data(), s.nImages, path.c_str());
    ASSERT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), s.nImages) << s.lpszFile;
    std::vector<cToolbarImage> images[2];
    for (int b = 0; b < 2; ++b)
      for (int i = 0; i < s.nImages; ++i) images[b].push_back(DrawToolbarImage(bar, i, backs[b]));
    for (int i = 0; i < s.nImages; ++i) {
      const cToolbarImage& a = images[0][size_t(i)];
      ASSERT_EQ(a.nWidth, 16) << s.lpszFile;
      ASSERT_EQ(a.nHeight, 16) << s.lpszFile;
      // Where the picture is empty the background shows through the mask;
      // elsewhere it has ink of its own that no background changes.
      int clear = 0, ink = 0;
      for (size_t p = 0; p < a.pixels.size(); ++p) {
        const uint32_t other = images[1][size_t(i)].pixels[p];
        clear += a.pixels[p] == backs[0] && other == backs[1];
        ink += a.pixels[p] == other;
      }
      EXPECT_GE(clear, 16) << s.lpszFile << " image " << i;
      EXPECT_GT(ink, 30) << s.lpszFile << " image " << i;
      for (int j = 0; j < i; ++j)
        EXPECT_NE(a.pixels, images[0][size_t(j)].pixels) << s.lpszFile << " images " << j << " and " << i;
    }
    dlg.Close(0);
  }
}

}  // namespace
