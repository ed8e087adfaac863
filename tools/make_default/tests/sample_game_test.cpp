// The sample game as a new project gets it: every file loads back through the
// data model, every reference resolves to an entry or a generated file, the
// stages can be played to a clear, and a second generation is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "datamodel/code_check.h"
#include "datamodel/database.h"
#include "datamodel/globals.h"
#include "datamodel/palette.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/world_map.h"
#include "tools/assets/tests/bmp_reader.h"
#include "tools/make_default/sample_game.h"
#include "tools/make_default/sample_parts.h"
#include "tools/testing/file_bytes.h"

namespace fs = std::filesystem;
using stage_test::cProjectFolder;

namespace {

// default\ for a data path of the game ("data\mapq\w1-1.mapq" ->
// "default/mapq/w1-1.mapq_776").
std::string TemplateStage(const std::string& dataPath) {
  std::string p = "default/" + dataPath.substr(5) + "_776";
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// A file that the build generated into the project folder of the build tree.
bool Generated(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return fs::is_regular_file(fs::path(TESSALY_PROJECT_DIR) / path);
}

struct cLoaded {
  cDatabase db;  // what was in the program's database before
  std::unique_ptr<cDatabaseScope> scope;
  cSystemData system;
  cPalette common;
  cWorldMap map;
  std::unique_ptr<cCurrentPaletteScope> commonScope;
};

void LoadAll(cLoaded& p) {
  auto path = [](int entry) { return ProjectPaths[entry].c_str(); };
  int t = 0;
  auto load = [&](auto& table) { ASSERT_EQ(LoadTable(table, path(kPathDatabaseFirst + 2 * t++ + 1)), 1); };
  load(p.db.m_AnimeSet);
  load(p.db.m_Anime);
  load(p.db.m_BmpCharaExc);
  load(p.db.m_SwordType);
  load(p.db.m_Effect);
  load(p.db.m_CharaEffect);
  load(p.db.m_ScrEffect);
  load(p.db.m_Picture);
  load(p.db.m_Sound);
  load(p.db.m_Bgm);
  // The sample's tables become the program's database before the files that
  // refer to them are read, as the game and the editor load a project.
  p.scope = std::make_unique<cDatabaseScope>(p.db);
  ASSERT_EQ(p.system.LoadFile(path(kPathSystemDefault)), 1);
  ASSERT_EQ(p.common.LoadFile(path(kPathCommonPaletteDefault)), 1);
  ASSERT_EQ(p.map.LoadFile(path(kPathWorldMapDefault)), 1);
  p.commonScope = std::make_unique<cCurrentPaletteScope>(INHERIT_COMMON, p.common.Lists());
}

// Loading checks every reference and drops those that name nothing: a file
// that saves back to the same bytes lost none.
template <class T>
void ExpectSavesBackTheSame(const std::string& path) {
  SCOPED_TRACE(path);
  T record;
  ASSERT_EQ(record.LoadFile(path.c_str()), 1);
  ASSERT_EQ(record.SaveFile("resaved.tmp"), 1);
  EXPECT_EQ(testing_util::ReadAll("resaved.tmp"), testing_util::ReadAll(path));
}

// Collects what a command refers to and checks it against the tables.
struct cRefCheck {
  const cLoaded& p;
  std::string where;
  int clears = 0;  // stage-clear commands seen

  bool Has(size_t index, size_t count) const { return index < count; }

  void Command(const cEdCommand& c, const std::set<int>& flowIds) {
    SCOPED_TRACE(where + " command kind " + std::to_string(c.m_Kind) + " variant " + std::to_string(c.m_Variant));
    const CommandKindDesc& desc = c.KindDesc();
    EXPECT_NE(desc.lpName[0], '\0') << "unknown kind";
    EXPECT_EQ(c.m_Params.size(), size_t(desc.nParamCount));
    EXPECT_TRUE(Has(size_t(c.m_Sound), Database.m_Sound.size()));
    EXPECT_TRUE(Has(size_t(c.m_Anime), Database.m_Anime.size()));
    if (c.GetShot()) {
      EXPECT_TRUE(Has(size_t(c.GetShot()->m_Effect), Database.m_Effect.size()));
      EXPECT_LT(c.GetShot()->m_Graphic, 120);
    }
    const int kind = c.FlowKind();
    const int32_t p0 = c.m_Params.empty() ? 0 : c.m_Params[0];
    switch (kind) {
      case CMD_EFFECT: EXPECT_TRUE(Has(size_t(p0), Database.m_Effect.size())); break;
      case CMD_CHARA_EFFECT: EXPECT_TRUE(p0 > 0 && Has(size_t(p0), Database.m_CharaEffect.size())); break;
      case CMD_SCR_EFFECT: EXPECT_TRUE(p0 > 0 && Has(size_t(p0), Database.m_ScrEffect.size())); break;
      case CMD_SOUND: EXPECT_TRUE(p0 > 0 && Has(size_t(p0), Database.m_Sound.size())); break;
      case CMD_ANIME: EXPECT_TRUE(p0 > 0 && Has(size_t(p0), Database.m_Anime.size())); break;
      case CMD_CODE: EXPECT_EQ(EvaluateCode(c.m_Text), 1) << c.m_Text; break;
      case CMD_STAGE_CLEAR: ++clears; break;
      case CMD_FLOW_OP:
        if (c.m_Params[1] == 2) {
          EXPECT_EQ(flowIds.count(c.m_Params[2]), 1u) << "flow ID " << c.m_Params[2];
        }
        break;
      default: break;
    }
    for (const cEdFlow& f : c.m_Flows) Flow(f, flowIds);
  }

  void Flow(const cEdFlow& f, const std::set<int>& flowIds) {
    EXPECT_FALSE(f.m_Commands.empty()) << where << " " << f.m_Memo;
    for (const cEdKeyCond& k : f.m_KeyConds) {
      EXPECT_EQ(k.m_Keys.size(), size_t(kKeyEntryCount));
      // A press window that no press fits never lets the flow start.
      EXPECT_TRUE(k.m_NoUpperLimit || (k.m_PressMin >= 1 && k.m_PressMax >= k.m_PressMin)) << where << " " << f.m_Memo;
    }
    for (const cEdCommand& c : f.m_Commands) Command(c, flowIds);
  }

  void Chara(const cEdChara& c) {
    if (!c.IsUsed()) return;
    SCOPED_TRACE(where + " " + c.m_Name);
    EXPECT_TRUE(Has(size_t(c.m_AnimeSet), Database.m_AnimeSet.size()));
    EXPECT_TRUE(Has(size_t(c.m_DeathEffect), Database.m_CharaEffect.size()));
    EXPECT_TRUE(Has(size_t(c.m_InitEffect), Database.m_CharaEffect.size()));
    EXPECT_TRUE(Has(size_t(c.m_BodyEffect), Database.m_Effect.size()));
    if (c.m_GraphicSource == 4)
      EXPECT_TRUE(c.m_GraphicNo > 0 && Has(size_t(c.m_GraphicNo), Database.m_BmpCharaExc.size()));
    else
      EXPECT_TRUE(c.m_GraphicSource == 1 && c.m_GraphicNo < 15) << "a row of Character1.bmp";
    std::set<int> ids;
    for (const cEdFlow& f : c.m_Flows) ids.insert(f.m_Id);
    for (const cEdFlow& f : c.m_Flows) Flow(f, ids);
  }

  void Item(const cEdItem& i) {
    if (!i.IsUsed()) return;
    SCOPED_TRACE(where + " " + i.m_Name);
    EXPECT_TRUE(Has(size_t(i.m_PickupSound), Database.m_Sound.size()));
    EXPECT_FALSE(i.m_Effects.empty());
    for (const cEdCommand& c : i.m_Effects) {
      EXPECT_EQ(c.m_Variant, 1);
      Command(c, {});
    }
  }

  void Block(const cEdBlock& b, size_t items) {
    if (!b.IsUsed()) return;
    EXPECT_LT(b.m_GraphicNo, 45) << where << " " << b.m_Name << ": a cell of Block.bmp";
    if (b.m_ItemKind == 1) {
      EXPECT_TRUE(b.m_ItemIndex > 0 && Has(size_t(b.m_ItemIndex), items));
    }
  }
};

class SampleGame : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Folder = std::make_unique<cProjectFolder>("sample_game");
    ASSERT_EQ(WriteSampleProject(), 1);
    LoadAll(m_Loaded);
  }
  std::unique_ptr<cProjectFolder> m_Folder;
  cLoaded m_Loaded;
};

