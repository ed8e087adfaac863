// Draws a stage as the player will see its cells: blocks, characters and items
// from the generated sheets of a project folder, into a PPM picture.
//   render_stage PROJECT STAGEFILE OUT.ppm
// PROJECT holds bmp\ (Block.bmp, Character1.bmp, Item.bmp, chara_sp\);
// STAGEFILE is a stage file (.mapq_776). Behind the cells lies the stage's
// first background picture, or a light sky. Given a world map (WorldMap.dat)
// in place of the stage, it draws the map's chips and events.
#include <cstdio>
#include <string>
#include <vector>

#include "datamodel/palette.h"
#include "datamodel/stage.h"
#include "datamodel/world_map.h"
#include "tools/assets/tests/bmp_reader.h"

namespace {

struct cPicture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  void Put(int x, int y, const uint8_t* c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
    p[0] = c[0], p[1] = c[1], p[2] = c[2];
  }
};

// Copies a w x h cell of `sheet` at (sx, sy) to (dx, dy); entry 0 is transparent.
void Blit(cPicture& pic, const cBmp8& sheet, int sx, int sy, int w, int h, int dx, int dy) {
  if (!sheet.ok) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (sx + x >= sheet.w || sy + y >= sheet.h) continue;
      const uint8_t i = sheet.At(sx + x, sy + y);
      if (i == 0) continue;
      const uint8_t* t = &sheet.table[size_t(i) * 4];
      const uint8_t c[3] = {t[2], t[1], t[0]};
      pic.Put(dx + x, dy + y, c);
    }
}

int WritePpm(const cPicture& pic, const char* path) {
  FILE* fp = fopen(path, "wb");
  if (!fp) return 1;
  fprintf(fp, "P6\n%d %d\n255\n", pic.w, pic.h);
  fwrite(pic.rgb.data(), 1, pic.rgb.size(), fp);
  return fclose(fp) == 0 ? 0 : 1;
}

// Chips from WorldMapChip.bmp (five a row), events from WorldEvent.bmp.
int RenderWorldMap(const std::string& bmp, const char* file, const char* out) {
  const cBmp8 chips = ReadBmp8(bmp + "WorldMapChip.bmp");
  const cBmp8 events = ReadBmp8(bmp + "WorldEvent.bmp");
  cWorldMap map;
  if (!chips.ok || !events.ok || !map.LoadFile(file)) {
    fprintf(stderr, "render_stage: %s cannot be drawn\n", file);
    return 1;
  }
  cPicture pic;
  pic.w = map.m_Width * 32;
  pic.h = map.m_Height * 32;
  pic.rgb.assign(size_t(pic.w) * pic.h * 3, 0);
  for (int32_t y = 0; y < map.m_Height; ++y)
    for (int32_t x = 0; x < map.m_Width; ++x) {
      const size_t kind = size_t(map.m_Cells.At(size_t(map.CellIndex(x, y))));
      if (kind >= map.m_Chips.size()) continue;
      const int32_t n = map.m_Chips.At(kind).m_ChipImage;
      Blit(pic, chips, (n % 5) * 32, (n / 5) * 32, 32, 32, x * 32, y * 32);
    }
  for (const cWorldEvent& e : map.m_Events)
    if (!e.m_Pages.empty()) Blit(pic, events, 0, e.m_Pages.At(0).m_EntryGraphic * 32, 32, 32, e.m_EvX * 32, e.m_EvY * 32);
  return WritePpm(pic, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: render_stage PROJECT STAGEFILE OUT.ppm\n");
    return 2;
  }
  const std::string bmp = std::string(argv[1]) + "/bmp/";
  const std::string file = argv[2];
  if (file.size() >= 12 && file.compare(file.size() - 12, 12, "WorldMap.dat") == 0)
    return RenderWorldMap(bmp, argv[2], argv[3]);
  const cBmp8 blocks = ReadBmp8(bmp + "Block.bmp");
  const cBmp8 charas = ReadBmp8(bmp + "Character1.bmp");
  const cBmp8 items = ReadBmp8(bmp + "Item.bmp");
  const cBmp8 boss = ReadBmp8(bmp + "chara_sp/Boss.bmp");
  if (!blocks.ok || !charas.ok || !items.ok) {
    fprintf(stderr, "render_stage: the sheets of %s cannot be read\n", argv[1]);
    return 1;
  }
  cPalette common;
  common.SetDefault();
  common.MakeCurrent();
  cStage stage;
  if (!stage.LoadFile(argv[2])) {
    fprintf(stderr, "render_stage: %s is no stage file\n", argv[2]);
    return 1;
  }
  cPicture pic;
  pic.w = stage.m_Width * 32;
  pic.h = stage.m_Height * 32;
  pic.rgb.resize(size_t(pic.w) * pic.h * 3);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x) {
      const uint8_t sky[3] = {uint8_t(150 + y * 80 / pic.h), uint8_t(200 + y * 40 / pic.h), 255};
      pic.Put(x, y, sky);
    }
  // The stage's first background, tiled as the stage scrolls over it.
  std::string back = stage.m_Backs.empty() ? std::string() : std::string(stage.m_Backs.At(0).m_Image.c_str());
  for (char& ch : back)
    if (ch == '\\') ch = '/';
  const cBmp8 backBmp = back.empty() ? cBmp8() : ReadBmp8(std::string(argv[1]) + "/" + back);
  if (backBmp.ok)
    for (int x = 0; x < pic.w; x += backBmp.w) Blit(pic, backBmp, 0, 0, backBmp.w, backBmp.h, x, 0);
  // Blocks, then items, then characters on top, as the stage draws them.
  for (int pass = 0; pass < 3; ++pass)
    for (int32_t y = 0; y < stage.m_Height; ++y)
      for (int32_t x = 0; x < stage.m_Width; ++x) {
        const int32_t cell = stage.CellIndex(x, y);
        if (pass == 0) {
          const cEdBlock& b = stage.m_BlockGrid.At(cell);
          if (b.IsUsed()) Blit(pic, blocks, (b.m_GraphicNo / 15) * 32, (b.m_GraphicNo % 15) * 32, 32, 32, x * 32, y * 32);
        } else if (pass == 1) {
          const cEdItem& i = stage.m_ItemGrid.At(cell);
          if (i.IsUsed()) Blit(pic, items, (i.m_GraphicNo / 15) * 64, (i.m_GraphicNo % 15) * 32, 32, 32, x * 32, y * 32);
        } else {
          const cEdChara& c = stage.m_CharaGrid.At(cell);
          if (!c.IsUsed()) continue;
          if (c.m_GraphicSource == 4) {
            Blit(pic, boss, 0, 0, 64, 64, x * 32, y * 32);
          } else if (c.m_GraphicNo < 15) {
            // Sprites face left; a character placed facing right is mirrored.
            cBmp8 cellBmp = charas;
            const int sy = c.m_GraphicNo * 32;
            if (c.m_FaceRight)
              for (int yy = 0; yy < 32; ++yy)
                for (int xx = 0; xx < 32; ++xx) cellBmp.pixels[size_t(sy + yy) * charas.w + xx] = charas.At(31 - xx, sy + yy);
            Blit(pic, cellBmp, 0, sy, 32, 32, x * 32, y * 32);
          }
        }
      }
  return WritePpm(pic, argv[3]);
}
