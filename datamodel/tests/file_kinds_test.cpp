// Every kind of project file, as the default project and the test seeds hold
// it and as writers of older data versions wrote it, read and written again.
// The bytes must stay what they were when the table below was made: the record
// code may change how it works, never what it writes.
//
// When a change of a file format is meant, the failure message gives the new
// digest line of each source that changed.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>

#include "datamodel/database.h"
#include "datamodel/default_data.h"
#include "datamodel/edit_config.h"
#include "datamodel/globals.h"
#include "datamodel/project_paths.h"
#include "datamodel/system_data.h"
#include "datamodel/tests/stage_test_util.h"
#include "datamodel/var_names.h"
#include "tools/testing/file_bytes.h"

using namespace stage_test;
using namespace testing_util;

namespace {

// Reads a file of its kind into a fresh record and writes that record again.
using CopyFn = std::function<int(const char* in, const char* out)>;
// Reads a file of its kind as the programs do: LOAD_WHOLE, LOAD_DAMAGED ...
using ReadFn = std::function<int(const char* in)>;

// A record that was read, whole or in part, is written again; one that could
// not be read at all is not.
bool WasRead(int result) { return result == LOAD_WHOLE || result == LOAD_DAMAGED; }

template <class T>
CopyFn TableCopy() {
  return [](const char* in, const char* out) {
    cCheckedVector<T> table;
    return WasRead(LoadTable(table, in)) && SaveTable(table, out);
  };
}
template <class T>
ReadFn TableRead() {
  return [](const char* in) {
    cCheckedVector<T> table;
    return LoadTable(table, in);
  };
}

template <class R>
CopyFn RecordCopy() {
  return [](const char* in, const char* out) {
    R r;
    return WasRead(r.LoadFile(in)) && r.SaveFile(out);
  };
}
template <class R>
ReadFn RecordRead() {
  return [](const char* in) {
    R r;
    return r.LoadWholeFile(in);
  };
}

struct cKind {
  const char* name;
  CopyFn copy;
  ReadFn read;
};

const cKind kKinds[] = {
    {"AnimeSet", TableCopy<cDbAnimeSet>(), TableRead<cDbAnimeSet>()},
    {"Anime", TableCopy<cDbAnime>(), TableRead<cDbAnime>()},
    {"Bmp_CharaExc", TableCopy<cDbBmpCharaExc>(), TableRead<cDbBmpCharaExc>()},
    {"SwordType", TableCopy<cDbSwordType>(), TableRead<cDbSwordType>()},
    {"Effect", TableCopy<cDbEffect>(), TableRead<cDbEffect>()},
    {"CharaEffect", TableCopy<cDbCharaEffect>(), TableRead<cDbCharaEffect>()},
    {"ScrEffect", TableCopy<cDbScrEffect>(), TableRead<cDbScrEffect>()},
    {"Picture", TableCopy<cDbPicture>(), TableRead<cDbPicture>()},
    {"Sound", TableCopy<cDbSound>(), TableRead<cDbSound>()},
    {"Bgm", TableCopy<cDbBgm>(), TableRead<cDbBgm>()},
    {"System", RecordCopy<cSystemData>(), RecordRead<cSystemData>()},
    {"PrjOption", RecordCopy<cPrjOption>(), RecordRead<cPrjOption>()},
    {"CommonPalette", RecordCopy<cPalette>(), RecordRead<cPalette>()},
    {"StagePalette",
     [](const char* in, const char* out) {
       cStage s;
       return WasRead(s.LoadPalette(in, g_bStripCR)) && s.SavePalette(out);
     },
     [](const char* in) {
       cStage s;
       return s.LoadPalette(in, g_bStripCR);
     }},
    {"GValInfo",
     [](const char* in, const char* out) {
       cCheckedVector<cVarName> names;
       return WasRead(LoadVarNameFile(names, in)) && SaveVarNameFile(names, out);
     },
     [](const char* in) {
       cCheckedVector<cVarName> names;
       return LoadVarNameFile(names, in);
     }},
    {"WorldMap", RecordCopy<cWorldMap>(), RecordRead<cWorldMap>()},
    {"Stage", RecordCopy<cStage>(),
     [](const char* in) {
       cStage s;
       return s.LoadFile(in);
     }},
    {"EditConfig", RecordCopy<cEditConfig>(), RecordRead<cEditConfig>()},
};

const cKind& Kind(const std::string& name) {
  for (const cKind& k : kKinds)
    if (name == k.name) return k;
  ADD_FAILURE() << "no file kind " << name;
  return kKinds[0];
}

// One source file and the digest of everything made from it.
struct cSource {
  const char* kind;
  const char* path;
  const char* digest;
};

// The default project and the filled tables are written by the test; the
// others are the fuzz targets' seeds, copied next to the test by the build.
const cSource kSources[] = {
    {"AnimeSet", "default\\database\\AnimeSet.dat", "13a672624f171c7b"},
    {"Anime", "default\\database\\Anime.dat", "cbb395de67a9e4fa"},
    {"Bmp_CharaExc", "default\\database\\Bmp_CharaExc.dat", "1d0f9942900edd44"},
    {"SwordType", "default\\database\\SwordType.dat", "09319f83edb61ca9"},
    {"Effect", "default\\database\\Effect.dat", "79224260b122ae4d"},
    {"CharaEffect", "default\\database\\CharaEffect.dat", "cdceeaeb9cd7afb3"},
    {"ScrEffect", "default\\database\\ScrEffect.dat", "cdceeaeb9cd7afb3"},
    {"Picture", "default\\database\\Picture.dat", "3b9e9252d631da64"},
    {"Sound", "default\\database\\Sound.dat", "3b9e9252d631da64"},
    {"Bgm", "default\\database\\Bgm.dat", "3b9e9252d631da64"},
    {"System", "default\\System.dat", "742e2c82ccfe4773"},
    {"PrjOption", "default\\PrjOption.dat", "53978ea75ed040f9"},
    {"CommonPalette", "default\\CommonPalette.csetq", "9cfead388fa22801"},
    {"GValInfo", "default\\GValInfo.dat", "ebd064b79fbeb6d5"},
    {"WorldMap", "default\\WorldMap.dat", "444506f860714a5c"},
    // The template stage keeps its unused scroll limits at 19 and 14.
    {"Stage", "default\\mapq\\Default.mapq_776", "a51f7bcbd60ae626"},
    {"EditConfig", "EditConfig.dat", "e9734feb4df77f50"},
    {"AnimeSet", "data\\database\\AnimeSet.dat", "7bd0dde38a58281f"},
    {"Anime", "data\\database\\Anime.dat", "293260d52f11d468"},
    {"Bmp_CharaExc", "data\\database\\Bmp_CharaExc.dat", "250352d5e1bd120e"},
    {"SwordType", "data\\database\\SwordType.dat", "3f742dec5c2007e2"},
    {"Effect", "data\\database\\Effect.dat", "0b08171f6c26e707"},
    {"CharaEffect", "data\\database\\CharaEffect.dat", "3d0607f5be305cc3"},
    {"ScrEffect", "data\\database\\ScrEffect.dat", "64719e3d7452cacd"},
    {"Picture", "data\\database\\Picture.dat", "c025067acefdaa7c"},
    {"Sound", "data\\database\\Sound.dat", "14559047ab1aa0c6"},
    {"Bgm", "data\\database\\Bgm.dat", "17817dfa9120ff16"},
    {"StagePalette", "..\\file_kinds_seeds\\fuzz_stage_palette\\rock.setq", "7e6535f8d9e4d063"},
    {"StagePalette", "..\\file_kinds_seeds\\objects\\palette_150.dat", "d257cca54e07cc0f"},
    {"StagePalette", "..\\file_kinds_seeds\\objects\\palette_776.dat", "f4c75c383520a82a"},
    {"WorldMap", "..\\file_kinds_seeds\\fuzz_world_map\\events.dat", "1b33710615a55c7b"},
    {"Stage", "filled.mapq_776", "9c7e329e16eb9b48"},
};

// Versions at which the stored fields of many records changed, oldest first.
const uint32_t kVersions[] = {60, 100, 130, 150, 170, 200, 230, 300, 550, 700, 760, 770, kDataVersion};

uint64_t Fnv1a(uint64_t h, const Bytes& b) {
  for (uint8_t c : b) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

std::string Hex(uint64_t v) {
  char text[17];
  snprintf(text, sizeof(text), "%016" PRIx64, v);
  return text;
}

// The source, written as each older version would, then read and written by
// this version; then read as the game reads it, and damaged.
uint64_t DigestOf(const cKind& kind, const char* source, bool* currentKeepsBytes) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint32_t v : kVersions) {
    g_dwDataVersion = v;
    const std::string old = "v" + std::to_string(v) + ".dat";
    const int wrote = kind.copy(source, old.c_str());
    g_dwDataVersion = kDataVersion;
    EXPECT_EQ(wrote, 1) << source << " as " << v;
    const int read = kind.copy(old.c_str(), "again.dat");
    EXPECT_EQ(read, 1) << source << " from " << v;
    const Bytes written = ReadAll(old);
    const Bytes again = ReadAll("again.dat");
    h = Fnv1a(Fnv1a(h, written), again);
    if (v == kDataVersion) *currentKeepsBytes = again == written;
  }
  g_bStripCR = 1;
  kind.copy(source, "game.dat");
  g_bStripCR = 0;
  h = Fnv1a(h, ReadAll("game.dat"));
  // Damaged copies: cut short, and with bytes changed all through.
  const Bytes whole = ReadAll(source);
  for (int variant = 0; variant < 2; ++variant) {
    Bytes damaged = whole;
    if (variant == 0) damaged.resize(damaged.size() * 2 / 3);
    for (size_t i = 4; variant == 1 && i < damaged.size(); i += 29) damaged[i] ^= 0x5A;
    WriteAll("damaged.dat", damaged);
    DeleteFileAt("again.dat");
    kind.copy("damaged.dat", "again.dat");
    h = Fnv1a(h, ReadAll("again.dat"));
  }
  return h;
}

