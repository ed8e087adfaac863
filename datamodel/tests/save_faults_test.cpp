// Every writer of a project file, put through a full disk, a failing flush
// or close, a refused move and a read-only file: the old file stays byte for
// byte, the backup folder as it was, and the failure reaches the caller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage_file.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/var_names.h"
#include "datamodel/world_map.h"
#include "foundation/file_io.h"
#include "foundation/safe_save.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

struct cSaver {
  const char* name;
  const char* path;
  std::function<void()> change;  // so that the next save has other bytes
  std::function<int()> save;
};

struct cFault {
  const char* name;
  cFileFaults faults;
  bool readOnly;
  bool writesFail;  // needs the native file layer's failing writes
};

// The bytes of every file under data\ but the one saved.
std::vector<std::pair<std::string, Bytes>> OtherFiles(const std::string& skip) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator("data")) {
    if (!e.is_regular_file()) continue;
    const std::string p = e.path().generic_string();
    if (NativePath(skip.c_str()) == NativePath(p.c_str())) continue;
    files.emplace_back(p, ReadAll(p));
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SaveFaults, EveryProjectFileKeepsItsOldBytesWhenItsSaveFails) {
  cProjectFolder dir("save_faults");
  std::filesystem::create_directories(std::filesystem::path("data") / "database");
  std::filesystem::create_directories(std::filesystem::path("data") / "setq");
  cDatabase db;
  db.SetDefault();
  cCheckedVector<cVarName> names(kCommonVarCount);
  cStage stage;
  stage.m_CharaGrid.At(stage.CellIndex(2, 2)) = Player();
  cPalette common;
  cSystemData system;
  system.SetDefault();
  cPrjOption options;
  cWorldMap map;
  cEditConfig config;
  std::vector<cSaver> savers = {
      {"database table", "data\\database\\Anime.dat", [&] { db.m_Anime.resize(db.m_Anime.size() + 1); },
       [&] { return SaveTable(db.m_Anime, "data\\database\\Anime.dat"); }},
      {"variable names", "data\\GValInfo.dat", [&] { names.At(3).m_VarName = "鍵"; },
       [&] { return SaveVarNameFile(names, "data\\GValInfo.dat"); }},
      {"stage palette", "data\\setq\\p.setq", [&] { stage.m_PalBlocks.push_back(Block(4)); },
       [&] { return stage.SavePalette("data\\setq\\p.setq"); }},
      {"stage", "data\\mapq\\s.mapq_776", [&] { stage.m_BlockGrid.At(stage.CellIndex(5, 5)) = Block(9); },
       [&] { return SaveStageInPlace(stage, "data\\mapq\\s.mapq_776"); }},
      {"common palette", "data\\CommonPalette.csetq", [&] { common.m_Items.push_back(Item(2)); },
       [&] { return SaveRecordFileSafely(common, "data\\CommonPalette.csetq"); }},
      {"system data", "data\\System.dat", [&] { system.m_GameTitle = "題名"; },
       [&] { return SaveRecordFileSafely(system, "data\\System.dat"); }},
      {"project options", "data\\PrjOption.dat", [&] { options.m_OldStageFiles = 2; },
       [&] { return SaveRecordFileSafely(options, "data\\PrjOption.dat"); }},
      {"world map", "data\\WorldMap.dat", [&] { map.m_MapName = "島"; },
       [&] { return SaveRecordFileSafely(map, "data\\WorldMap.dat"); }},
      {"editor configuration", "data\\EditConfig.dat", [&] { config.m_LastStage = "data\\mapq\\s.mapq_776"; },
       [&] { return SaveRecordFileSafely(config, "data\\EditConfig.dat"); }},
  };
  for (cSaver& s : savers) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(1, s.save());
    const Bytes old = ReadAll(s.path);
    s.change();
    ASSERT_EQ(1, s.save());
    const Bytes fresh = ReadAll(s.path);
    ASSERT_NE(old, fresh);
    const int64_t size = static_cast<int64_t>(fresh.size());
    const cFault faults[] = {
        {"nothing written", {0, false, false}, false, true},
        {"cut after the version word", {4, false, false}, false, true},
        {"cut in the middle", {size / 2, false, false}, false, true},
        {"the last flush", {size - 1, false, false}, false, true},
        {"the close", {-1, true, false}, false, true},
        {"the move", {-1, false, true}, false, false},
        {"read-only", {}, true, false},
    };
    for (const cFault& f : faults) {
      SCOPED_TRACE(f.name);
#ifndef __GLIBC__
      if (f.writesFail) continue;
#endif
      ASSERT_TRUE(WriteAll(s.path, old));
      const auto others = OtherFiles(s.path);
      Boxes().clear();
      SetReadOnly(s.path, f.readOnly);
      SetFileFaults(&f.faults);
      const int saved = s.save();
      SetFileFaults(nullptr);
      SetReadOnly(s.path, false);
      EXPECT_EQ(0, saved);
      EXPECT_EQ(old, ReadAll(s.path));
      EXPECT_EQ(others, OtherFiles(s.path)) << "no file beside it changed, none was left";
      // The stage tells in its own box; the others keep the reason.
      const std::string told = Boxes().empty() ? std::string(SaveFailureReason()) : Boxes()[0];
      EXPECT_FALSE(told.empty());
      if (f.writesFail) {
        EXPECT_NE(told.find("ディスクの空き容量が足りない"), std::string::npos) << told;
      }
      if (f.readOnly) {
        EXPECT_NE(told.find("読み取り専用"), std::string::npos) << told;
      }
    }
    // The last good save stands again once nothing fails.
    ASSERT_EQ(1, s.save());
    EXPECT_EQ(fresh, ReadAll(s.path));
  }
}

}  // namespace
