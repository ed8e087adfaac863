// What a cut save leaves beside each project file, as the editor's and the
// game's loads of it settle it (foundation/saved_file.h).
#include "foundation/saved_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/globals.h"
#include "datamodel/project_load.h"
#include "datamodel/project_paths.h"
#include "datamodel/stage_file.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/var_names.h"
#include "foundation/log.h"
#include "tools/testing/failed_questions.h"
#include "tools/testing/file_bytes.h"
#include "tools/testing/saved_file_cases.h"

using namespace stage_test;
using namespace testing_util;
using namespace saved_file_cases;

namespace {

// A record file loaded as the programs load it: the settle step, then the read.
template <class T>
cSavedKind RecordKind(const char* name, int entry, T& global) {
  const std::string path = ProjectPaths[entry].c_str();
  return RecordFileKind<T>(name, path, [&global, path] { return LoadSavedRecord(global, path.c_str()); });
}

// A database table, loaded with the whole database: the newer file holds one
// entry more.
template <class T>
cSavedKind TableKind(const char* name, int table, cCheckedVector<T> cDatabase::*member) {
  cSavedKind kind;
  kind.name = name;
  kind.path = DbTablePath(table);
  cCheckedVector<T> records = cDatabase().*member;
  kind.older = WrittenAs(kDataVersion, [&](const char* p) { return SaveTable(records, p); });
  records.emplace_back();
  const size_t newer = records.size();
  kind.newer = WrittenAs(kDataVersion, [&](const char* p) { return SaveTable(records, p); });
  kind.load = [] { return Database.LoadAll(); };
  kind.loadedNewer = [member, newer] { return (Database.*member).size() == newer ? 1 : 0; };
  return kind;
}

// Every file the editor and the game load from the project: a whole,
// cut, empty or unreadable temporary file beside a file that is whole,
// damaged, missing or unreadable, through the file's own load.
TEST(SavedFile, EveryProjectFileSettlesWhatItsCutSaveLeft) {
  cProjectFolder dir("saved_file_kinds");
  g_dwDataVersion = kDataVersion;
  g_bStripCR = 0;
  MakeFolder("data\\database");
  MakeFolder("data\\setq");
  MakeFolder("e_data");
  cDatabase().SaveAll();
  std::vector<cSavedKind> kinds = {
      TableKind("AnimeSet", 0, &cDatabase::m_AnimeSet), TableKind("Anime", 1, &cDatabase::m_Anime),
      TableKind("Bmp_CharaExc", 2, &cDatabase::m_BmpCharaExc), TableKind("SwordType", 3, &cDatabase::m_SwordType),
      TableKind("Effect", 4, &cDatabase::m_Effect), TableKind("CharaEffect", 5, &cDatabase::m_CharaEffect),
      TableKind("ScrEffect", 6, &cDatabase::m_ScrEffect), TableKind("Picture", 7, &cDatabase::m_Picture),
      TableKind("Sound", 8, &cDatabase::m_Sound), TableKind("Bgm", 9, &cDatabase::m_Bgm),
      RecordKind("System", kPathSystem, g_SystemData), RecordKind("PrjOption", kPathPrjOption, PrjOption),
      RecordKind("CommonPalette", kPathCommonPalette, CommonPalette), RecordKind("WorldMap", kPathWorldMap, WorldMap),
      RecordKind("EditConfig", kPathEditConfig, EditConfig),
  };
  {
    cSavedKind names;
    names.name = "GValInfo";
    names.path = ProjectPaths[kPathVarNames].c_str();
    auto save = [](const char* p) {
      cCheckedVector<cVarName> v(kCommonVarCount);
      return SaveVarNameFile(v, p);
    };
    names.older = WrittenAs(kOlderVersion, save);
    names.newer = WrittenAs(kDataVersion, save);
    names.load = [path = names.path] { return LoadSavedVarNameFile(CommonVarNames, path.c_str()); };
    names.loadedNewer = ReadNewer;
    kinds.push_back(names);
  }
  {
    cSavedKind palette;
    palette.name = "StagePalette";
    palette.path = "data\\setq\\rock.setq";
    auto save = [](const char* p) {
      cStage s;
      return s.SavePalette(p);
    };
    palette.older = WrittenAs(kOlderVersion, save);
    palette.newer = WrittenAs(kDataVersion, save);
    palette.load = [path = palette.path] {
      cStage s;
      return LoadSavedStagePalette(s, path.c_str(), 0);
    };
    palette.loadedNewer = ReadNewer;
    kinds.push_back(palette);
  }
  for (const cSavedKind& kind : kinds) {
    // Every other file of the project is whole, as the database's load reads
    // all its tables.
    for (const cSavedKind& other : kinds) {
      ASSERT_TRUE(WriteAll(other.path, other.older));
      DeleteFileAt((other.path + ".tmp").c_str());
    }
    saved_file_cases::RunSavedFileCases(kind);
    ASSERT_TRUE(WriteAll(kind.path, kind.older));
  }
}

// A world map of some size, with chips, events and templates: lists of
// records behind the grid.
cWorldMap FilledWorldMap() {
  cWorldMap m;
  m.SetSize(60, 40);
  for (int i = 0; i < 60 * 40; ++i) m.m_Cells.At(m.CellIndex(i % 60, i / 60)) = 1 + i % 29;
  m.m_Chips.resize(30);
  for (int i = 0; i < 25; ++i) {
    cWorldEvent e;
    e.m_EvName = "城" + std::to_string(i);
    e.m_Pages.At(0).m_StartStage = "data\\mapq\\a.mapq_776";
    m.PlaceEvent(e, i * 2, i);
  }
  m.m_Templates.resize(10);
  return m;
}

// Every call a project file's load makes of the file layer failing once in
// turn (a path's facts, the stream's size, position and moves, an opening,
// the first read): the load fails as a read that failed, the record is left
// as it was, and the reader stops at the failure: no more calls, reads and
// report lines than a whole load makes (but the settle step's own lines).
// A reader that went on took the rest for noise and read it field by field,
// a report line for each.
TEST(SavedFile, AProjectFileWithAnyCallFailingStopsAtTheFailure) {
  cProjectFolder dir("saved_file_calls");
  const char* path = ProjectPaths[kPathWorldMap].c_str();
  cWorldMap saved = FilledWorldMap();
  ASSERT_EQ(saved.SaveFile(path), 1);
  ExpectEachFailedCallEndsTheLoad(path, [&](const cFileFaults& faults) {
    ASSERT_TRUE(InitReport("calls_report.txt"));
    cWorldMap map;
    map.m_BgImage = "before";
    SetFileFaults(&faults);
    const int read = LoadSavedRecord(map, path);
    SetFileFaults(nullptr);
    if (faults.nFailCall < 0 && !faults.lpFlaky) {
      ASSERT_EQ(read, LOAD_WHOLE);
      ASSERT_EQ(map.m_Events.size(), 25u);
      return;
    }
    EXPECT_EQ(read, LOAD_FAILED);
    EXPECT_EQ(map.m_BgImage, "before");
    EXPECT_TRUE(map.m_Events.empty());
    // The settle step's own lines at most.
    const std::string report = ReadText("calls_report.txt");
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 3) << report;
  });
}

