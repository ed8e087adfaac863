// Writes the seed inputs of the fuzz targets that have no committed seeds into
// the folder given as the only argument, one sub-folder per target: files of
// the data model as the programs write them, and the inputs that once found a
// fault, kept so that every run tries them first.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "datamodel/cond.h"
#include "datamodel/database.h"
#include "datamodel/edit_config.h"
#include "datamodel/prj_option.h"
#include "datamodel/stage.h"
#include "datamodel/system_data.h"
#include "datamodel/var_names.h"
#include "tools/testing/bit_field_bitmaps.h"
#include "tools/testing/bmp_bytes.h"
#include "tools/testing/damaged_bitmaps.h"
#include "tools/testing/run_length_bitmaps.h"

namespace {

std::string s_Root;

std::string PathIn(const char* target, const char* name) {
  std::error_code ec;
  std::filesystem::create_directories(s_Root + "/" + target, ec);
  return s_Root + "/" + target + "/" + name;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  const bool ok = fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
  return fclose(fp) == 0 && ok;
}

// The fuzz_fx input: little-endian 32-bit values in the order the target reads them.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> b;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(w >> (8 * i)));
  return b;
}

// Blurs of a 64 x 64 screen whose rectangle starts just below the largest int,
// for the packed kernel (radius 1) and the row kernel (radius 20): their
// destination columns once overflowed before anything was clipped.
bool WriteFxSeeds() {
  // depth 32, surfaces 64 x 64, Direct3D, window, no transparent pixel
  const std::initializer_list<uint32_t> head = {3, 63, 63, 63, 63, 0, 0, 0};
  struct Seed {
    const char* name;
    uint32_t x, y, radius;
  } seeds[] = {{"blur_packed_x_edge", 0x7FFFFFFE, 0, 1}, {"blur_rows_x_edge", 0x7FFFFFFE, 0, 20}};
  bool ok = true;
  for (const Seed& s : seeds) {
    std::vector<uint8_t> b = Words(head);
    // rectangle x, y, w, h, sx, sy; flags 0; effect 2 (blur); radii
    const std::vector<uint8_t> tail = Words({s.x, s.y, 40, 40, 0, 0, 0, 2, s.radius, s.radius});
    b.insert(b.end(), tail.begin(), tail.end());
    ok &= WriteBytes(PathIn("fuzz_fx", s.name), b);
  }
  return ok;
}

bool WriteTableSeeds() {
  cDatabase db;
  db.m_Anime.At(1).m_Frames.resize(3);
  db.m_Effect.At(1).m_Frames.resize(2);
  db.m_Effect.At(1).m_Name = "爆発";
  db.m_CharaEffect.At(1).m_Kind = 12;
  db.m_SwordType.resize(2);
  db.FixNoneEntries();
  bool ok = true;
  auto save = [&](auto& table, const char* name) {
    ok &= SaveTable(table, PathIn("fuzz_db_table", name).c_str()) == 1;
  };
  save(db.m_AnimeSet, "AnimeSet.dat");
  save(db.m_Anime, "Anime.dat");
  save(db.m_BmpCharaExc, "Bmp_CharaExc.dat");
  save(db.m_SwordType, "SwordType.dat");
  save(db.m_Effect, "Effect.dat");
  save(db.m_CharaEffect, "CharaEffect.dat");
  save(db.m_ScrEffect, "ScrEffect.dat");
  save(db.m_Picture, "Picture.dat");
  save(db.m_Sound, "Sound.dat");
  save(db.m_Bgm, "Bgm.dat");
  cCondList list;
  list.m_Enabled = 1;
  list.m_Conds.resize(2);
  ok &= list.SaveFile(PathIn("fuzz_db_table", "conditions.dat").c_str()) == 1;
  return ok;
}