TEST_F(SampleGame, DatabaseAndSystemDataNameGeneratedFiles) {
  const cDatabase& db = Database;
  for (const auto& e : db.m_BmpCharaExc) {
    if (!e.m_File.empty()) {
      EXPECT_TRUE(Generated(e.m_File)) << e.m_File;
    }
  }
  for (const auto& e : db.m_SwordType) EXPECT_TRUE(Generated(e.m_FileLeft) && Generated(e.m_FileRight)) << e.m_Name;
  for (size_t i = 1; i < db.m_Effect.size(); ++i) {
    EXPECT_TRUE(Generated(db.m_Effect[i].m_File)) << db.m_Effect[i].m_File;
    EXPECT_FALSE(db.m_Effect[i].m_Frames.empty());
  }
  for (size_t i = 1; i < db.m_Sound.size(); ++i) EXPECT_TRUE(Generated(db.m_Sound[i].m_File)) << db.m_Sound[i].m_File;
  for (size_t i = 1; i < db.m_Bgm.size(); ++i) EXPECT_TRUE(Generated(db.m_Bgm[i].m_File)) << db.m_Bgm[i].m_File;
  for (const auto& set : db.m_AnimeSet) {
    ASSERT_EQ(set.m_Anime.size(), size_t(kAnimeSetAnimes));
    for (const auto& a : set.m_Anime)
      for (const auto& f : a.m_Frames) EXPECT_TRUE(f.m_Frame >= 0 && f.m_Frame < 20) << set.m_Name;
  }
  const cSystemData& s = m_Loaded.system;
  for (const auto& f : s.m_SystemSounds) EXPECT_TRUE(Generated(f)) << f;
  for (int32_t b : s.m_SystemBgm) EXPECT_TRUE(b > 0 && size_t(b) < db.m_Bgm.size()) << b;
  EXPECT_EQ(s.m_TitleMenu[0].m_Text, "はじめから");
  EXPECT_FALSE(s.m_GameTitle.empty());
}