// A file of noise beside the whole last save: the save is completed, and the
// fields the noise held beyond its version are told in one line that names
// the file (not a line for each, naming none).
TEST(SavedFile, NoiseBesideAWholeSaveIsToldInOneLine) {
  cProjectFolder dir("saved_file_noise");
  const std::string path = ProjectPaths[kPathWorldMap].c_str();
  cWorldMap saved = FilledWorldMap();
  ASSERT_EQ(saved.SaveFile((path + ".tmp").c_str()), 1);
  const Bytes whole = ReadAll(path + ".tmp");
  Bytes noise(whole.size());
  uint32_t seed = 7;
  for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  ASSERT_TRUE(WriteAll(path, noise));
  ASSERT_TRUE(InitReport("noise_report.txt"));
  cWorldMap map;
  EXPECT_EQ(LoadSavedRecord(map, path.c_str()), LOAD_WHOLE);
  EXPECT_EQ(map.m_Events.size(), 25u);
  EXPECT_EQ(ReadAll(path), whole);
  EXPECT_FALSE(std::filesystem::exists(NativePath((path + ".tmp").c_str())));
  EXPECT_EQ(ReadAll("data\\WorldMap_damaged.dat"), noise);
  const std::string report = ReadText("noise_report.txt");
  EXPECT_EQ(report.find("err V"), std::string::npos) << report;
  size_t told = 0;
  for (size_t at = report.find("バージョン"); at != std::string::npos; at = report.find("バージョン", at + 1)) ++told;
  EXPECT_EQ(told, 1u) << report;
  EXPECT_NE(report.find(path + " : "), std::string::npos) << report;
}

}  // namespace