// A stage with placed objects of every kind, a character's flow with commands
// and their parameter records, an item's effect, palettes, backgrounds and
// variable names.
void WriteFilledStage() {
  cStage s;
  s.m_Name = "草原\r\n";
  s.Normalize();
  s.m_PalCharas.push_back(Enemy(12));
  s.m_PalCharas.back().m_Name = "スライム";
  s.m_BlockGrid.At(s.CellIndex(19, 1)) = Block(3);
  s.m_BlockGrid.At(s.CellIndex(0, 14)) = Block(4);
  s.m_CharaGrid.At(s.CellIndex(5, 5)) = Player();
  cEdChara enemy = Enemy();
  enemy.m_Flows.resize(1);
  cEdFlow& flow = enemy.m_Flows.At(0);
  flow.m_Memo = "歩く";
  flow.m_StartConds.resize(1);
  flow.m_KeyConds.resize(1);
  flow.m_Commands.resize(2);
  flow.m_Commands.At(0).m_Kind = 1;
  flow.m_Commands.At(0).NewEdMove();
  flow.m_Commands.At(1).m_Kind = 3;
  flow.m_Commands.At(1).NewEdShot();
  flow.m_Commands.At(1).NewCondList();
  flow.m_Commands.At(1).m_Text = "a\r\nb";
  s.m_CharaGrid.At(s.CellIndex(3, 2)) = enemy;
  cEdItem item = Item(2);
  item.m_Effects.resize(1);
  item.m_Effects.At(0).m_Variant = 1;
  s.m_ItemGrid.At(s.CellIndex(3, 2)) = item;
  s.m_ItemGrid.At(s.CellIndex(8, 2)) = Item(5);
  s.m_Backs.resize(2);
  s.m_Backs.At(1).m_Image = "bmp\\back\\sky.bmp";
  s.m_VarNames.At(999).m_VarName = "最後";
  ASSERT_EQ(s.SaveFile("filled.mapq_776"), 1);
}

