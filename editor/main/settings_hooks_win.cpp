// The main editor window's hooks of the stage, system and project settings:
// the new stage dialog, the stage options, and the three settings sheets.
#include <new>

#include "editor/main/frame_window.h"
#include "editor/main/main_edit_window.h"
#include "editor/main/stage_dialogs.h"
#include "editor/main/stage_settings_sheet.h"
#include "editor/main/system_settings_sheet.h"
#include "editor/main/window_hooks.h"
#include "editor/project/prj_option_sheet.h"
#include "foundation/msgbox.h"

namespace {
// Runs a modal dialog held in the main window's slot while it is open (the
// other windows held as every modal window holds them); its result.
template <class D>
int RunModal(cMainEditWindow* main, cDialog*& slot) {
  DeleteOwned(slot);
  D* dialog = new (std::nothrow) D(main, &g_WindowList);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  slot = dialog;
  const int result = static_cast<int>(dialog->DoModal(0));
  DeleteOwned(slot);
  return result;
}

// A sheet in place of the previous one of its kind, with the other windows
// hidden and disabled while it is open; its close gives them back.
template <class S>
void OpenSheet(cMainEditWindow* main, cPropSheet*& slot) {
  if (slot) {
    slot->Destroy();
    DeleteOwned(slot);
  }
  g_WindowList.ShowAll(0);
  g_WindowList.EnableAll(0);
  S* sheet = new (std::nothrow) S(main, &g_WindowList);
  if (!sheet) {
    OutOfMemory();
    return;
  }
  slot = sheet;
  if (sheet->Create()) return;
  // A sheet without its window gives the editor back at once.
  sheet->Destroy();
  DeleteOwned(slot);
  main->GiveEditorBack();
}
}  // namespace

int RunNewStageDialog(cMainEditWindow* main) {
  return RunModal<cNewStageDialog>(main, main->m_pNewStageDialog) == 1 ? 1 : 0;
}

void RunStageOptionDialog(cMainEditWindow* main) { RunModal<cStageOptionDialog>(main, main->m_pStageOptionDialog); }

void OpenStageSettings(cMainEditWindow* main) { OpenSheet<cStageSettingsSheet>(main, main->m_pStageSettingsSheet); }

void OpenSystemSettings(cMainEditWindow* main) { OpenSheet<cSystemSettingsSheet>(main, main->m_pSystemSheet); }

void OpenPrjOptionSheet(cMainEditWindow* main) { OpenSheet<cPrjOptionSheet>(main, main->m_pPrjOptionSheet); }
