// A 640 x 480 screen of Japanese text drawn through cFont (glyph cache on), as
// a ratio to blitting the same glyph cells straight from the prepared sheet in
// the same run (goal: at most 1.5x), on each drawing back end.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "foundation/msgbox.h"
#include "media/draw.h"
#include "media/font.h"

namespace {

// Times one screen of text along two paths: whole strings through the font, and single cells
// blitted from that font's own sheet. Run does the setup, both timings and the teardown for one
// back end; main calls it for Direct3D and then DirectDraw on one shared window. The message box
// handler goes in first and answers OK at once, so a box raised through it does not wait for a
// click.
int QuietBox(const char*, const char*, unsigned) { return IDOK; }

HWND MakeWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyFontBench";
  RegisterClassA(&wc);
  HWND h = CreateWindowA("TessalyFontBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 660, 520, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
  ShowWindow(h, SW_SHOW);
  return h;
}

// A screen of 30 lines of 40 full-width characters from the preloaded kana.
std::string ScreenText() {
  const char* kana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ";
  std::string line, text;
  // Counts characters at two bytes each, so the literal has to be compiled in a double-byte
  // encoding.
  size_t n = strlen(kana) / 2;
  for (int row = 0; row < 30; ++row) {
    line.clear();
    // Each row starts 7 characters further on and wraps at n: row 2, column 3 takes character 17,
    // at byte 34.
    for (int col = 0; col < 40; ++col) line.append(kana + ((row * 7 + col) % n) * 2, 2);
    text += line;
    if (row < 29) text += "\n";
  }
  return text;
}

// Runs inside both timed bodies, once after their 20 frames, so the cost of the lock counts on
// both sides.
void Sync(DDSURFACEDATA* sd) {
  cSurfaceLock lock;
  lock.Lock(sd, g_nBpp);
}

void Run(int bD3D, HWND hWnd) {
  if (!DDInit(bD3D, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
    printf("font draw (%s): back end did not start\n", bD3D ? "Direct3D" : "DirectDraw");
    return;
  }
  for (int i = 0; i < 256; ++i) g_LoadedPalette[i] = DDPALENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
  g_LoadedPalette[0] = DDPALENTRY{255, 0, 255, 0};
  DDSetTransmit(255, 0, 255);
  DDSURFACEDATA dst{};
  DDCreateSurface(&dst, 640, 480, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
  FONTINFO infos[kFontCount];
  SetDefaultFontInfo(infos);
  infos[1].nCache = 1;
  {
    // The inner scope destroys the font before the target is released and DDEnd runs.
    cFont font;
    font.Create(&infos[1], nullptr, nullptr);
    std::string text = ScreenText();
    std::vector<FONTGLYPH> glyphs;
    // Laid out once, outside the timing: the blit side pays for lookups and blits only.
    LayoutFixed(text.c_str(), 16, 16, 0, glyphs);
    cFastFont* sheet = font.m_lpFastFont_FullAdd;
    const int frames = 20;
    double fontMs = BestMs(9, [&] {
      for (int f = 0; f < frames; ++f) font.Draw(&dst, 0, 0, text.c_str());
      Sync(&dst);
    });
    double blitMs = BestMs(9, [&] {
      for (int f = 0; f < frames; ++f) {
        DDBeginBatch(0);
        for (const FONTGLYPH& g : glyphs) {
          const cGlyphTable::ENTRY& e = sheet->m_Glyphs.m_Glyphs[sheet->m_Glyphs.Find(g.c0, g.c1)];
          DDBlt(&dst, g.nX, g.nY, 16, 16, &sheet->m_SheetSD, e.nCellX, e.nCellY, 1);
        }
        DDEndBatch();
      }
      Sync(&dst);
    });
    // The ratio can use the undivided times because both sides draw the same number of frames.
    printf("font draw (%s): %zu glyphs per screen, cFont %.2f ms, sheet blits %.2f ms per screen = %.2fx (goal <= 1.5x)\n",
           bD3D ? "Direct3D" : "DirectDraw", glyphs.size(), fontMs / frames, blitMs / frames, fontMs / blitMs);
  }
  DDReleaseSurface(&dst);
  DDEnd();
}

}  // namespace

int main() {
  SetMessageBoxHandler(QuietBox);
  HWND h = MakeWindow();
  Run(1, h);
  Run(0, h);
  DestroyWindow(h);
  return 0;
}