// Tables with something in them, texts with line ends among it.
void WriteFilledDatabase() {
  MakeFolder("data\\database");
  cDatabase db;
  db.m_Anime[1].m_Frames[0].m_bCommand = 1;
  db.m_Anime[1].m_SampleNo = 7;
  db.m_AnimeSet[0].m_FlyShift = 12;
  db.m_BmpCharaExc.resize(2);
  db.m_BmpCharaExc[1].m_Name = "剣士";
  db.m_SwordType[0].m_Positions.resize(3);
  db.m_SwordType[0].m_Positions[2].m_ShiftX = -320;
  db.m_Effect[1].m_Frames.resize(2);
  db.m_Effect[1].m_bSameAsFile = 1;
  db.m_CharaEffect[1].m_Param[4] = 4;
  db.m_ScrEffect.resize(3);
  db.m_Picture.resize(2);
  db.m_Picture[1].m_File = "bmp\\a.bmp";
  db.m_Sound[1].m_File = "wave\\a.wav";
  db.m_Bgm[1].m_Name = "曲\r\n二";
  ASSERT_EQ(db.SaveAll(), 1);
}

// A path as it is spelt in the table above.
std::string Quoted(const char* path) {
  std::string q = "\"";
  for (const char* c = path; *c; ++c) q += *c == '\\' ? std::string("\\\\") : std::string(1, *c);
  return q + "\"";
}

