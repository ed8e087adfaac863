#pragma once
// Scene 2, the world-map menu: save the story to a slot, switch auto-save,
// go back to the map or return to the title.
#include "game/shell/menu_cmd.h"
#include "game/shell/menu_scene.h"

enum eWorldMenuCmd { WMENU_SAVE = 0, WMENU_AUTOSAVE = 1, WMENU_BACK = 2, WMENU_TITLE = 3 };

class cWorldMenuScene : public cMenuScene {
 public:
  cWorldMenuScene();

  void Enter() override;
  void FadeIn() override;
  void Exit() override;

  static constexpr int kMenuX = 264, kMenuY = 192;
  static constexpr int kSlotListX = 152, kSlotListY = 160;
  static constexpr int kSlotRows = 10;

  cShownCmds m_Shown;
  int m_nListTop = 0;
  int m_nListRows = 0;

 private:
  void StepMenu();
  void StepSave();
  void StepAutoSave();
  void StepBack();
  void StepToTitle();
  void DrawMenuPage();
  // Back to the command list with the cursor where it was.
  void BackToMenu();
};
