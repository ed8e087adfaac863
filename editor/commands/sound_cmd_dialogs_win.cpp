// Kinds 35 "効果音の再生" (dialog 228) and 36 "BGMの再生" (229), each with a
// preview of what it plays.
#include "datamodel/database.h"
#include "editor/commands/name_lists.h"
#include "editor/commands/param_cmd_dialog_win.h"
#include "editor/main/music_preview.h"

namespace {

// Choosing another sound plays it at once. The base class sees each command first, and one it
// handles neither plays anything nor updates the controls.
class cSoundCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kSound = IDC_CMD_SOUND, kOffScreen = 1435 };
  cSoundCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                  cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    AddParamNameCombo(kSound, 0, Database.m_Sound, nullptr, 1, 0);
    AddCheck(kOffScreen, &m_Command.m_NoSoundOffScreen);
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (OnFamilyCommand(wParam, lParam)) return;
    if (LOWORD(wParam) == kSound && HIWORD(wParam) == CBN_SELCHANGE && IsInitialised())
      PlaySoundPreview(m_hWnd, m_Combo32, kSound);
    RunCtrlChanged(wParam);
  }
};

// Music plays on after the button is released, so m_bPlayed remembers that this dialog started
// some. OK, cancel, the close message and the destructor each check it, and a dialog that played
// nothing leaves the music alone.
class cBgmCmdDialog : public cParamCmdDialog {
 public:
  enum : WORD { kBgm = 11222, kPlay = 1309, kLoop = 1168 };
  cBgmCmdDialog(WORD dialogId, cWindow* parent, const CMDEDITCONTEXT& context, cWindowList* windowList,
                cCtrl* ownerCtrl)
      : cParamCmdDialog(dialogId, parent, context, windowList, ownerCtrl) {
    NewDefault(0, 1);
    AddParamNameCombo(kBgm, 0, Database.m_Bgm, "BGMの停止", 0, 0);
    AddButton(kPlay);
    AddParamCheck(kLoop, 1);
  }
  // However the dialog ends (OK, ｷｬﾝｾﾙ, the close box), the preview ends
  // with it.
  ~cBgmCmdDialog() override {
    if (m_bPlayed) StopMusicPreview();
  }
  void OnCommand(WPARAM wParam, LPARAM lParam) override {
    // This must precede OnFamilyCommand, since a handled command returns there and would skip the
    // stop.
    if (LOWORD(wParam) == IDC_CMD_OK || LOWORD(wParam) == IDC_CMD_CANCEL) StopPreview();
    if (OnFamilyCommand(wParam, lParam)) return;
    if (LOWORD(wParam) == kPlay && HIWORD(wParam) == BN_CLICKED) {
      // A failed attempt leaves the flag as it was, so music from an earlier success is still
      // stopped.
      if (PlayMusicPreview(ComboValue(kBgm)) == MUSIC_PLAYED) m_bPlayed = 1;
      return;
    }
    RunCtrlChanged(wParam);
  }
  int WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) StopPreview();
    return cParamCmdDialog::WndProc(hwnd, message, wParam, lParam);
  }

 private:
  // Clearing the flag keeps the destructor from stopping the music a second time.
  void StopPreview() {
    if (!m_bPlayed) return;
    StopMusicPreview();
    m_bPlayed = 0;
  }
  int m_bPlayed = 0;
};

// The initialiser's call is what matters: it registers the dialog during static initialisation,
// and the constant is not read.
[[maybe_unused]] const int kSoundRegistered = RegisterCommandDialog(0, CMD_SOUND, &OpenCommandDialog<cSoundCmdDialog>);
[[maybe_unused]] const int kBgmRegistered = RegisterCommandDialog(0, CMD_BGM, &OpenCommandDialog<cBgmCmdDialog>);

}  // namespace
