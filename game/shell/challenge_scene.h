#pragma once
// Scene 3, the challenge select: the list of challenge worlds (one stage file
// each, data\mapq\cNN-1.mapq), their high scores and rankings.
#include <string>

#include "game/shell/menu_scene.h"

class cChallengeScene : public cMenuScene {
 public:
  cChallengeScene();

  void Enter() override;
  void FadeIn() override;
  void Exit() override;

  // The stage file of challenge world n (1-based): "data\mapq\c%02d-1.mapq".
  static std::string WorldStagePath(int n);
  // World n becomes the current stage and its ranking is read.
  void PreviewWorld(int n);
  // Total rows and the rows shown from the list top (at most 10).
  void CountRows();

  static constexpr int kListY = 160, kRowHeight = 32, kListRowsMax = 10;
  static constexpr int kRankingX = 292, kRankingY = 108;

  int m_nListTop = 0;
  int m_nTotalRows = 0;
  int m_nListRows = 0;

 private:
  void StepSelect();
  void DrawPage();
  void ShowPage();
};