TEST_F(SampleGame, EveryFileSavesBackUnchanged) {
  ExpectSavesBackTheSame<cSystemData>("default/System.dat");
  ExpectSavesBackTheSame<cPalette>("default/CommonPalette.csetq");
  ExpectSavesBackTheSame<cWorldMap>("default/WorldMap.dat");
  for (const char* s : kSampleStoryStages) ExpectSavesBackTheSame<cStage>(TemplateStage(s));
  ExpectSavesBackTheSame<cStage>(TemplateStage(kSampleChallengeStage));
}

// Saving drops a reference that names nothing: what was built must come back
// as it was, entry for entry.
TEST_F(SampleGame, PalettesKeepWhatTheyWereBuiltWith) {
  cPalette built;
  FillSamplePalette(built);
  const cPalette& loaded = m_Loaded.common;
  ASSERT_LE(built.m_Blocks.size(), loaded.m_Blocks.size());
  ASSERT_LE(built.m_Charas.size(), loaded.m_Charas.size());
  ASSERT_LE(built.m_Items.size(), loaded.m_Items.size());
  for (size_t i = 0; i < built.m_Blocks.size(); ++i) EXPECT_TRUE(built.m_Blocks[i] == loaded.m_Blocks[i]) << built.m_Blocks[i].m_Name;
  for (size_t i = 0; i < built.m_Charas.size(); ++i) EXPECT_TRUE(built.m_Charas[i] == loaded.m_Charas[i]) << built.m_Charas[i].m_Name;
  for (size_t i = 0; i < built.m_Items.size(); ++i) EXPECT_TRUE(built.m_Items[i] == loaded.m_Items[i]) << built.m_Items[i].m_Name;
  cStage boss;
  ASSERT_EQ(boss.LoadFile(TemplateStage(kSampleStoryStages[3]).c_str()), 1);
  ASSERT_EQ(boss.m_PalCharas.size(), 3u);
  EXPECT_TRUE(boss.m_PalCharas[BOSS_CHARA_BOSS] == MakeSampleBoss());
  EXPECT_TRUE(boss.m_PalCharas[BOSS_CHARA_CLEAR_KEEPER] == MakeSampleClearKeeper());
}

