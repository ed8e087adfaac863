// The stages and the world map of the sample game, and the writer of the
// whole template (default\). Stages are drawn below as text, one character a
// cell; the legend says which palette entry each character places.
#include <cstring>
#include <string>
#include <vector>

#include "datamodel/default_data.h"
#include "datamodel/globals.h"
#include "datamodel/inherit.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage.h"
#include "datamodel/var_names.h"
#include "datamodel/world_map.h"
#include "foundation/file_io.h"
#include "tools/assets/palette.h"
#include "tools/make_default/sample_game.h"
#include "tools/make_default/sample_parts.h"

const char* const kSampleStoryStages[4] = {"data\\mapq\\w1-1.mapq", "data\\mapq\\w2-1.mapq",
                                           "data\\mapq\\w3-1.mapq", "data\\mapq\\w4-1.mapq"};
const char* const kSampleChallengeStage = "data\\mapq\\c01-1.mapq";

namespace {

// What a character of a stage drawing places: a block, a character or an item
// of the common palette, or (stage palette) a character of the stage's own.
struct Legend {
  char c;
  int kind;  // 0 block, 1 character, 2 item
  int16_t index;
  int8_t palette;  // INHERIT_COMMON or INHERIT_STAGE
};
const Legend kLegend[] = {
    {'G', 0, BLOCK_GRASS, INHERIT_COMMON},    {'D', 0, BLOCK_DIRT, INHERIT_COMMON},
    {'B', 0, BLOCK_BRICK, INHERIT_COMMON},    {'?', 0, BLOCK_ITEM, INHERIT_COMMON},
    {'U', 0, BLOCK_USED, INHERIT_COMMON},     {'=', 0, BLOCK_BRIDGE, INHERIT_COMMON},
    {'^', 0, BLOCK_SPIKES, INHERIT_COMMON},   {'~', 0, BLOCK_LAVA, INHERIT_COMMON},
    {'S', 0, BLOCK_STONE, INHERIT_COMMON},    {'C', 0, BLOCK_CASTLE, INHERIT_COMMON},
    {'*', 0, BLOCK_BUSH, INHERIT_COMMON},     {'J', 0, BLOCK_SPRING, INHERIT_COMMON},
    {'T', 0, BLOCK_PIPE_TOP, INHERIT_COMMON}, {'|', 0, BLOCK_PIPE, INHERIT_COMMON},
    {'R', 0, BLOCK_CAVE, INHERIT_COMMON},
    {'@', 1, CHARA_HERO, INHERIT_COMMON},     {'s', 1, CHARA_SLIME, INHERIT_COMMON},
    {'f', 1, CHARA_FROG, INHERIT_COMMON},     {'b', 1, CHARA_BAT, INHERIT_COMMON},
    {'h', 1, CHARA_HEDGEHOG, INHERIT_COMMON}, {'w', 1, CHARA_WIZARD, INHERIT_COMMON},
    {'g', 1, CHARA_GHOST, INHERIT_COMMON},    {'m', 1, CHARA_PLATFORM, INHERIT_COMMON},
    {'c', 1, CHARA_CANNON, INHERIT_COMMON},   {'v', 1, CHARA_VILLAGER, INHERIT_COMMON},
    {'K', 1, BOSS_CHARA_BOSS, INHERIT_STAGE},
    {'o', 2, ITEM_COIN, INHERIT_COMMON},      {'+', 2, ITEM_HEART, INHERIT_COMMON},
    {'p', 2, ITEM_POWERUP, INHERIT_COMMON},   {'F', 2, ITEM_GOAL, INHERIT_COMMON},
    {'1', 2, ITEM_EXTRA_LIFE, INHERIT_COMMON},
};

struct StageDef {
  const char* file;  // below default\mapq\, without the version ending
  const char* name;
  const char* back;  // a picture without transparent pixels: the screen's ground
  const char* near;  // a picture drawn over it that scrolls faster, or null
  int32_t bgm;
  int32_t height;
  const char* rows[15];
};

// Stage 1: a meadow. Steps at most two cells high, two slimes, coins, a "?"
// block with a fire flower on top, a villager who explains the jump, the goal
// against a wall that no jump passes.
const StageDef kStage1 = {"w1-1", "はじまりの草原", "bmp\\back\\Sky.bmp", nullptr, BGM_STAGE, 15, {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "...................p...........ooooo....................BBBB",
    "..........ooo.....B?B.........=======...................BBBB",
    ".................................................+......BBBB",
    "...........................T.................BB.........BBBB",
    "..@..v..*.....B.......s....|........s...*...BBB........FBBBB",
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
}};

// Stage 2: hills with two pits, a bridge, a moving platform, a spring, frogs,
// bats, hedgehogs and a wizard. The hills stand in front of the sky: most of
// their picture is the transparent colour.
const StageDef kStage2 = {"w2-1", "ゆれる橋の丘", "bmp\\back\\Sky.bmp", "bmp\\back\\Hills.bmp", BGM_STAGE, 15, {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".........................b......................................................",
    "......................................................b.........................",
    "................oo......oooo.....................................1..............",
    "........?..............======......p...........................BB?BB............",
    "..................................BBBB..............oooo........................",
    ".................B..........................T...................................",
    "..@.........f...BB............h.........f...|...w...m.......s.......J.h.....F...",
    "GGGGGGGGGGGGGGGGGGGGGGGG....GGGGGGGGGGGGGGGGGGGGGGGG.....GGGGGGGGGGGGGGGGGGGGGGG",
    "DDDDDDDDDDDDDDDDDDDDDDDD....DDDDDDDDDDDDDDDDDDDDDDDD.....DDDDDDDDDDDDDDDDDDDDDDD",
}};

// Stage 3: a cave with spikes and a lava pit crossed on a moving platform,
// cannons and ghosts. The ghosts float beyond the lava: one that reached the
// hero on the platform would knock it into the lava.
const StageDef kStage3 = {"w3-1", "ほのおの洞窟", "bmp\\back\\Cave.bmp", nullptr, BGM_STAGE, 15, {
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "....................................................g.............g.............",
    ".................................................p..............................",
    "................................................SSSS............................",
    "................................................................................",
    ".........ooo...........+.......oooo....................=====....................",
    "......................SSS.......................................................",
    "............................................S..........................S........",
    "..@.......^^..s...c.......^^^..m............S.....h.....^^^...c.......SS....F...",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR~~~~~~RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
    "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR~~~~~~RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
}};

// Stage 4: the castle hall of the boss; its defeat clears the stage.
const StageDef kStage4 = {"w4-1", "竜の城", "bmp\\back\\Castle.bmp", nullptr, BGM_BOSS, 15, {
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
    "C............................C",
    "C............................C",
    "C............................C",
    "C............................C",
    "C............................C",
    "C.............p..............C",
    "C..........========..........C",
    "C.....+......................C",
    "C....===..............===....C",
    "C............................C",
    "C...................K........C",
    "C.@..........................C",
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
}};

// The challenge stage: collect the coins fast.
const StageDef kChallenge = {"c01-1", "コインラッシュ", "bmp\\back\\Sky.bmp", nullptr, BGM_CHALLENGE, 15, {
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........................................",
    "........ooooo....ooooo..................",
    "........=====....=====....?.............",
    "........................................",
    ".....o.o.o.o.o.o.o.o.o.o.o.o.o.o.o.o....",
    "..@.........................s........F..",
    "GGGGGGGGGGGGGGGGGG...GGGGGGGGGGGGGGGGGGG",
    "DDDDDDDDDDDDDDDDDD...DDDDDDDDDDDDDDDDDDD",
}};

const Legend* FindLegend(char c) {
  for (const Legend& l : kLegend)
    if (l.c == c) return &l;
  return nullptr;
}

template <class T>
T Placed(cCheckedVector<T>& palette, int8_t type, int8_t kind, int16_t index, int groups) {
  T record = palette.At(static_cast<size_t>(index));
  SetInheritSource(record, type, kind, index, std::vector<int8_t>(static_cast<size_t>(groups), 1));
  return record;
}

// 0 when a row is longer than the stage or names no palette entry.
int BuildStage(const StageDef& def, cPalette& common, cStage& stage) {
  stage.Clear();
  const int32_t width = static_cast<int32_t>(strlen(def.rows[0]));
  if (!stage.SetSize(width, def.height, 0, 0)) return 0;
  stage.m_Name = def.name;
  stage.m_Bgm = def.bgm;
  stage.m_BgmLoop = 1;
  stage.m_UseTimeLimit = 1;
  stage.m_TimeLimit = 300;
  stage.m_ShowStageBanner = 1;
  KeepUnusedScrollLimits(stage);
  // Every layer is drawn with the transparent colour, and the screen is
  // cleared only when no layer is drawn: the first layer covers the whole
  // screen, or what earlier frames drew would stay behind.
  cStageBack back;
  back.m_UseColor = 0;
  back.m_Image = def.back;
  back.m_ScrollSpeedX = 0.25;
  back.m_ScrollSpeedY = 0;
  stage.m_Backs.assign(1, back);
  if (def.near) {
    back.m_Image = def.near;
    back.m_ScrollSpeedX = 0.5;
    stage.m_Backs.push_back(back);
  }
  if (def.bgm == BGM_BOSS) {
    stage.m_PalCharas.push_back(MakeSampleBoss());
    stage.m_PalCharas.push_back(MakeSampleClearKeeper());
  }
  stage.MakeCurrent();
  cCurrentPaletteScope commonScope(INHERIT_COMMON, common.Lists());
  for (int32_t y = 0; y < def.height; ++y) {
    const char* row = def.rows[y];
    if (static_cast<int32_t>(strlen(row)) != width) return 0;
    for (int32_t x = 0; x < width; ++x) {
      if (row[x] == '.') continue;
      const Legend* l = FindLegend(row[x]);
      if (!l) return 0;
      const int32_t cell = stage.CellIndex(x, y);
      if (l->kind == 0) {
        stage.m_BlockGrid.At(cell) = Placed(common.m_Blocks, RECORD_BLOCK, l->palette, l->index, kBlockGroupCount);
      } else if (l->kind == 1) {
        cCheckedVector<cEdChara>& list = l->palette == INHERIT_STAGE ? stage.m_PalCharas : common.m_Charas;
        cEdChara c = Placed(list, RECORD_CHARA, l->palette, l->index, kCharaGroupCount);
        stage.PlaceChara(cell, c);
      } else {
        stage.m_ItemGrid.At(cell) = Placed(common.m_Items, RECORD_ITEM, l->palette, l->index, kItemGroupCount);
      }
    }
  }
  return stage.HasPlayer();
}

int WriteStage(const StageDef& def, cPalette& common) {
  cStage stage;
  if (!BuildStage(def, common, stage)) return 0;
  const std::string path = std::string(ProjectPaths[kPathDefault].c_str()) + "mapq\\" + def.file + ".mapq_776";
  return stage.SaveFile(path.c_str());
}

// The world map: an island with a road from the start to four worlds, the
// last the boss's castle. Each world appears once the one before is cleared.
const char* const kMapRows[15] = {
    "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~", "~~~sssssssssssss~~~~", "~~s..TT...**..MMM~~~",
    "~s..TTT..***.MMMMM~~", "~s.........**..MMM~~", "~s..............M..~", "~s.==============R.~",
    "~s..*......TT.....~~", "~s.***....TTTT...~~~", "~~s.......TTT..s~~~~", "~~~ssssssssssss~~~~~",
    "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~"};
// Chip kinds of the map characters: the default kinds 0-9 (0-4 impassable).
int32_t MapChip(char c) {
  switch (c) {
    case 'M': return 1;
    case 'T': return 2;
    case 'R': return 3;
    case '.': return 5;
    case '=': return 6;
    case 's': return 8;
    case '*': return 9;
    default: return 0;  // sea
  }
}

struct WorldDef {
  int32_t x;
  int32_t y;
  int32_t graphic;  // row of WorldEvent.bmp
  const char* name;
  int32_t stage;
};
const WorldDef kWorlds[4] = {
    {4, 7, 0, "はじまりの草原", 0}, {8, 7, 0, "ゆれる橋の丘", 1}, {12, 7, 3, "ほのおの洞窟", 2}, {16, 7, 1, "竜の城", 3}};

int WriteWorldMap() {
  cWorldMap map;
  map.SetDefault();
  map.m_MapName = "テサリー島";
  map.m_StartX = 3;
  map.m_StartY = 7;
  // The view reaches past the map's edges (the start is 3 cells from the
  // left, the view 9): there the sea goes on.
  map.m_BgColor = assets::R(assets::kBlue, 7);
  for (int32_t y = 0; y < 15; ++y)
    for (int32_t x = 0; x < 20; ++x) map.m_Cells.At(static_cast<size_t>(map.CellIndex(x, y))) = MapChip(kMapRows[y][x]);
  for (int i = 0; i < 4; ++i) {
    cWorldEvent e = map.m_Templates.At(0);
    e.m_EvName = kWorlds[i].name;
    if (e.m_Pages.empty()) e.m_Pages.emplace_back();
    cWorldEventEntry& page = e.m_Pages.At(0);
    page.m_EntryType = 0;
    page.m_EntryGraphic = kWorlds[i].graphic;
    page.m_WorldNo = i + 1;
    page.m_ReplayAfterClear = 1;
    // A world shows on the map once the one before it is cleared.
    page.m_CondWorld = i;
    page.m_GameClear = i == 3 ? 1 : 0;
    page.m_WorldName = kWorlds[i].name;
    page.m_StartStage = kSampleStoryStages[kWorlds[i].stage];
    map.PlaceEvent(e, kWorlds[i].x, kWorlds[i].y);
  }
  return map.SaveFile(ProjectPaths[kPathWorldMapDefault].c_str());
}

}  // namespace

int WriteSampleProject() {
  // The files the sample does not change come from the records' defaults.
  int ok = WriteDefaultProject();
  cDatabase db;
  FillSampleDatabase(db);
  ok &= SaveTemplateTables(db);
  // Every record checks its references against the program's database as it
  // is saved: that must be the sample's.
  cDatabaseScope scope(db);
  cSystemData system;
  FillSampleSystem(system);
  ok &= system.SaveFile(ProjectPaths[kPathSystemDefault].c_str());
  cPalette palette;
  FillSamplePalette(palette);
  ok &= palette.SaveFile(ProjectPaths[kPathCommonPaletteDefault].c_str());
  for (const StageDef* def : {&kStage1, &kStage2, &kStage3, &kStage4, &kChallenge}) ok &= WriteStage(*def, palette);
  ok &= WriteWorldMap();
  // No palette of this writer stays current.
  CommonPalette.MakeCurrent();
  Stage.MakeCurrent();
  return ok;
}
