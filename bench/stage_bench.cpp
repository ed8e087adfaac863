// Loading and saving a 512 x 512 stage whose three grids hold an object in
// every cell, against one fread of the same file; then, in a fresh process of
// its own, the first load (what an author waits for when opening the stage),
// the memory it takes and what one copy of the stage adds (the game keeps one
// for retries).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/globals.h"
#include "datamodel/stage_file.h"
#include "foundation/file_io.h"
#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace {
// The part in a process that has held no stage before: the first load and
// the memory, then, in a stage of its own, what making the empty grids of
// that size costs (memory the load touches for the first time).
int MeasureMemory(const char* path, double fileMegabytes) {
  const double before = ProcessMemory().dCurrent;
  const double t0 = NowMs();
  if (!Stage.LoadFile(path)) {
    printf("load failed\n");
    return 1;
  }
  printf("first load in a fresh process: %.1f ms\n", NowMs() - t0);
  const cMemory afterLoad = ProcessMemory();
  const double loaded = afterLoad.dCurrent;
  const double peakLoad = afterLoad.dPeak;
  if (!Stage.LoadFile(path)) {
    printf("reload failed\n");
    return 1;
  }
  const double peakReload = ProcessMemory().dPeak;
  static cStage snapshot;
  snapshot = Stage;
  const double peakCopy = ProcessMemory().dPeak;
  printf("memory in a fresh process: %.0f MB before the load\n", before);
  printf("  the loaded stage holds %.0f MB; peak while loading +%.0f MB = %.2fx the file\n", loaded - before,
         peakLoad - before, (peakLoad - before) / fileMegabytes);
  printf("  peak after a reload +%.0f MB\n", peakReload - before);
  printf("  with one copy of it: peak +%.0f MB = %.2fx the file\n", peakCopy - before, (peakCopy - before) / fileMegabytes);
  const double t1 = NowMs();
  {
    static cStage fresh;
    fresh.SetSize(512, 512, 0, 0);
  }
  printf("  empty 512 x 512 grids in a stage of their own: %.1f ms\n", NowMs() - t1);
  return 0;
}

int RunMemoryProcess(const char* self, const char* path, double fileMegabytes) {
  fflush(stdout);
  const std::string size = std::to_string(fileMegabytes);
#ifdef _WIN32
  const intptr_t rc = _spawnl(_P_WAIT, self, self, "--memory", path, size.c_str(), nullptr);
  return rc == 0 ? 0 : 1;
#else
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--memory"), const_cast<char*>(path),
                  const_cast<char*>(size.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
#endif
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "--memory") == 0) return MeasureMemory(argv[2], atof(argv[3]));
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
  // The editor's Ctrl+S: the new bytes beside the old file, on the disk, then
  // in its place; and once more with nothing changed, which writes nothing.
  MakeFolder("data");
  MakeFolder("data\\work");
  const char* editorPath = "data\\bench_editor.mapq_776";
  int16_t& changed = Stage.m_BlockGrid.At(Stage.CellIndex(5, 5)).m_GraphicNo;
  const double editorSave = BestMs(3, [&] {
    changed = static_cast<int16_t>(changed == 1 ? 2 : 1);
    if (!SaveStageInPlace(Stage, editorPath)) printf("editor save failed\n");
  });
  const double unchangedSave = BestMs(3, [&] { SaveStageInPlace(Stage, editorPath); });
  remove("data/bench_editor.mapq_776");
  FILE* fp = fopen(path, "rb");
  if (!fp) return 1;
  fseek(fp, 0, SEEK_END);
  long size = ftell(fp);
  fclose(fp);
  double raw = 0;
  {
    std::vector<char> buf(static_cast<size_t>(size));
    raw = BestMs(10, [&] {
      FILE* f = fopen(path, "rb");
      size_t got = fread(buf.data(), 1, buf.size(), f);
      fclose(f);
      if (got != buf.size()) printf("short read\n");
    });
  }
  const double load = BestMs(3, [&] {
    if (!Stage.LoadFile(path)) printf("load failed\n");
  });
  // What a reload spends on the grids before it reads a record, as the loader
  // makes them: emptied, then given the file's size.
  const double grids = BestMs(3, [&] {
    Stage.m_BlockGrid.clear();
    Stage.m_CharaGrid.clear();
    Stage.m_ItemGrid.clear();
    Stage.SetSize(512, 512, 0, 0);
  });
  printf("stage 512 x 512, 3 x 262144 placed objects, file %ld bytes\n", size);
  printf("build in memory: %.1f ms\n", build);
  printf("raw fread: %.3f ms\n", raw);
  printf("load: %.1f ms (%.2fx raw); of it the empty grids: %.1f ms\n", load, load / raw, grids);
  printf("save: %.1f ms (%.2fx raw)\n", save, save / raw);
  printf("editor save: %.1f ms changed, %.1f ms unchanged\n", editorSave, unchangedSave);
  const int rc = RunMemoryProcess(argv[0], path, static_cast<double>(size) / kMegabyte);
  remove(path);
  return rc;
}
