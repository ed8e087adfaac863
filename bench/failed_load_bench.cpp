// Loads whose file-layer calls fail: a replay (the game's replay mode), a
// stage as the editor opens it and the world map as a project's load reads
// it, each loaded whole, then once with each call of its whole load failing
// in turn (a path's facts, the stream's size, its position and moves; EIO),
// and with its opening and its first read failing. A load that met a failed
// call should cost about what a whole one does: printed are the whole load,
// the median and the slowest of the failing ones (which call), and the
// report lines they wrote. Best of three for each.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "datamodel/globals.h"
#include "datamodel/stage_recovery.h"
#include "foundation/file_io.h"
#include "foundation/log.h"
#include "foundation/msgbox.h"
#include "foundation/saved_file.h"
#include "game/shell/save_data.h"
#include "game/stage/replay.h"
#include "game/stage/stage_snapshot.h"

namespace {
namespace fs = std::filesystem;

const char* const kCallNames[] = {"stat", "fstat", "seek", "opendir", "readdir"};

size_t ReportLines() {
  FILE* fp = fopen("bench_report.txt", "rb");
  if (!fp) return 0;
  size_t lines = 0;
  for (int c; (c = fgetc(fp)) != EOF;) lines += c == '\n' ? 1 : 0;
  fclose(fp);
  return lines;
}

struct cFailedLoad {
  std::string strCall;
  double dMs;
  size_t nLines;
};

// One row: `load` whole, then with each call of the whole load failing;
// `load` answers whether it read the file whole.
void Measure(const char* name, const char* path, const std::function<bool()>& load) {
  const cFileFaults none;
  SetFileFaults(&none);
  bool read = true;
  const double whole = BestMs(3, [&] { read = load() && read; });
  if (!read) printf("%s: the whole load did not read\n", name);
  int calls[kFileCallKinds];
  for (int k = 0; k < kFileCallKinds; ++k) calls[k] = FileCallsMade(k) / 3;
  SetFileFaults(nullptr);
  std::vector<cFailedLoad> failed;
  auto run = [&](const cFileFaults& faults, const std::string& call) {
    InitReport("bench_report.txt");
    const double ms = BestMs(3, [&] {
      SetFileFaults(&faults);
      load();
      SetFileFaults(nullptr);
    });
    failed.push_back({call, ms, ReportLines() / 3});
  };
  for (int kind = 0; kind < kFileCallKinds; ++kind)
    for (int at = 0; at < calls[kind]; ++at) {
      cFileFaults faults;
      faults.nFailCall = kind;
      faults.nFailCallAt = at;
      run(faults, std::string(kCallNames[kind]) + " #" + std::to_string(at));
    }
  for (const bool reading : {false, true}) {
    cFileFaults faults;
    faults.lpFlaky = path;
    (reading ? faults.nFailReadAt : faults.nFailOpenAt) = 0;
    run(faults, reading ? "first read" : "opening");
  }
  std::vector<cFailedLoad> sorted = failed;
  std::sort(sorted.begin(), sorted.end(), [](const cFailedLoad& a, const cFailedLoad& b) { return a.dMs < b.dMs; });
  const cFailedLoad& worst = sorted.back();
  size_t lines = 0;
  for (const cFailedLoad& f : failed) lines = std::max(lines, f.nLines);
  printf("%-10s whole %8.3f ms | %3zu failing loads: median %8.3f ms, slowest %10.3f ms (%5.1fx whole; %s)",
         name, whole, failed.size(), sorted[sorted.size() / 2].dMs, worst.dMs, worst.dMs / whole, worst.strCall.c_str());
  printf(" | report lines at most %zu\n", lines);
}

// A stage of `width` x `height` cells with a block in each, palettes of the
// default sizes.
cStage FilledStage(int width, int height) {
  cStage s;
  s.SetSize(width, height, 0, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.m_BlockGrid.At(s.CellIndex(x, y)) = s.m_PalBlocks.At(0);
  s.m_Name = "bench";
  return s;
}
}  // namespace

int main() {
  const fs::path dir = fs::current_path() / "failed_load_bench";
  fs::remove_all(dir);
  fs::create_directories(dir / "data" / "mapq");
  fs::create_directories(dir / "data" / "work");
  fs::create_directories(dir / "user_data" / "recq");
  fs::current_path(dir);
  SetMessageBoxHandler([](const char*, const char*, unsigned) { return 1; });

  cStage stage = FilledStage(100, 50), snapshot;
  TakeStageSnapshot(stage, snapshot);
  cKeyLog log;
  for (int i = 0; i < 3000; ++i) log.Record(static_cast<uint16_t>(i / 7), static_cast<uint16_t>(i % 5 == 0));
  cSaveData start;
  const char* replay = "user_data\\recq\\bench.recq_776";
  if (!SaveReplay(log, replay, stage, snapshot, start)) printf("could not write the replay\n");
  Measure("replay", replay, [&] {
    cStage s, snap;
    cKeyLog l;
    cSaveData progress;
    return LoadReplay(l, replay, s, snap, progress) == 1;
  });

  const char* stagePath = "data\\mapq\\bench.mapq_776";
  if (!stage.SaveFile(stagePath)) printf("could not write the stage\n");
  Measure("stage", stagePath, [&] {
    cStage s;
    cStageOpening opening;
    return ReadStageRecovering(s, stagePath, &opening) == LOAD_WHOLE && s.m_Width == 100;
  });

  cWorldMap map;
  map.SetSize(200, 150);
  for (int i = 0; i < 200 * 150; ++i) map.m_Cells.At(map.CellIndex(i % 200, i / 200)) = 1 + i % 29;
  for (int i = 0; i < 100; ++i) {
    cWorldEvent e;
    e.m_EvName = "event" + std::to_string(i);
    map.PlaceEvent(e, i, i);
  }
  const char* mapPath = "data\\WorldMap.dat";
  if (!map.SaveFile(mapPath)) printf("could not write the world map\n");
  Measure("world map", mapPath, [&] {
    cWorldMap read;
    return LoadSavedRecord(read, mapPath) == LOAD_WHOLE;
  });
  return 0;
}
