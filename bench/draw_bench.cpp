// One frame of 2,000 keyed 32 x 32 blits and a present, on each back end in a
// window: through the drawing layer, and with bare DirectDraw / Direct3D calls
// on the same objects in the same run. Prints milliseconds per frame and the
// ratio, and the time to load a screen-sized picture (plain and run-length).
// Then large pictures (4096, 8192 and 16384 square, plain, run-length in
// bands and every pixel a run of one, and 20000 square of an end of bitmap
// and 3.2 MB of zeros), each loaded by a process of its own on each back
// end: the time of the load and the peak memory of that process, over the
// memory of the started layer.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "media/dd_internal.h"
#include "media/draw.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kFrames = 10;
constexpr int kRuns = 3;

void PutLE(std::vector<BYTE>& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(BYTE(v >> (8 * i)));
}

// A 24-bit bitmap of w x h; the top-left pixel and a diagonal are the key colour (255, 0, 255).
void WriteBitmap(const char* path, int w, int h, bool palette) {
  std::vector<BYTE> b;
  const int stride = (w * 3 + 3) & ~3;
  b.push_back('B');
  b.push_back('M');
  PutLE(b, 54 + stride * h, 4);
  PutLE(b, 0, 4);
  PutLE(b, 54, 4);
  PutLE(b, 40, 4);
  PutLE(b, w, 4);
  PutLE(b, h, 4);
  PutLE(b, 1, 2);
  PutLE(b, 24, 2);
  for (int i = 0; i < 6; ++i) PutLE(b, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const bool key = palette ? (x == 0 && y == 0) : (x == y);
      b.push_back(key ? 255 : BYTE(x * 7));
      b.push_back(key ? 0 : BYTE(y * 7));
      b.push_back(key ? 255 : 128);
    }
    for (int p = w * 3; p < stride; ++p) b.push_back(0);
  }
  FILE* fp = fopen(path, "wb");
  if (!fp) return;
  fwrite(b.data(), 1, b.size(), fp);
  fclose(fp);
}

HWND CreateBenchWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TessalyDrawBench";
  RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hWnd = CreateWindowA("TessalyDrawBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, rc.right - rc.left,
                            rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(hWnd, SW_SHOW);
  return hWnd;
}

int SpriteX(int i) { return (i * 37) % (640 - 32); }
int SpriteY(int i) { return (i * 53) % (480 - 32); }

// ---- Direct3D ----------------------------------------------------------------

void LayerFrameD3D(DDSURFACEDATA* sprite, bool batch) {
  if (batch) {
    DDBeginBatch(1);
    DDBatchTexture(sprite);
  }
  for (int i = 0; i < kSprites; ++i) DDBlt(&BackBuffer, SpriteX(i), SpriteY(i), 32, 32, sprite, 0, 0, 1);
  if (batch) DDEndBatch();
  DDFlip(0, 0, nullptr);
}

struct BareD3D {
  IDirect3DVertexBuffer9* vb = nullptr;
  IDirect3DIndexBuffer9* ib = nullptr;
  bool Create() {
    if (FAILED(g_lpDevice->CreateVertexBuffer(kSprites * 4 * sizeof(QUADVERTEX), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                              0x144, D3DPOOL_DEFAULT, &vb, nullptr)))
      return false;
    if (FAILED(g_lpDevice->CreateIndexBuffer(kSprites * 6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                             &ib, nullptr)))
      return false;
    WORD* idx = nullptr;
    ib->Lock(0, 0, reinterpret_cast<void**>(&idx), 0);
    for (int k = 0; k < kSprites; ++k) {
      const WORD b = WORD(k * 4);
      const WORD q[6] = {b, WORD(b + 1), WORD(b + 2), WORD(b + 2), WORD(b + 1), WORD(b + 3)};
      memcpy(idx + k * 6, q, sizeof(q));
    }
    ib->Unlock();
    return true;
  }
  void Release() {
    if (vb) vb->Release();
    if (ib) ib->Release();
    vb = nullptr;
    ib = nullptr;
  }
  // What a program would write by hand: one dynamic buffer, one indexed draw.
  void Frame(DDSURFACEDATA* sprite) {
    IDirect3DDevice9* d = g_lpDevice;
    QUADVERTEX* v = nullptr;
    vb->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD);
    for (int i = 0; i < kSprites; ++i) {
      const float x = SpriteX(i) - 0.5f, y = SpriteY(i) - 0.5f;
      const float u = 32.0f / sprite->nTexWidth, t = 32.0f / sprite->nTexHeight;
      v[i * 4 + 0] = {x, y, 0, 1, 0xFFFFFFFF, 0, 0};
      v[i * 4 + 1] = {x, y + 32, 0, 1, 0xFFFFFFFF, 0, t};
      v[i * 4 + 2] = {x + 32, y, 0, 1, 0xFFFFFFFF, u, 0};
      v[i * 4 + 3] = {x + 32, y + 32, 0, 1, 0xFFFFFFFF, u, t};
    }
    vb->Unlock();
    d->BeginScene();
    d->SetRenderTarget(0, BackBuffer.lpDT->lpSurface);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTexture(0, sprite->lpDT->lpTexture);
    d->SetStreamSource(0, vb, 0, sizeof(QUADVERTEX));
    d->SetIndices(ib);
    d->SetFVF(0x144);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, kSprites * 4, 0, kSprites * 2);
    d->SetIndices(nullptr);
    d->SetStreamSource(0, nullptr, 0, 0);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
  }
};