bool WriteRecordSeeds() {
  bool ok = true;
  cSystemData system;
  system.SetDefault();
  system.m_GameTitle = "ゲーム";
  ok &= system.SaveFile(PathIn("fuzz_db_system", "System.dat").c_str()) == 1;
  cEditConfig config;
  config.m_LastStage = "data\\mapq\\Default.mapq_776";
  config.m_Windows[0].Set(10, 20, 640, 480);
  ok &= config.SaveFile(PathIn("fuzz_db_editconfig", "EditConfig.dat").c_str()) == 1;
  cCheckedVector<cVarName> names(kCommonVarCount);
  names.At(1).m_VarName = "体力";
  names.At(999).m_VarName = "最後";
  ok &= SaveVarNameFile(names, PathIn("fuzz_db_varnames", "GValInfo.dat").c_str()) == 1;
  cPrjOption options;
  options.m_GamePath = "Game.exe";
  options.m_DefChara.m_Name = "勇者";
  ok &= options.SaveFile(PathIn("fuzz_prj_option", "PrjOption.dat").c_str()) == 1;
  return ok;
}

// Small stages, so that the fuzz target spends its time in the readers: one
// with something of every kind in its palette, grids and lists, saved as the
// program writes it now and as writers of older versions did, and an empty
// stage of one cell.
bool WriteStageSeeds() {
  cStage s;
  s.SetSize(4, 3, 0, 0);
  s.m_Name = "小さな面";
  s.m_PalBlocks.resize(3);
  s.m_PalBlocks.At(1).m_GraphicNo = 4;
  s.m_PalBlocks.At(2).m_GraphicNo = 5;
  s.m_PalBlocks.At(2).m_InheritKind = INHERIT_STAGE;
  s.m_PalBlocks.At(2).m_InheritIndex = 1;
  s.m_PalBlocks.At(2).m_bbInherit.At(2) = 1;
  s.m_PalCharas.resize(2);
  s.m_PalCharas.At(1).m_GraphicNo = 7;
  s.m_PalCharas.At(1).m_AppearConds.resize(1);
  s.m_PalCharas.At(1).m_Flows.resize(1);
  s.m_PalCharas.At(1).m_Flows.At(0).m_Commands.resize(2);
  s.m_PalCharas.At(1).m_Flows.At(0).m_Commands.At(0).m_Kind = CMD_SHOT;
  s.m_PalCharas.At(1).m_Flows.At(0).m_Commands.At(0).NewEdShot();
  s.m_PalItems.resize(2);
  s.m_PalItems.At(1).m_GraphicNo = 2;
  s.m_PalItems.At(1).m_Effects.resize(1);
  s.m_BlockGrid.At(s.CellIndex(0, 2)) = s.m_PalBlocks.At(1);
  s.m_CharaGrid.At(s.CellIndex(1, 1)) = s.m_PalCharas.At(1);
  s.m_CharaGrid.At(s.CellIndex(2, 1)) = s.m_PalCharas.At(1);
  s.m_CharaGrid.At(s.CellIndex(2, 1)).m_Operator = 0;
  s.m_ItemGrid.At(s.CellIndex(1, 1)) = s.m_PalItems.At(1);
  s.m_Backs.resize(2);
  s.m_Backs.At(1).m_Image = "bmp\\back\\sky.bmp";
  // Files from version 754 on keep the number of names they hold: a few
  // keep the inputs small; older ones are given 1000 by the load.
  s.m_VarNames.resize(4);
  s.m_VarNames.At(3).m_VarName = "鍵";
  bool ok = true;
  for (uint32_t version : {kDataVersion, 225u, 172u, 150u, 61u, 60u}) {
    const uint32_t keep = g_dwDataVersion;
    g_dwDataVersion = version;
    char name[32];
    snprintf(name, sizeof(name), "small.mapq_%03u", version);
    ok &= s.SaveFile(PathIn("fuzz_stage_file", name).c_str()) == 1;
    g_dwDataVersion = keep;
  }
  cStage one;
  one.SetSize(1, 1, 0, 0);
  ok &= one.SaveFile(PathIn("fuzz_stage_file", "one_cell.mapq_776").c_str()) == 1;
  return ok;
}

