// The editor's own pictures. Its toolbar strips e_bmp\ToolBar_*.bmp: 16 x 16
// images side by side, drawn over the light grey that the editor loads as the
// buttons' face colour, so they sit beside the system's standard small images.
// Its icon (Editor.ico, icon 103) and the emblem that its dialogs show in their
// top-left corner (EditorCorner.bmp): a brick block and a pencil on a badge.
#include <cstdio>
#include <vector>

#include "assets.h"
#include "palette.h"
#include "pixel_art.h"

namespace assets {
namespace {

constexpr int kCell = 16;

// The project palette, with entry 0 (the transparent colour of the game's
// pictures) as the grey that the loader maps to the button face. The loader
// maps two other greys to 3-D colours too; the grey ramp's entries of those
// values are moved off them.
Palette ToolbarPalette() {
  Palette p = ProjectPalette();
  p[kClear] = {192, 192, 192};
  p[R(kGrey, 8)] = {132, 132, 132};
  p[R(kGrey, 12)] = {196, 196, 196};
  return p;
}

cImage Strip(const std::vector<cImage>& cells) {
  cImage strip(kCell * int(cells.size()), kCell, kClear);
  for (size_t i = 0; i < cells.size(); ++i) strip.BlitAll(cells[i], kCell * int(i), 0, kClear);
  return strip;
}

// A 32-pixel picture of the game's sheets at toolbar size, its lowest row
// left empty: some toolbars show 15 rows of a 16-pixel image.
cImage Small(const cImage& big) {
  const cImage half = HalfSize(big);
  cImage c(kCell, kCell, kClear);
  c.Blit(half, 0, 0, kCell, kCell - 1, 0, 0, kClear);
  return c;
}

cImage Outlined(cImage c) {
  AddOutline(c, kOutline);
  return c;
}

// A play mark: rows y0..y1, widening to the middle, from x0.
void Triangle(cImage& c, int x0, int y0, int y1, uint8_t fill, uint8_t light) {
  const int mid2 = y0 + y1;
  for (int y = y0; y <= y1; ++y) {
    const int d = 2 * y <= mid2 ? y - y0 : y1 - y;
    c.FillRect(x0, y, d + d / 2 + 1, 1, fill);
    c.Set(x0, y, light);
  }
}

cImage TestPlay() {
  cImage c(kCell, kCell, kClear);
  Triangle(c, 5, 2, 13, R(kGreen, 9), R(kGreen, 13));
  return Outlined(c);
}

cImage TestPlayWhole() {
  cImage c(kCell, kCell, kClear);
  // The world behind the play mark: the whole game.
  c.FillCircle(6, 6, 5, R(kSky, 8));
  c.FillRect(3, 4, 3, 2, R(kLime, 9));
  c.FillRect(6, 7, 3, 2, R(kLime, 9));
  c.Set(4, 3, R(kSky, 12));
  AddOutline(c, kOutline);
  cImage play(kCell, kCell, kClear);
  Triangle(play, 8, 4, 13, R(kGreen, 9), R(kGreen, 13));
  c.BlitAll(Outlined(play), 0, 0, kClear);
  return c;
}

cImage PenNormal() {
  cImage c(kCell, kCell, kClear);
  // A pencil from the lower left to the upper right.
  for (int i = 0; i < 3; ++i) c.Line(5 + i, 12, 12 + i, 5, i == 0 ? R(kGold, 13) : R(kGold, 9));
  c.Line(5, 13, 12, 6, R(kOrange, 7));
  c.FillRect(12, 3, 2, 2, R(kPink, 11));
  c.Set(14, 4, R(kPink, 9));
  c.Set(12, 5, R(kPink, 9));
  c.Set(4, 12, R(kSkin, 12));
  c.Set(5, 11, R(kSkin, 12));
  c.Set(4, 13, R(kSkin, 12));
  c.Set(3, 13, R(kGrey, 3));
  return Outlined(c);
}

cImage PenLine() {
  cImage c(kCell, kCell, kClear);
  c.Line(3, 12, 12, 3, R(kBlue, 8));
  c.Line(4, 12, 12, 4, R(kBlue, 8));
  c.FillRect(2, 11, 3, 3, R(kRed, 8));
  c.FillRect(11, 2, 3, 3, R(kRed, 8));
  return Outlined(c);
}

cImage PenRect() {
  cImage c(kCell, kCell, kClear);
  c.FillRect(2, 3, 12, 10, R(kSky, 13));
  c.Frame(2, 3, 12, 10, R(kBlue, 8));
  c.Frame(3, 4, 10, 8, R(kBlue, 8));
  return Outlined(c);
}

cImage PenFill() {
  // A bucket tipped to the lower left, its paint running out into a pool.
  return FromGrid({"................", "........kk......", ".......kwWk.....", "......kwWWWk....",
                   ".....kwWWWWWk...", "....kwWWWWWWWk..", "...krrWWWWWWWk..", "..krrrrWWWWWk...",
                   "..krrrrrWWWk....", "..krrkkkkWk.....", "..krrk..kk......", "..krrk..........",
                   "..krrk..........", ".krrrrkk........", ".kkkkkkk........", "................"});
}

// A sheet of settings with its lines.
void Sheet(cImage& c, int x, int y, int w, int h) {
  c.FillRect(x, y, w, h, R(kGrey, 15));
  for (int ly = y + 2; ly < y + h - 1; ly += 2) c.FillRect(x + 1, ly, w - 2 - (ly / 2) % 2, 1, R(kBlue, 7));
}

cImage PenParameters() {
  cImage c(kCell, kCell, kClear);
  Sheet(c, 2, 1, 10, 12);
  AddOutline(c, kOutline);
  cImage pen(kCell, kCell, kClear);
  for (int i = 0; i < 2; ++i) pen.Line(9 + i, 12, 13 + i, 8, R(kGold, 9));
  pen.Set(8, 13, R(kSkin, 12));
  c.BlitAll(Outlined(pen), 0, 0, kClear);
  return c;
}

// A mouse with its right button pressed, on the left half.
void Mouse(cImage& c) {
  c.FillRect(1, 4, 7, 10, R(kGrey, 15));
  c.FillRect(1, 4, 3, 4, R(kGrey, 13));
  c.FillRect(5, 4, 3, 4, R(kRed, 8));
  c.FillRect(4, 4, 1, 4, R(kGrey, 9));
  c.Set(1, 4, kClear);
  c.Set(7, 4, kClear);
  c.Set(1, 13, kClear);
  c.Set(7, 13, kClear);
}

cImage RightClickEdits() {
  cImage c(kCell, kCell, kClear);
  Mouse(c);
  Sheet(c, 10, 3, 5, 9);
  return Outlined(c);
}

cImage RightClickMenu() {
  cImage c(kCell, kCell, kClear);
  Mouse(c);
  c.FillRect(10, 2, 5, 11, R(kGrey, 15));
  c.FillRect(10, 6, 5, 3, R(kBlue, 8));
  for (int y = 3; y < 13; y += 2) c.Set(11, y, R(kGrey, 3));
  return Outlined(c);
}

cImage MapChips() {
  cImage c(kCell, kCell, kClear);
  c.FillRect(1, 1, 6, 6, R(kLime, 9));
  c.FillRect(8, 1, 6, 6, R(kSky, 9));
  c.FillRect(1, 8, 6, 6, R(kGold, 11));
  c.FillRect(8, 8, 6, 6, R(kGreen, 6));
  c.Set(3, 3, R(kLime, 12));
  c.Set(10, 3, R(kSky, 13));
  c.Set(9, 10, R(kGreen, 10));
  return Outlined(c);
}

cImage MapEvents() {
  cImage c(kCell, kCell, kClear);
  // A flag on its pole: where something happens on the map.
  c.FillRect(3, 2, 2, 12, R(kSkin, 6));
  c.FillRect(5, 2, 8, 6, R(kRed, 8));
  c.FillRect(5, 2, 8, 1, R(kRed, 11));
  c.FillRect(2, 13, 5, 1, R(kGrey, 7));
  return Outlined(c);
}

// The editor's emblem on a rounded badge, `size` pixels (32 or 48), with
// kClear outside the badge.
cImage Emblem(int size) {
  cImage c(32, 32, kClear);
  c.FillRect(1, 2, 30, 28, kOutline);
  c.FillRect(2, 1, 28, 30, kOutline);
  c.FillRect(2, 2, 28, 28, R(kSky, 10));
  c.FillRect(2, 18, 28, 12, R(kSky, 8));
  const cImage block = Small(BlockPicture(3));
  c.BlitAll(block, 5, 9, kClear);
  c.BlitAll(block, 13, 9, kClear);
  c.BlitAll(block, 9, 1, kClear);
  // The pencil across the bricks.
  cImage pen(32, 32, kClear);
  for (int i = 0; i < 4; ++i) pen.Line(12 + i, 26, 25 + i, 13, i == 0 ? R(kGold, 13) : R(kGold, 9));
  pen.Line(12, 27, 25, 14, R(kOrange, 7));
  pen.FillRect(25, 10, 4, 4, R(kPink, 11));
  pen.Line(9, 27, 11, 25, R(kSkin, 12));
  pen.Line(10, 28, 12, 26, R(kSkin, 12));
  pen.Set(9, 28, R(kGrey, 3));
  AddOutline(pen, kOutline);
  c.BlitAll(pen, 0, 0, kClear);
  c.Set(1, 2, kClear);
  c.Set(2, 1, kClear);
  c.Set(30, 29, kClear);
  c.Set(29, 30, kClear);
  if (size == 32) return c;
  cImage big(size, size, kClear);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) big.Set(x, y, c.Get(x * 32 / size, y * 32 / size));
  return big;
}

bool WriteFile(const std::string& path, const Bytes& b) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) {
    fprintf(stderr, "assets: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = fwrite(b.data(), 1, b.size(), fp) == b.size();
  fclose(fp);
  return ok;
}

}  // namespace