TEST(FileKinds, EveryKindReadsAndWritesTheBytesItAlwaysDid) {
  cProjectFolder dir("file_kinds");
  g_dwDataVersion = kDataVersion;
  g_bStripCR = 0;
  ASSERT_EQ(WriteDefaultProject(), 1);
  WriteFilledDatabase();
  WriteFilledStage();
  cEditConfig config;
  ASSERT_EQ(config.SaveFile("EditConfig.dat"), 1);
  CommonPalette.MakeCurrent();
  std::string changed;
  for (const cSource& s : kSources) {
    ASSERT_FALSE(ReadAll(s.path).empty()) << s.path;
    bool keeps = false;
    const std::string digest = Hex(DigestOf(Kind(s.kind), s.path, &keeps));
    // A file of the current version comes back as it was written.
    EXPECT_TRUE(keeps) << s.path;
    if (digest != s.digest) changed += std::string("    {\"") + s.kind + "\", " + Quoted(s.path) + ", \"" + digest + "\"},\n";
  }
  EXPECT_TRUE(changed.empty()) << "changed:\n" << changed;
}

// Both programs read the project through these loaders: a file that did not
// load whole is told from a whole one, however it was damaged, and reading it
// changes none of its bytes. A stage whose settings cannot be read is of no
// use at all; one cut further on keeps what was read.
TEST(FileKinds, EveryKindTellsADamagedFile) {
  cProjectFolder dir("file_kinds_damaged");
  g_dwDataVersion = kDataVersion;
  g_bStripCR = 0;
  ASSERT_EQ(WriteDefaultProject(), 1);
  WriteFilledDatabase();
  WriteFilledStage();
  CommonPalette.MakeCurrent();
  // The stage's answer: its settings (416 bytes) come first.
  struct Damage {
    const char* name;
    std::function<Bytes(const Bytes&)> make;
    int stage;
  } damages[] = {
      {"cut in half", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2)); },
       LOAD_DAMAGED},
      {"less its last byte", [](const Bytes& b) { return Bytes(b.begin(), b.end() - 1); }, LOAD_DAMAGED},
      {"of 0 bytes", [](const Bytes&) { return Bytes(); }, LOAD_UNREADABLE},
      {"of random bytes",
       [](const Bytes& b) {
         Bytes r(b.size());
         uint32_t seed = static_cast<uint32_t>(b.size());
         for (uint8_t& c : r) c = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
         return r;
       },
       LOAD_UNREADABLE},
  };
  const char* const sources[][2] = {
      {"AnimeSet", "data\\database\\AnimeSet.dat"},   {"Anime", "data\\database\\Anime.dat"},
      {"Bmp_CharaExc", "data\\database\\Bmp_CharaExc.dat"}, {"SwordType", "data\\database\\SwordType.dat"},
      {"Effect", "data\\database\\Effect.dat"},       {"CharaEffect", "data\\database\\CharaEffect.dat"},
      {"ScrEffect", "data\\database\\ScrEffect.dat"}, {"Picture", "data\\database\\Picture.dat"},
      {"Sound", "data\\database\\Sound.dat"},         {"Bgm", "data\\database\\Bgm.dat"},
      {"System", "default\\System.dat"},               {"PrjOption", "default\\PrjOption.dat"},
      {"CommonPalette", "default\\CommonPalette.csetq"}, {"GValInfo", "default\\GValInfo.dat"},
      {"WorldMap", "default\\WorldMap.dat"},           {"StagePalette", "..\\file_kinds_seeds\\fuzz_stage_palette\\rock.setq"},
      {"Stage", "filled.mapq_776"},
  };
  for (const auto& [kindName, path] : sources) {
    const cKind& kind = Kind(kindName);
    const Bytes whole = ReadAll(path);
    ASSERT_FALSE(whole.empty()) << path;
    EXPECT_EQ(kind.read(path), LOAD_WHOLE) << path;
    for (const Damage& d : damages) {
      const Bytes damaged = d.make(whole);
      ASSERT_TRUE(WriteAll("damaged.dat", damaged));
      const int read = kind.read("damaged.dat");
      EXPECT_EQ(read, std::string(kindName) == "Stage" ? d.stage : LOAD_DAMAGED) << path << " " << d.name;
      EXPECT_EQ(ReadAll("damaged.dat"), damaged) << path << " " << d.name;
    }
  }
}

}  // namespace
