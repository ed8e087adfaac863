#pragma once
// Scene 5, the options: menu colour, music, sound-effect volume, ranking
// entry kind and the fixed ranking name, written to Option.dat as each is
// decided and on leaving.
#include <cstdint>

#include "game/shell/menu_cmd.h"
#include "game/shell/menu_scene.h"
#include "game/shell/option_data.h"

enum eOptionCmd {
  OPT_COLOR = 0,
  OPT_BGM = 1,
  OPT_SE = 2,
  OPT_RANKING_ENTRY = 3,
  OPT_RANKING_NAME = 4,
  OPT_BACK = 5,
};

class cOptionScene : public cMenuScene {
 public:
  cOptionScene();

  void Enter() override;
  void FadeIn() override;
  void Exit() override;

  static constexpr int kCursorX = 48, kRowsY = 96;

  cShownCmds m_Shown;
  int m_nEditCmd = -1;
  int32_t m_nOldValue = 0;
  int32_t* m_lpnField = nullptr;
  int m_nLow = 0, m_nHigh = 0;
  cOptionSceneSaves m_Saves;

 private:
  void StepOptions();
  void StepChoose();
  void StepChange();
  void DrawPage();
  void ShowPage();
  // The colour variant and the volume act at once; music and ranking later.
  void ApplyValue();
  void KeepDecidedOptions();
};

// Starts or stops the music manager as the music option now says.
void ApplyBgmOption();