TEST_F(SampleGame, EveryReferenceResolvesAndEveryStageEndsInAClear) {
  cRefCheck check{m_Loaded, "common palette"};
  const cPalette& common = m_Loaded.common;
  for (const auto& b : common.m_Blocks) check.Block(b, common.m_Items.size());
  for (const auto& c : common.m_Charas) check.Chara(c);
  for (const auto& i : common.m_Items) check.Item(i);

  std::vector<std::string> stages(std::begin(kSampleStoryStages), std::end(kSampleStoryStages));
  stages.push_back(kSampleChallengeStage);
  for (const std::string& s : stages) {
    SCOPED_TRACE(s);
    cStage stage;
    ASSERT_EQ(stage.LoadFile(TemplateStage(s).c_str()), 1);
    EXPECT_EQ(stage.HasPlayer(), 1);
    EXPECT_TRUE(stage.m_Bgm > 0 && size_t(stage.m_Bgm) < Database.m_Bgm.size());
    EXPECT_TRUE(Generated(stage.m_Backs.At(0).m_Image)) << stage.m_Backs.At(0).m_Image;
    cRefCheck placed{m_Loaded, s};
    for (const auto& c : stage.m_PalCharas) placed.Chara(c);
    for (const auto& b : stage.m_BlockGrid) placed.Block(b, common.m_Items.size());
    for (const auto& c : stage.m_CharaGrid) placed.Chara(c);
    for (const auto& i : stage.m_ItemGrid) placed.Item(i);
    EXPECT_GT(placed.clears, 0) << "nothing in the stage clears it";
  }

  // The world map starts each world's stage and ends the game at the castle.
  const cWorldMap& map = m_Loaded.map;
  ASSERT_EQ(map.m_Events.size(), 4u);
  std::set<int32_t> worlds;
  for (const cWorldEvent& e : map.m_Events) {
    ASSERT_FALSE(e.m_Pages.empty());
    const cWorldEventEntry& page = e.m_Pages[0];
    worlds.insert(page.m_WorldNo);
    EXPECT_TRUE(fs::is_regular_file(TemplateStage(page.m_StartStage))) << page.m_StartStage;
    const int32_t chip = map.m_Cells[size_t(map.CellIndex(e.m_EvX, e.m_EvY))];
    EXPECT_EQ(map.m_Chips[size_t(chip)].m_Impassable, 0) << e.m_EvName;
  }
  EXPECT_EQ(worlds, (std::set<int32_t>{1, 2, 3, 4}));
  // Each world after the first shows only once the one before is cleared.
  for (const cWorldEvent& e : map.m_Events) EXPECT_EQ(e.m_Pages[0].m_CondWorld, e.m_Pages[0].m_WorldNo - 1);
  EXPECT_EQ(map.m_Events.back().m_Pages[0].m_GameClear, 1);
  const int32_t start = map.m_Cells[size_t(map.CellIndex(map.m_StartX, map.m_StartY))];
  EXPECT_EQ(map.m_Chips[size_t(start)].m_Impassable, 0);
}

// The game clears the screen only when no background layer is drawn, and it
// draws every layer with the transparent colour: a stage whose first layer
// leaves pixels transparent would keep what earlier frames drew there.
TEST_F(SampleGame, EveryStageCoversTheScreenWithItsFirstLayer) {
  for (int n = 0; n < kSampleStageCount; ++n) {
    const std::string s = SampleStagePath(n);
    SCOPED_TRACE(s);
    cStage stage;
    ASSERT_EQ(stage.LoadFile(TemplateStage(s).c_str()), 1);
    const cStageBack* first = nullptr;
    for (const cStageBack& b : stage.m_Backs)
      if (!first && b.m_ShowAtStart && !b.m_InFront) first = &b;
    ASSERT_NE(first, nullptr) << "no background layer";
    if (first->m_UseColor) continue;
    std::string file = first->m_Image;
    for (char& c : file)
      if (c == '\\') c = '/';
    const cBmp8 picture = ReadBmp8((fs::path(TESSALY_PROJECT_DIR) / file).string());
    ASSERT_TRUE(picture.ok) << first->m_Image;
    const size_t clear = size_t(std::count(picture.pixels.begin(), picture.pixels.end(), uint8_t(0)));
    EXPECT_EQ(clear, 0u) << first->m_Image << ": transparent pixels";
  }
}

