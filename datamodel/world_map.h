#pragma once
// The world map: the overview map on which the player walks from stage to
// stage (data\WorldMap.dat).
#include <cstdint>
#include <cstdio>

#include "foundation/checked.h"
#include "foundation/record.h"
#include "foundation/str.h"

// One chip kind of the map.
class cWorldChip : public cSerialRecord {
 public:
  int32_t m_ChipValue = 0;
  int32_t m_Impassable = 0;
  int32_t m_ChipImage = 0;  // cell of bmp\WorldMapChip.bmp, five 32 x 32 cells per row
  cString m_ChipText;
  cString m_ChipName;

  cWorldChip();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
};

// One page of an event: what the event is while its condition holds.
class cWorldEventEntry : public cSerialRecord {
 public:
  int32_t m_EntryType = 0;  // WorldEventTypeNames
  int32_t m_EntryGraphic = 0;
  int32_t m_WorldNo = 0;  // 0 = no number, counts as cleared from the start
  int32_t m_PassWithoutClear = 0;
  int32_t m_ReplayAfterClear = 0;
  int32_t m_GameClear = 0;  // GameClearNames
  int32_t m_CondWorld = 0;
  int32_t m_CondVar = 0;
  int32_t m_CondValue = 0;
  int32_t m_CondCompare = 0;
  int32_t m_CondScore = 0;  // stored from version 209
  int32_t m_Variation = 0;  // this and the next two from version 758
  int32_t m_VariationVar = 1;
  int32_t m_VariationValue = 0;
  cString m_WorldName;
  cString m_StartStage;

  cWorldEventEntry();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
};

class cWorldEvent : public cSerialRecord {
 public:
  int32_t m_EvX = 0;
  int32_t m_EvY = 0;
  cString m_EvName;
  cCheckedVector<cWorldEventEntry> m_Pages;

  cWorldEvent();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
};

// Map sizes a file may carry; the editor offers 20..200 by 15..150.
constexpr int32_t kWorldMapMaxSize = 1024;

class cWorldMap : public cSerialRecord {
 public:
  int32_t m_Width = 20;
  int32_t m_Height = 15;
  int32_t m_Pitch = 32;
  int32_t m_PitchShift = 5;
  cCheckedVector<cWorldChip> m_Chips;
  cCheckedVector<int32_t> m_Cells;  // chip kind of cell (x, y) at (y << m_PitchShift) + x
  cCheckedVector<cWorldEvent> m_Events;
  cCheckedVector<cWorldEvent> m_Templates;
  int32_t m_StartX = 9;
  int32_t m_StartY = 7;
  int32_t m_BgColor = 16;
  int32_t m_UseBgImage = 0;
  cString m_MapName;
  cString m_BgImage;

  cWorldMap();
  void RegisterFields(uint32_t version) override;
  void SetDefault();
  void Normalize();
  void Load(FILE* fp) override;
  void Save(FILE* fp) override;
  // 0, and nothing changes, for a size of 0 or less or above kWorldMapMaxSize.
  int SetSize(int32_t width, int32_t height);

  int32_t CellIndex(int32_t x, int32_t y) const { return (y << m_PitchShift) + x; }
  // Every cell to chip kind 0; the size stays.
  void ClearChips();
  cWorldEvent* FindEvent(int32_t x, int32_t y);
  // 1 when `key` (a stage name ending in ".") names the start stage of a world
  // page of some placed event with that variation (variation 0: a page
  // without one).
  int IsEventStage(const char* key, int32_t variation, int32_t variable, int32_t value) const;
  int HasEventAt(int32_t x, int32_t y) { return FindEvent(x, y) ? 1 : 0; }
  void PlaceEvent(const cWorldEvent& e, int32_t x, int32_t y);
  int RemoveEventsAt(int32_t x, int32_t y);
  int RemoveEvent(const cWorldEvent* e);
  int32_t LowestFreeWorldNumber(const cWorldEvent* e) const;
  // Every world page of `e` gets the lowest number that no world page of
  // another placed event uses; `excluded` (by default `e` itself) does not
  // count either, as the event about to be replaced by `e`.
  void AssignWorldNumbers(cWorldEvent* e);
  void AssignWorldNumbers(cWorldEvent* e, const cWorldEvent* excluded);

 private:
  void RebuildCells(int32_t oldWidth, int32_t oldHeight, int32_t oldPitch);
};

// Option lists, ended by an empty text; index = stored value.
extern const char* const WorldEventTypeNames[];
extern const char* const GameClearNames[];