// The player's files of the game shell, in the layouts the game writes: the
// options, a ranking of the current version with a few results, and one of
// version 180 with the three tables of its time.
bool WriteShellSeeds() {
  auto text = [](std::vector<uint8_t>& b, const char* s) {
    const std::string t = s;
    const std::vector<uint8_t> len = Words({static_cast<uint32_t>(t.size() + 1)});
    b.insert(b.end(), len.begin(), len.end());
    if (!t.empty()) b.insert(b.end(), t.begin(), t.end() + 1);
  };
  std::vector<uint8_t> options = Words({776, 4, 5, 1, 7, 2, 1});
  text(options, "abc");
  auto ranking = [&](uint32_t version, int tables, int rows) {
    std::vector<uint8_t> b = Words({version, 0, 0, static_cast<uint32_t>(tables)});
    for (int t = 0; t < tables; ++t) {
      const std::vector<uint8_t> head = Words({1, t == 2 ? 0u : 1u, 0, static_cast<uint32_t>(rows)});
      b.insert(b.end(), head.begin(), head.end());
      for (int r = 0; r < rows; ++r) {
        const bool used = r < 3;
        const std::vector<uint8_t> entry = Words({2, used ? 1u : 0u, used ? 900u - 100u * r : 0u, 1});
        b.insert(b.end(), entry.begin(), entry.end());
        text(b, used ? "xyz" : "");
      }
    }
    return b;
  };
  return WriteBytes(PathIn("fuzz_option_data", "Option.dat"), options) &&
         WriteBytes(PathIn("fuzz_ranking", "w1.rkg"), ranking(776, 5, 20)) &&
         WriteBytes(PathIn("fuzz_ranking", "old.rkg"), ranking(180, 3, 4));
}

struct BmpSeed {
  const char* name;
  int bits, width, height, topDown;
};

// BMP files of a target, each after the target's own leading bytes.
bool WriteBmpSeedFiles(const char* target, const std::vector<uint8_t>& lead, std::initializer_list<BmpSeed> seeds) {
  bool ok = true;
  for (const BmpSeed& s : seeds) {
    BmpBytesSpec spec;
    spec.nBitCount = s.bits;
    spec.nWidth = s.width;
    spec.nHeight = s.height;
    spec.bTopDown = s.topDown;
    std::vector<uint8_t> b = lead;
    std::vector<uint8_t> file = MakeBmpBytes(spec);
    b.insert(b.end(), file.begin(), file.end());
    ok &= WriteBytes(PathIn(target, s.name), b);
  }
  return ok;
}

// Run-length pictures and bit-field pictures with every size of header:
// the shapes whose rows and masks a loader must find where the check does.
bool WriteCodedBitmapSeeds(const char* target, const std::vector<uint8_t>& lead) {
  bool ok = true;
  auto write = [&](const std::string& name, const std::vector<uint8_t>& file) {
    std::vector<uint8_t> b = lead;
    b.insert(b.end(), file.begin(), file.end());
    ok &= WriteBytes(PathIn(target, name.c_str()), b);
  };
  int n = 0;
  for (const RUNLENGTHBITMAP& r : RunLengthTestBitmaps()) write("runs_" + std::to_string(n++) + ".bmp", r.Bytes);
  for (const BITFIELDBITMAP& f : BitFieldTestBitmaps())
    if (f.strName.find("top-down") == std::string::npos) write("fields_" + std::to_string(n++) + ".bmp", f.Bytes);
  // Every other layout the check takes, and run-length rows in the longest codes.
  for (const TWINNEDBITMAP& t : LayoutTestBitmaps()) write("layout_" + std::to_string(n++) + ".bmp", t.Bytes);
  for (const TWINNEDBITMAP& t : WideRunLengthBitmaps()) write("wide_runs_" + std::to_string(n++) + ".bmp", t.Bytes);
  // Streams that skip most of their picture, and rows whose last run lies over their pad.
  for (const TWINNEDBITMAP& t : SparseRunLengthBitmaps())
    if (t.Bytes.size() <= 60000) write("sparse_runs_" + std::to_string(n++) + ".bmp", t.Bytes);
  // Rows of runs of one pixel each, as a dithered picture codes them: wider
  // than the eight that the readers walk at once.
  for (int bits : {8, 4}) {
    const auto index = [bits](int x, int y) { return (x + y) % (1 << bits); };
    write("runs_of_one_" + std::to_string(bits) + ".bmp",
          run_length::File(bits, 40, run_length::ImageProgramRuns(bits, 37, 3, index, 3, true), 37, 3));
  }
  // Shapes the fuzz targets found from nothing: runs after a header of 41-51
  // bytes (which only bit fields may not have), and a picture of 60000 x
  // 60000 coded by one run and an end of bitmap, which the loaders must not
  // unpack.
  write("runs_odd_header.bmp", run_length::File(8, 45, run_length::ImageProgramStream(8)));
  std::vector<uint8_t> vast = run_length::File(8, 40, run_length::Codes({66, 7, 0, 1}));
  PutLe(vast, 18, 60000, 4);
  PutLe(vast, 22, 60000, 4);
  write("runs_vast.bmp", vast);
  return ok;
}