// Beyond the map's edges the view shows the background colour: the sea's, so
// that the island lies in an endless sea.
TEST_F(SampleGame, TheWorldMapsBackgroundIsTheSea) {
  const cWorldMap& map = m_Loaded.map;
  const cBmp8 chips = ReadBmp8((fs::path(TESSALY_PROJECT_DIR) / "bmp/WorldMapChip.bmp").string());
  ASSERT_TRUE(chips.ok);
  // The sea is the chip of the map's corner cell.
  const int32_t sea = map.m_Chips[size_t(map.m_Cells[size_t(map.CellIndex(0, 0))])].m_ChipImage;
  std::set<int> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) colours.insert(chips.At((sea % 5) * 32 + x, (sea / 5) * 32 + y));
  EXPECT_EQ(colours.count(map.m_BgColor), 1u) << "colour " << map.m_BgColor;
  EXPECT_EQ(map.m_UseBgImage, 0);
}

// The replay of stage 1 only walks right and jumps: nothing on the way may
// kill, no pit may open, and no wall may be higher than a held jump reaches.
TEST_F(SampleGame, StageOneClearsByWalkingRightAndJumping) {
  cStage stage;
  ASSERT_EQ(stage.LoadFile(TemplateStage(kSampleStoryStages[0]).c_str()), 1);
  const cCellPos hero = stage.FindPlayer();
  int32_t goal = -1;
  for (int32_t x = hero.x; x < stage.m_Width && goal < 0; ++x)
    for (int32_t y = 0; y < stage.m_Height; ++y) {
      const cEdItem& i = stage.m_ItemGrid.At(stage.CellIndex(x, y));
      if (i.IsUsed() && !i.m_Effects.empty() && i.m_Effects[0].FlowKind() == CMD_STAGE_CLEAR) goal = x;
    }
  ASSERT_GT(goal, hero.x);
  for (int32_t x = hero.x; x <= goal; ++x) {
    int32_t wall = 0;
    for (int32_t y = hero.y; y >= 0 && stage.m_BlockGrid.At(stage.CellIndex(x, y)).m_BlockType == 1; --y) ++wall;
    EXPECT_LE(wall, 2) << "column " << x;
    EXPECT_EQ(stage.m_BlockGrid.At(stage.CellIndex(x, hero.y + 1)).m_BlockType, 1) << "ground at column " << x;
    for (int32_t y = 0; y < stage.m_Height; ++y) EXPECT_NE(stage.m_BlockGrid.At(stage.CellIndex(x, y)).m_BlockType, 2);
  }
  // Right is held throughout, Z comes and goes.
  int presses = 0;
  for (int32_t f = 0; f < kStage1KeyFrames; ++f) {
    EXPECT_TRUE(Stage1KeysAt(f) & kSampleKeyRight);
    presses += (Stage1KeysAt(f) & kSampleKeyJump) && !(Stage1KeysAt(f - 1) & kSampleKeyJump);
  }
  EXPECT_GT(presses, 10);
}

TEST(SampleGameFiles, SecondGenerationIsByteIdentical) {
  std::map<std::string, testing_util::Bytes> first;
  {
    cProjectFolder folder("sample_first");
    ASSERT_EQ(WriteSampleProject(), 1);
    for (const auto& e : fs::recursive_directory_iterator("default"))
      if (e.is_regular_file()) first[e.path().generic_string()] = testing_util::ReadAll(e.path().string());
  }
  cProjectFolder folder("sample_second");
  ASSERT_EQ(WriteSampleProject(), 1);
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator("default")) {
    if (!e.is_regular_file()) continue;
    ++files;
    const std::string name = e.path().generic_string();
    ASSERT_EQ(first.count(name), 1u) << name;
    EXPECT_EQ(first[name], testing_util::ReadAll(e.path().string())) << name;
  }
  EXPECT_EQ(files, first.size());
}

}  // namespace
