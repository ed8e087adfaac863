// Loading and saving a 512 x 512 stage whose three grids hold an object in
// every cell, against one fread of the same file; with the peak memory.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/globals.h"
#ifdef _WIN32
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {
double PeakMegabytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof(pmc);
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc))) return 0;
  return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
#endif
}
}  // namespace

int main() {
  const char* path = "bench_stage.mapq_776";
  double t0 = NowMs();
  Stage.SetSize(512, 512, 0, 0);
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 512; ++x) {
      const int32_t cell = Stage.CellIndex(x, y);
      Stage.m_BlockGrid.At(cell).m_GraphicNo = static_cast<int16_t>(1 + (x + y) % 50);
      cEdChara& c = Stage.m_CharaGrid.At(cell);
      c.m_GraphicNo = static_cast<int16_t>(1 + x % 30);
      c.m_Operator = (x == 0 && y == 0) ? 0 : 1;
      Stage.m_ItemGrid.At(cell).m_GraphicNo = static_cast<int16_t>(1 + y % 20);
    }
  const double build = NowMs() - t0;
  const double save = BestMs(3, [&] { Stage.SaveFile(path); });
  FILE* fp = fopen(path, "rb");
  if (!fp) return 1;
  fseek(fp, 0, SEEK_END);
  long size = ftell(fp);
  fclose(fp);
  std::vector<char> buf(static_cast<size_t>(size));
  const double raw = BestMs(10, [&] {
    FILE* f = fopen(path, "rb");
    size_t got = fread(buf.data(), 1, buf.size(), f);
    fclose(f);
    if (got != buf.size()) printf("short read\n");
  });
  const double load = BestMs(3, [&] {
    if (!Stage.LoadFile(path)) printf("load failed\n");
  });
  printf("stage 512 x 512, 3 x 262144 placed objects, file %ld bytes\n", size);
  printf("build in memory: %.1f ms\n", build);
  printf("raw fread: %.3f ms\n", raw);
  printf("load: %.1f ms (%.2fx raw)\n", load, load / raw);
  printf("save: %.1f ms (%.2fx raw)\n", save, save / raw);
  printf("peak memory: %.0f MB\n", PeakMegabytes());
  remove(path);
  return 0;
}