void WriteEditorBitmaps(cOutput& out) {
  const Palette pal = ToolbarPalette();
  out.WriteBmp("e_bmp\\ToolBar_Palette.bmp",
               Strip({Small(BlockPicture(3)), Small(CharacterFrame(1, 0)), Small(ItemPicture(1, 0))}), pal);
  out.WriteBmp("e_bmp\\ToolBar_TestPlay.bmp", Strip({TestPlay(), TestPlayWhole()}), pal);
  out.WriteBmp("e_bmp\\ToolBar_Pen.bmp", Strip({PenNormal(), PenLine(), PenRect(), PenFill(), PenParameters()}), pal);
  out.WriteBmp("e_bmp\\ToolBar_PltEdit.bmp", Strip({RightClickEdits(), RightClickMenu()}), pal);
  out.WriteBmp("e_bmp\\ToolBar_WorldPalette.bmp", Strip({MapChips(), MapEvents()}), pal);
}

bool WriteEditorResources(const std::string& folder) {
  // The emblem's corners in the dialogs' light grey.
  Palette pal = ProjectPalette();
  pal[kClear] = {240, 240, 240};
  bool ok = WriteFile(folder + "/EditorCorner.bmp", EncodeBmp8(Emblem(32), pal));
  ok &= WriteFile(folder + "/Editor.ico", EncodeIcon({HalfSize(Emblem(32)), Emblem(32), Emblem(48)}));
  return ok;
}

}  // namespace assets