// fuzz_bmp_image: cell width, cell height and transparent grey, then a BMP
// file of each depth the editor loads, either way up.
bool WriteBmpSeeds() {
  return WriteBmpSeedFiles("fuzz_bmp_image", {2, 1, 0},
                           {{"indexed.bmp", 8, 5, 3, 0}, {"rgb.bmp", 24, 7, 4, 1}, {"rgba.bmp", 32, 6, 2, 0}}) &&
         WriteCodedBitmapSeeds("fuzz_bmp_image", {2, 1, 0});
}

// fuzz_gdi_palette: palette pictures of each depth the game reads, as large
// as the palette square and smaller, and the coded ones.
bool WriteGdiPaletteSeeds() {
  return WriteBmpSeedFiles("fuzz_gdi_palette", {},
                           {{"indexed.bmp", 8, 16, 24, 0},
                            {"four.bmp", 4, 16, 24, 0},
                            {"one.bmp", 1, 17, 25, 1},
                            {"high.bmp", 16, 16, 24, 0},
                            {"rgb.bmp", 24, 16, 24, 1},
                            {"rgba_small.bmp", 32, 6, 2, 0}}) &&
         WriteCodedBitmapSeeds("fuzz_gdi_palette", {});
}

// fuzz_bitmap_header: a file of each depth the drawing layer reads itself,
// and the coded ones it leaves to the system's loaders.
bool WriteBitmapHeaderSeeds() {
  return WriteBmpSeedFiles("fuzz_bitmap_header", {}, {{"indexed.bmp", 8, 5, 3, 0}, {"rgb_top_down.bmp", 24, 7, 4, 1}}) &&
         WriteCodedBitmapSeeds("fuzz_bitmap_header", {});
}

// fuzz_bitmap_convert: the settings byte, the transparent and line colour
// numbers, then an 8-bit BMP either way up, and one of 24 bits, which the
// tool refuses.
bool WriteBitmapConvertSeeds() {
  return WriteBmpSeedFiles("fuzz_bitmap_convert", {3, 0, 1},
                           {{"plain.bmp", 8, 5, 3, 0}, {"top_down.bmp", 8, 9, 2, 1}, {"rgb.bmp", 24, 3, 3, 0}}) &&
         WriteCodedBitmapSeeds("fuzz_bitmap_convert", {3, 0, 1});
}

// fuzz_bitmap_file: sound files of each depth either way up, a few of the
// damaged ones the loaders' tests refuse, run-length and bit-field pictures.
bool WriteBitmapFileSeeds() {
  bool ok = WriteBmpSeedFiles("fuzz_bitmap_file", {},
                              {{"indexed.bmp", 8, 5, 3, 0}, {"rgb_top_down.bmp", 24, 7, 4, 1},
                               {"rgba.bmp", 32, 6, 2, 0}, {"nibbles.bmp", 4, 9, 3, 0}});
  int n = 0;
  for (const DAMAGEDBITMAP& d : DamagedTestBitmaps())
    if (n++ % 5 == 0) ok &= WriteBytes(PathIn("fuzz_bitmap_file", ("damaged_" + std::to_string(n) + ".bmp").c_str()), d.Bytes);
  return ok && WriteCodedBitmapSeeds("fuzz_bitmap_file", {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  s_Root = argv[1];
  if (!WriteFxSeeds() || !WriteTableSeeds() || !WriteRecordSeeds() || !WriteStageSeeds() ||
      !WriteShellSeeds() || !WriteBmpSeeds() || !WriteBitmapHeaderSeeds() || !WriteBitmapFileSeeds() ||
      !WriteBitmapConvertSeeds() || !WriteGdiPaletteSeeds()) {
    fprintf(stderr, "make_seeds: a seed file could not be written\n");
    return 1;
  }
  return 0;
}
