#pragma once
// Scene 1, the world map: the map hero walks cell by cell over the map that
// the author drew and starts the stages of world events; cancel opens the
// world-map menu.
#include "datamodel/world_map.h"
#include "game/shell/menu_scene.h"
#include "media/menu_cursor.h"

class cWorldMapScene : public cMenuScene {
 public:
  cWorldMapScene();

  void Enter() override;
  void FadeIn() override;
  void Exit() override;

  void Move(int dir);
  void SelectPage();
  void PrepareStage();
  void DrawMap();
  void Draw(int details);

  // The hero stands on the view's cell (9, 7), drawn at (288, 224).
  static constexpr int kHeroViewX = 9, kHeroViewY = 7;
  static constexpr int kHeroX = 288, kHeroY = 224;
  // The view origin last drawn into the map surface, kept between visits.
  static int s_nDrawnViewX, s_nDrawnViewY;
  static constexpr int kConfirmY = 260;
  static constexpr int kRankingX = 367, kRankingY = 64;

  int m_nViewX = 0, m_nViewY = 0;
  cWorldEvent* m_lpEvent = nullptr;
  cWorldEventEntry* m_lpPage = nullptr;
  int m_nFacing = 0;  // 0 down, 1 up, 2 left, 3 right
  MENUPOS m_SavedLevel{};
  MENUPOS m_SelectedCell{};
  int m_nHighScore = 0;
  int m_bStageLoaded = 0;
  int m_nFrames = 0;

 private:
  void StepWalk();
  void StepConfirm();
  // The event and active page at the hero's cell.
  void LookAtHeroCell();
  void OpenConfirmation();
  void RefuseConfirmation();
  // The ranking keys (buttons 3 and 4) of the walk and confirmation steps.
  void RankingKeys();
  void DrawRankingSurface();
  // The view around the hero's cell, drawn when it moved.
  void FollowHero();
  int PageIsWorld() const;
};
