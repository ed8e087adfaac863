// The project files that the data model writes itself, each through its own
// saver, put through the faults of save_fault_table.h (the editor's savers of
// the other files go through them in the editor's tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/palette.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage_file.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/save_fault_table.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/var_names.h"
#include "datamodel/world_map.h"
#include "foundation/file_io.h"
#include "foundation/safe_save.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;
using namespace save_faults;

namespace {

TEST(SaveFaults, EveryProjectFileKeepsItsOldBytesWhenItsSaveFails) {
  cProjectFolder dir("save_faults");
  std::filesystem::create_directories(std::filesystem::path("data") / "database");
  std::filesystem::create_directories(std::filesystem::path("data") / "setq");
  cDatabase db;
  db.SetDefault();
  cCheckedVector<cVarName> names(kCommonVarCount);
  cStage stage;
  stage.m_CharaGrid.At(stage.CellIndex(2, 2)) = Player();
  std::vector<cSaver> savers = {
      {"database table", "data\\database\\Anime.dat", [&] { db.m_Anime.resize(db.m_Anime.size() + 1); },
       [&] { return SaveTable(db.m_Anime, "data\\database\\Anime.dat"); }},
      {"variable names", "data\\GValInfo.dat", [&] { names.At(3).m_VarName = "鍵"; },
       [&] { return SaveVarNameFile(names, "data\\GValInfo.dat"); }},
      {"stage palette", "data\\setq\\p.setq", [&] { stage.m_PalBlocks.push_back(Block(4)); },
       [&] { return stage.SavePalette("data\\setq\\p.setq"); }},
      {"stage", "data\\mapq\\s.mapq_776", [&] { stage.m_BlockGrid.At(stage.CellIndex(5, 5)) = Block(9); },
       [&] { return SaveStageInPlace(stage, "data\\mapq\\s.mapq_776"); }},
  };
  for (const cSaver& s : savers)
    ExpectFaultsKeepTheFile(s, [] {
      // The stage tells in its own box; the others keep the reason.
      std::string why = Boxes().empty() ? std::string(SaveFailureReason()) : Boxes()[0];
      Boxes().clear();
      return why;
    });
}

}  // namespace