// ---- DirectDraw ----------------------------------------------------------------

void PresentDD() {
  PrimarySD.lpDD->lpDDSurface->Blt(&g_rcClient, BackBuffer.lpDD->lpDDSurface, nullptr, DDBLT_WAIT, nullptr);
}

void LayerFrameDD(DDSURFACEDATA* sprite) {
  for (int i = 0; i < kSprites; ++i) DDBlt(&BackBuffer, SpriteX(i), SpriteY(i), 32, 32, sprite, 0, 0, 1);
  PresentDD();
}

void BareFrameDD(DDSURFACEDATA* sprite) {
  IDirectDrawSurface7* back = BackBuffer.lpDD->lpDDSurface;
  IDirectDrawSurface7* src = sprite->lpDD->lpDDSurface;
  RECT rc = {0, 0, 32, 32};
  for (int i = 0; i < kSprites; ++i)
    back->BltFast(SpriteX(i), SpriteY(i), src, &rc, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
  PresentDD();
}

// Milliseconds per frame: the best of kRuns runs of kFrames frames.
double PerFrame(const std::function<void()>& frame) {
  frame();  // warm up
  return BestMs(kRuns, [&] {
           for (int f = 0; f < kFrames; ++f) frame();
         }) /
         kFrames;
}

// The headers and table of an 8-bit picture of w x h whose rows take
// `pixels` bytes: stored as they are, or run-length.
std::vector<BYTE> Head256(int w, int h, bool runs, uint32_t pixels) {
  std::vector<BYTE> b = {'B', 'M'};
  const uint32_t offset = 54 + 1024;
  PutLE(b, offset + pixels, 4);
  PutLE(b, 0, 4);
  PutLE(b, offset, 4);
  PutLE(b, 40, 4);
  PutLE(b, w, 4);
  PutLE(b, h, 4);
  PutLE(b, 1, 2);
  PutLE(b, 8, 2);
  PutLE(b, runs ? 1 : 0, 4);
  PutLE(b, runs ? pixels : 0, 4);
  for (int i = 0; i < 4; ++i) PutLE(b, 0, 4);
  for (int i = 0; i < 256; ++i) PutLE(b, uint32_t(i) * 0x010203u & 0xFFFFFF, 4);
  return b;
}

// A 640 x 480 picture of 256 colours, as the title and the backgrounds are:
// rows stored as they are, or run-length (an image program's runs).
void WriteScreenPicture(const char* path, bool runs) {
  const int w = 640, h = 480;
  std::vector<BYTE> rows;  // bottom row first
  for (int y = h - 1; y >= 0; --y) {
    if (!runs) {
      for (int x = 0; x < w; ++x) rows.push_back(BYTE((x / 9 + y / 5) & 255));
      continue;
    }
    for (int x = 0; x < w;) {
      const int n = std::min(9 - x % 9, w - x);
      rows.push_back(BYTE(n));
      rows.push_back(BYTE((x / 9 + y / 5) & 255));
      x += n;
    }
    rows.push_back(0);
    rows.push_back(0);
  }
  if (runs) {
    rows.push_back(0);
    rows.push_back(1);
  }
  std::vector<BYTE> b = Head256(w, h, runs, static_cast<uint32_t>(rows.size()));
  b.insert(b.end(), rows.begin(), rows.end());
  FILE* fp = fopen(path, "wb");
  if (!fp) return;
  fwrite(b.data(), 1, b.size(), fp);
  fclose(fp);
}

// A square 8-bit picture of n x n: rows stored as they are, or run-length
// (runs of 255 in bands, as an image program codes them, or every pixel a
// run of one: a stream twice the picture); or a picture of 20000 x 20000
// whose stream is an end of bitmap and 3.2 MB of zeros counted by its image
// size.
enum { LARGE_PLAIN, LARGE_RUNS, LARGE_RUNS_OF_ONE, LARGE_PADDED };
BYTE LargePixel(int x, int y, int kind) {
  return kind == LARGE_RUNS_OF_ONE ? BYTE(1 + (x * 7 + y * 3) % 200) : BYTE(1 + (x / 255 + y / 64) % 200);
}
void LargeRow(int n, int y, int kind, std::vector<BYTE>& s) {
  s.clear();
  if (kind == LARGE_PLAIN) {
    for (int x = 0; x < n; ++x) s.push_back(LargePixel(x, y, kind));
    return;
  }
  for (int x = 0; x < n;) {
    const int count = kind == LARGE_RUNS_OF_ONE ? 1 : std::min(255, n - x);
    s.push_back(BYTE(count));
    s.push_back(LargePixel(x, y, kind));
    x += count;
  }
  s.push_back(0);
  s.push_back(0);
}
void WriteLargePicture(const char* path, int n, int kind) {
  FILE* fp = fopen(path, "wb");
  if (!fp) return;
  std::vector<BYTE> row;
  uint32_t pixels = 0;
  if (kind == LARGE_PADDED) {
    pixels = 3200000;
  } else {
    for (int y = n - 1; y >= 0; --y) {
      LargeRow(n, y, kind, row);
      pixels += static_cast<uint32_t>(row.size());
    }
    if (kind != LARGE_PLAIN) pixels += 2;
  }
  const std::vector<BYTE> head = Head256(n, n, kind != LARGE_PLAIN, pixels);
  fwrite(head.data(), 1, head.size(), fp);
  if (kind == LARGE_PADDED) {
    std::vector<BYTE> stream(pixels, 0);
    stream[1] = 1;
    fwrite(stream.data(), 1, stream.size(), fp);
  } else {
    for (int y = n - 1; y >= 0; --y) {
      LargeRow(n, y, kind, row);
      fwrite(row.data(), 1, row.size(), fp);
    }
    const BYTE end[] = {0, 1};
    if (kind != LARGE_PLAIN) fwrite(end, 1, sizeof(end), fp);
  }
  fclose(fp);
}

// Milliseconds to load a picture file into a keyed record, the least of 20 loads.
double LoadMs(const char* path) {
  return BestMs(20, [&] {
    DDSURFACEDATA sd = {};
    if (DDCreateSurfaceFromFile(&sd, path, 1, g_nBpp, 0, 0, 0, 0, 0, 0, 0) != 0) printf("%s not loaded\n", path);
    DDReleaseSurface(&sd);
  });
}

const char* MemoryName(const DDSURFACEDATA* sd) {
  if (sd->lpDT) {
    switch (sd->lpDT->Desc.Pool) {
      case D3DPOOL_DEFAULT: return "video memory (default pool)";
      case D3DPOOL_MANAGED: return "managed (video memory with a system copy)";
      case D3DPOOL_SYSTEMMEM: return "system memory";
      default: return "?";
    }
  }
  if (sd->lpDD && sd->lpDD->lpDDSurface) {
    DDSCAPS2 caps = {};
    sd->lpDD->lpDDSurface->GetCaps(&caps);
    return (caps.dwCaps & DDSCAPS_SYSTEMMEMORY) ? "system memory" : "video memory";
  }
  return "?";
}

void RunBackEnd(HWND hWnd, int bUseD3D) {
  if (!DDInit(bUseD3D, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount)) {
    printf("%s: the layer did not start\n", bUseD3D ? "Direct3D" : "DirectDraw");
    DDEnd();
    return;
  }
  DDLoadPaletteFromFile(g_LoadedPalette, "bench_palette.bmp", 1);
  DDSetTransmit("bench_palette.bmp");
  DDSURFACEDATA sprite = {};
  if (DDCreateSurfaceFromFile(&sprite, "bench_sprite.bmp", 1, g_nBpp, 0, 0, 0, 0, 0, 0, 0) != 0) {
    printf("sprite not loaded\n");
    DDEnd();
    return;
  }
  const char* name = bUseD3D ? "Direct3D" : "DirectDraw";
  printf("%s window, %d bpp: sprite in %s, back buffer in %s\n", name, g_nBpp, MemoryName(&sprite),
         bUseD3D ? "the swap chain" : MemoryName(&BackBuffer));
  printf("  a 640 x 480 picture of 256 colours loaded: %.3f ms, run-length %.3f ms\n", LoadMs("bench_screen.bmp"),
         LoadMs("bench_screen_runs.bmp"));
  if (bUseD3D) {
    BareD3D bare;
    if (!bare.Create()) {
      printf("bare buffers not created\n");
    } else {
      // Alternate the two so that drift of the machine hits both alike.
      double layerBatch = 1e300, layerSingle = 1e300, bareMs = 1e300;
      for (int round = 0; round < 3; ++round) {
        layerBatch = std::min(layerBatch, PerFrame([&] { LayerFrameD3D(&sprite, true); }));
        bareMs = std::min(bareMs, PerFrame([&] { bare.Frame(&sprite); }));
        layerSingle = std::min(layerSingle, PerFrame([&] { LayerFrameD3D(&sprite, false); }));
      }
      printf("  bare calls (one dynamic buffer, one draw): %.3f ms/frame\n", bareMs);
      printf("  layer, sorted batch:                       %.3f ms/frame  ratio %.2f\n", layerBatch,
             layerBatch / bareMs);
      printf("  layer, one draw per blit:                  %.3f ms/frame  ratio %.2f\n", layerSingle,
             layerSingle / bareMs);
    }
    bare.Release();
  } else {
    double layerMs = 1e300, bareMs = 1e300;
    for (int round = 0; round < 3; ++round) {
      bareMs = std::min(bareMs, PerFrame([&] { BareFrameDD(&sprite); }));
      layerMs = std::min(layerMs, PerFrame([&] { LayerFrameDD(&sprite); }));
    }
    printf("  bare BltFast calls: %.3f ms/frame\n", bareMs);
    printf("  layer DDBlt:        %.3f ms/frame  ratio %.2f\n", layerMs, layerMs / bareMs);
  }
  DDReleaseSurface(&sprite);
  DDEnd();
}

struct LARGEPICTURE {
  const char* lpszName;
  const char* lpszFile;
  int nSide, nKind;
};
const LARGEPICTURE kLargePictures[] = {
    {"4096 x 4096 plain", "bench_4096.bmp", 4096, LARGE_PLAIN},
    {"4096 x 4096 run-length", "bench_4096_runs.bmp", 4096, LARGE_RUNS},
    {"4096 x 4096 runs of one", "bench_4096_ones.bmp", 4096, LARGE_RUNS_OF_ONE},
    {"8192 x 8192 plain", "bench_8192.bmp", 8192, LARGE_PLAIN},
    {"8192 x 8192 run-length", "bench_8192_runs.bmp", 8192, LARGE_RUNS},
    {"8192 x 8192 runs of one", "bench_8192_ones.bmp", 8192, LARGE_RUNS_OF_ONE},
    {"16384 x 16384 plain", "bench_16384.bmp", 16384, LARGE_PLAIN},
    {"16384 x 16384 run-length", "bench_16384_runs.bmp", 16384, LARGE_RUNS},
    {"16384 x 16384 runs of one", "bench_16384_ones.bmp", 16384, LARGE_RUNS_OF_ONE},
    {"20000 x 20000 padded stream", "bench_20000_padded.bmp", 20000, LARGE_PADDED},
};

// In a process of its own: start the back end, load picture k once into a
// keyed record, and print the load's time and the process's peak memory (on
// one line: the system's sound start may print its own before it).
int LoadLargeChild(int bUseD3D, int k) {
  if (k < 0 || k >= static_cast<int>(std::size(kLargePictures))) return 1;
  const LARGEPICTURE& p = kLargePictures[k];
  InitSurfaceTable();
  LinkSurfaceAliases();
  HWND hWnd = CreateBenchWindow();
  if (!DDInit(bUseD3D, hWnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SysSD, g_SysSDInfo, kSysSurfaceCount)) {
    printf("the layer did not start\n");
    return 1;
  }
  DDLoadPaletteFromFile(g_LoadedPalette, "bench_palette.bmp", 1);
  DDSetTransmit("bench_palette.bmp");
  const double started = ProcessMemory().dPeak;
  DDSURFACEDATA sd = {};
  const double t0 = NowMs();
  const int code = DDCreateSurfaceFromFile(&sd, p.lpszFile, 1, g_nBpp, 0, 0, 0, 0, 0, 0, 0);
  const double ms = NowMs() - t0;
  const double peak = ProcessMemory().dPeak;
  printf("  %-28s %-10s %-8s %7.0f ms, peak %5.0f MB (%+5.0f MB over the started layer)\n", p.lpszName,
         bUseD3D ? "Direct3D" : "DirectDraw", code == 0 ? "loaded" : "refused", ms, peak, peak - started);
  fflush(stdout);
  DDReleaseSurface(&sd);
  DDEnd();
  DestroyWindow(hWnd);
  return 0;
}

// Each large picture on each back end, each load in a process of its own so
// that its peak is its own.
void LargePictures() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  printf("large pictures, each loaded once by a process of its own:\n");
  fflush(stdout);
  // DRAW_BENCH_LARGE picks rows by index ("2 5 8"): the large ones take GBs each.
  const char* only = getenv("DRAW_BENCH_LARGE");
  for (int k = 0; k < static_cast<int>(std::size(kLargePictures)); ++k) {
    if (!PickedRow(only, k)) continue;
    const LARGEPICTURE& p = kLargePictures[k];
    WriteLargePicture(p.lpszFile, p.nSide, p.nKind);
    for (int d3d : {1, 0}) {
      if (d3d && getenv("DRAW_BENCH_DD_ONLY")) continue;
      std::string command = std::string("\"") + self + "\" --load " + (d3d ? "1 " : "0 ") + std::to_string(k);
      STARTUPINFOA si = {};
      si.cb = sizeof(si);
      si.dwFlags = STARTF_USESTDHANDLES;
      si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
      si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
      PROCESS_INFORMATION pi = {};
      if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        printf("  %s: not started\n", p.lpszName);
        continue;
      }
      WaitForSingleObject(pi.hProcess, INFINITE);
      DWORD exitCode = 0;
      GetExitCodeProcess(pi.hProcess, &exitCode);
      if (exitCode != 0)
        printf("  %-28s %-10s the process ended with %lu\n", p.lpszName, d3d ? "Direct3D" : "DirectDraw",
               static_cast<unsigned long>(exitCode));
      fflush(stdout);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
    DeleteFileA(p.lpszFile);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--load") == 0) return LoadLargeChild(atoi(argv[2]), atoi(argv[3]));
  WriteBitmap("bench_palette.bmp", 16, 24, true);
  WriteBitmap("bench_sprite.bmp", 32, 32, false);
  WriteScreenPicture("bench_screen.bmp", false);
  WriteScreenPicture("bench_screen_runs.bmp", true);
  InitSurfaceTable();
  LinkSurfaceAliases();
  HWND hWnd = CreateBenchWindow();
  if (!getenv("DRAW_BENCH_LARGE")) {
    printf("%d keyed 32 x 32 blits and a present per frame\n", kSprites);
    if (!getenv("DRAW_BENCH_DD_ONLY")) RunBackEnd(hWnd, 1);
    RunBackEnd(hWnd, 0);
  }
  DestroyWindow(hWnd);
  if (!getenv("DRAW_BENCH_NO_LARGE")) LargePictures();
  return 0;
}
