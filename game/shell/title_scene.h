#pragma once
// Scene 0, the title: the title picture with the title menu, the save-slot
// list of "つづきから", and the start of every kind of play.
#include "game/shell/menu_cmd.h"
#include "game/shell/menu_scene.h"

// Title menu commands (positions in the System data's title menu).
enum eTitleCmd {
  TITLE_NEW_GAME = 0,
  TITLE_CONTINUE = 1,
  TITLE_CHALLENGE = 2,
  TITLE_FREE = 3,
  TITLE_REPLAY = 4,
  TITLE_OPTIONS = 5,
  TITLE_QUIT = 6,
};

class cTitleScene : public cMenuScene {
 public:
  cTitleScene();

  void Enter() override;
  void FadeIn() override;
  void Exit() override;

  // Top left of the menu and of the slot list, kept for the whole run (the
  // title picture switch moves the menu once and for all).
  static int m_nTitleMenuX, m_nTitleMenuY;
  static int m_nSlotListX, m_nSlotListY;
  static constexpr int kSlotRows = 10;

  cShownCmds m_Shown;
  int m_nListTop = 0;
  int m_nListRows = 0;

 private:
  void StepMenu();
  void StepSlots();
  void Choose(int cmd);
  void BuildMenuSurface();
  void DrawMenuContent();
  void DrawTitlePage();

  int m_bPictures = 0;
  int m_nMenuW = 0, m_nMenuH = 0;
};
